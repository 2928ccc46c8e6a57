#pragma once
// The story dialogs of a stage: letterbox bars close in over the still stage, actors walk in, each
// line is typed out on the bottom bar under its speaker's name, a tap completes or dismisses the
// line, a skip button ends the whole plot, and when it is over the bars close and the plot's end
// call runs once. A plot plays only while its stage has no star. The fight screen adds one to its
// plot layer and starts the opening plot from the task card and the closing plot after a win.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/rows_stages.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace eng {
class Armature;
class Label;
}  // namespace eng

namespace game {

enum class PlotKind { None = 0, Opening = 1, Closing = 2 };

// The fight screen's nodes a plot uses besides its own.
struct PlotPlayerNodes {
  eng::Handle<eng::Node> screen;   // end calls and the skip delay are bound to it
  eng::Handle<eng::Node> hudRoot;  // hidden while a plot plays
};

// An actor as a line resolves it: its configuration, key and standing height.
struct PlotActorSpec {
  int64_t key = 0;  // role type x 100000 + role number (a hero's number is the resolved hero 1 to 5)
  bool hero = false;
  int heroIndex = 0;  // 1 to 5 for a hero
  std::string armature;
  std::string idle;
  std::string run;
  std::string jump;  // heroes only
  double scale = 1;
  double y = 230;  // standing height
  std::string name;
};

// How a line names its actor, for the selected hero `selected` (1 to 5).
PlotActorSpec resolvePlotActor(const PlotRow& row, PlotKind kind, int64_t selected);
// The hero shown for a hero line's `plot_role`: 0 the selected hero, 1 to 4 the selected plus the
// role (1 above 5), any other hero 1.
int plotHeroIndex(int64_t plotRole, int64_t selected);
// The line with every "#" replaced by the form of address.
std::string plotLineText(std::string_view line, std::string_view address);
// The number of bytes the typewriter shows after one more tick from `shown`: one whole UTF-8 code
// point more, never past the end, never inside a character.
size_t nextTypedLength(std::string_view text, size_t shown);

class PlotPlayer : public eng::Node {
 public:
  PlotPlayer(PlotPlayerNodes nodes, int64_t selectPoint);

  // Plays the stage's opening (levels_plot) or closing (levels_plotend) plot; `endCall` runs
  // exactly once: when the plot is over, skipped, or not needed.
  void InitPlot(PlotKind kind, std::function<void()> endCall);
  // The skip button's handler.
  void SkipPlot();
  // True while a plot shows (its marker layer stands).
  bool isPlaying() const { return static_cast<bool>(showBg); }

  // ---- state, readable for the fight screen and tests ----
  PlotKind PlotShowType = PlotKind::None;
  std::vector<PlotRow> plotData;
  size_t plotReadInd = 1;  // the next line, from 1
  struct Actor {
    eng::Handle<eng::Armature> node;
    std::string idle;
    std::string run;
  };
  std::map<int64_t, Actor> PlotRoles;
  eng::Handle<eng::Node> PlotSkipBtn;
  eng::Handle<eng::Node> showBg;   // marks a running plot
  eng::Handle<eng::Node> showBg1;  // the bottom bar
  eng::Handle<eng::Node> showBg2;  // the top bar
  eng::Handle<eng::Label> lineLabel;

 private:
  void CreatePlotDialog();
  void PlotClickCallBack();
  void showLine(const PlotRow& row, const PlotActorSpec& actor);
  void typeTick();
  void onLineTap();
  void dismissLine();
  void runEndCall(double delay);
  void removeActors();
  void slideBars(double inward, double time);

  PlotPlayerNodes nodes_;
  int64_t selectPoint_ = 0;
  std::function<void()> PlotShowEndCall;
  bool ended_ = false;

  // The line on show.
  std::optional<PlotRow> line_;
  std::optional<PlotActorSpec> lineActor_;
  std::string text_;
  size_t shown_ = 0;
  bool complete_ = false;
  eng::Handle<eng::Node> touchArea_;
  eng::Handle<eng::Node> marker_;
  eng::Handle<eng::Node> nameLabel_;
  eng::Handle<eng::Node> arrow_;
  std::string lastHeroJump_;
};

}  // namespace game
