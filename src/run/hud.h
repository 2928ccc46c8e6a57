#pragma once
// The run's HUD on the HUD root: the layout of FightChildLayer, the stage progress bar with its
// runner marker, the coin-combo plate, and the two charge pips on the power bar, which always
// show the current hero's charges. What shows depends on the kind of run; the frame loop and the
// logic tick write the values.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "run/fight_child_layer.h"
#include "ui/cm_blood.h"
#include "ui/cm_image_font.h"

namespace game {

enum class RunKind { Tutorial = 0, Stage = 1, Endless = 2 };

class Hud {
 public:
  static constexpr double kProgressWidth = 300;
  // The coin-combo plates are drawn at two pixels a design unit, since the praise starts them at
  // four times their size: shown at this scale they have their design size.
  static constexpr double kComboPlateScale = 0.5;

  // Built on `root` at z 0; `selectPoint` is the stage shown in a stage run.
  Hud(eng::Node& root, RunKind kind, int64_t selectPoint);

  FightChildLayer& layout() { return *layout_.get(); }

  // ---- every frame of play ----
  void setBars(double hp, double mp, double bz);
  void setBossBar(double fraction);
  void setScore(long long points);
  void setMetresLeft(long long metres);
  void setMetresRun(long long metres);
  // The charge pips: as many shown as the hero holds charges (at most two).
  void setPips(int charges);

  // ---- logic tick ----
  // p = run / max; up to 1 the bar and marker follow it, above 1 the marker rests at the end.
  void setProgress(double run, double max);

  // ---- events ----
  // A new hero plays in normal form: the power bar shows and the burst bar hides.
  void showNormalForm();
  void showBoss(const std::string& portrait, const std::string& name, const std::string& level);
  void hideBoss();
  void showCoinCombo(int count);
  void hideCoinCombo();
  void hideChestSlots();
  void showHeroHead(const std::string& path);

  eng::Handle<CMBlood> mapProgress;
  eng::Handle<eng::Node> ProgressLogo;
  eng::Handle<eng::Node> mulCatchPic;
  eng::Handle<CMImageFont> mulCatchLabel;
  eng::Handle<eng::Node> mulFightPic;
  eng::Handle<CMImageFont> mulFightLabel;
  std::array<eng::Handle<eng::Node>, 2> pips;

 private:
  eng::Handle<FightChildLayer> layout_;
  RunKind kind_;
  double progressShown_ = 0;
};

}  // namespace game
