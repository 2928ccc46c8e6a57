#pragma once
// The run's controls: the attack and jump halves of the screen behind one multi-touch surface,
// the berserk button, the pause button and (in tutorial runs) the skip button. A half fires once
// when a finger comes down on it or slides onto it while nobody holds it; a held finger does not
// repeat. The keys J and K act as one more finger each: pressed, they fire and hold their half
// until released.

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "engine/widget/button.h"

namespace eng {
class Sprite;
}

namespace game {

enum class ControlSide { Fight, Jump };

struct ControlHandlers {
  std::function<void()> jump;
  std::function<void()> fight;
  std::function<void()> baoz;
  std::function<void()> pause;
  std::function<void()> skip;  // tutorial runs only
};

class Controls {
 public:
  static constexpr double kHalf = 640;
  static constexpr eng::Vec2 kLeftIcon{125, 95};
  static constexpr eng::Vec2 kRightIcon{1155, 95};
  static constexpr eng::Vec2 kBaozPlace{125, 250};
  static constexpr eng::Vec2 kPausePlace{1230, 670};
  static constexpr eng::Vec2 kSkipPlace{1150, 650};
  // The fingers the keys stand for.
  static constexpr int kKeyFinger[2] = {-1001, -1002};

  // Scheme 1 puts the attack on the left, any other scheme the jump. Everything is added to
  // `root` (the HUD root) from z `z` up.
  Controls(eng::Node& root, int controlType, bool tutorial, ControlHandlers handlers, int z);

  // The half a point of the surface (design coordinates) belongs to.
  ControlSide sideAt(double x) const;
  // Routing of the surface's fingers, design coordinates.
  void began(int finger, eng::Vec2 at);
  void moved(int finger, eng::Vec2 at);
  void ended(int finger);
  void keyDown(ControlSide side);
  void keyUp(ControlSide side);
  bool isHeld(ControlSide side) const { return !half(side).holders.empty(); }

  eng::Handle<eng::Node> JumpBtn;
  eng::Handle<eng::Node> FightBtn;
  eng::Handle<eng::Button> BaoZBtn;
  eng::Handle<eng::Button> FightPause;
  eng::Handle<eng::Button> SkipBtn;
  eng::Handle<eng::Node> tLayer;

 private:
  struct Half {
    eng::Handle<eng::Node> node;
    eng::Handle<eng::Sprite> ring;
    eng::Handle<eng::Sprite> ringPressed;
    std::set<int> holders;
    std::function<void()> fire;
  };
  Half& half(ControlSide s) { return s == ControlSide::Jump ? jump_ : fight_; }
  const Half& half(ControlSide s) const { return s == ControlSide::Jump ? jump_ : fight_; }
  std::shared_ptr<eng::Node> makeHalf(Half& h, bool left, const char* icon);
  void hold(ControlSide s, int finger);
  void letGo(ControlSide s, int finger);
  void showHeld(Half& h);

  ControlHandlers handlers_;
  bool attackLeft_ = true;
  Half jump_;
  Half fight_;
  std::map<int, ControlSide> fingers_;  // the half each finger is on
};

}  // namespace game
