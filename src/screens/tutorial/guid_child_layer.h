#pragma once
// The tutorial's overlay, in one of three modes: the in-run lesson (speech bubble, lesson window and
// the hints on the jump and attack buttons), the speaking bubble alone, and the welcome panel that
// greets a new player over the title screen. The node binds no touch of its own: whoever adds it
// binds the buttons it exposes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/render/sprite.h"
#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_mask.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// The modes keep their numbers; mode 2, an end panel, is opened by nothing and so not built.
enum class GuidMode {
  Lesson = 1,   // the in-run lesson: bubble, window and both button hints
  Bubble = 3,   // the speech bubble alone
  Welcome = 4,  // the welcome panel over a black mask
};

// Which hint `setTipsEf` marks.
enum class GuidHint {
  Jump = 1,    // the jump button, bottom right
  Attack = 2,  // the attack button, bottom left
};

// The bubble's text broken into lines that fit its width, as a reader would break them: after a
// comma or a stop where one falls near enough, else before a word that opens a phrase ("在", "会",
// "和", ...), never inside a word where a better place exists, in as few lines as fit.
std::string bubbleLines(std::string_view text, int perLine);

class GuidChildLayer : public MyBaseUI {
 public:
  static constexpr const char* kBubbleText = "小心会飞的怪物和大范围陷阱";
  // Characters of the bubble's font that fit on one line of its text box.
  static constexpr int kBubbleLineChars = 11;
  // Where the hints stand: the attack and jump buttons of the first control scheme.
  static constexpr eng::Vec2 kAttackHint{125, 95};
  static constexpr eng::Vec2 kJumpHint{1155, 95};
  static constexpr double kArrowAbove = 141;
  // The lesson's window picture is drawn at half its size on screen and shown at this scale.
  static constexpr double kWindowScale = 2;

  void initUI(GuidMode mode);
  GuidMode mode() const { return mode_; }
  // Sets the bubble's text, broken into lines (bubbleLines).
  void setBubbleText(std::string_view text);
  // A pulsing ring over the hint and a bobbing arrow above it (lesson mode).
  void setTipsEf(GuidHint which);

  void onEnter() override;
  void onExit() override;

  // Lesson and bubble modes.
  eng::Handle<eng::Label> GuidDsp;
  // Lesson mode.
  eng::Handle<MyImage> GuidPic, GuidBg;
  eng::Handle<MyImage> LeftTips, RightTips;
  eng::Handle<MyImage> LeftJt, RightJt;
  // Welcome panel.
  eng::Handle<CMMask> mask;
  eng::Handle<MyImage> ViewBg;
  eng::Handle<eng::Button> SureBtn;

  // Runs as the node leaves the scene, when set.
  std::function<void()> callBack;

 private:
  void buildBubble();
  void buildLesson();
  void buildWelcome();

  GuidMode mode_ = GuidMode::Lesson;
  bool entered_ = false;
};

// The welcome panel as the title screen adds it: its confirm button calls `onConfirm`.
std::shared_ptr<eng::Node> makeWelcomePanel(std::function<void()> onConfirm);

}  // namespace game
