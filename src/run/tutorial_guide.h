#pragma once
// The tutorial inside the two tutorial runs: the lock on the controls, the lessons that freeze the
// run under a dim overlay (with a demo hero acting the move in a lit window) until a tap performs
// the taught move, and the speaking bubbles that come and go while the run goes on.

#include <memory>
#include <optional>

#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace eng {
class Armature;
}

namespace game {

class FightLayer;

// The kinds a tutorial trigger carries.
namespace guid_kind {
constexpr int kJump = 1, kJumpToo = 2, kFight = 3, kFightToo = 4;  // the lessons
constexpr int kSpeak = 5;                                          // a speaking bubble
constexpr int kUnlock = 100;                                       // frees the controls
constexpr int kLock = 101;                                         // locks them
}  // namespace guid_kind

// The demo hero's move of one cycle, by its number (1 to 8), on the armature `puppet` whose node
// starts each cycle at `start`; repeated until the puppet goes.
void playLessonDemo(eng::Armature& puppet, int demo, eng::Vec2 start);

class TutorialGuide {
 public:
  static constexpr double kTapDelay = 1;        // a lesson ignores taps this long
  static constexpr double kCatcherDelay = 0.2;  // the demo's dim comes back as the touch catcher
  static constexpr uint8_t kDimOpacity = 188;
  static constexpr uint8_t kDemoOpacity = 160;             // the demo hero: a ghost of the hero
  static constexpr eng::Color3B kDemoTint{170, 225, 255};  // in a cool light

  explicit TutorialGuide(FightLayer& host);

  // At the start of a tutorial run: the controls locked.
  void InitGuid();
  // A trigger's entry point.
  void showGuid(int kind, int step);
  // The lesson's tap: the taught move, done for the player, and the run goes on.
  void clickGuid(int kind);
  // The run has ended: a lesson still shown goes without its move, so its tap cannot start the
  // run again.
  void endLessons() { clearOverlays(); }

  // A lesson holds the run.
  bool lessonShown() const { return static_cast<bool>(dim_); }
  // The lesson now waits for its tap.
  bool tapArmed() const { return armed_; }

  eng::Handle<eng::Node> guidChildLayer;  // the lesson overlay or speaking bubble now shown
  eng::Handle<eng::Node> demoHero;        // the lesson's demo hero, while one plays

 private:
  void showLesson(int kind, int step);
  void showBubble(int step);
  void addDemo(int demo);
  void clearOverlays();

  FightLayer& f_;
  eng::Handle<eng::Node> dim_;  // the dim layer, later the touch catcher
  bool armed_ = false;
};

}  // namespace game
