/*
 * Turns a trigger's kind and step into tutorial text and the overlay that shows it. Lesson texts,
 * demo moves and revealed buttons sit in one fixed table read through lessonOf, while the speaking
 * bubble picks its line by step alone. makeLessonOverlay takes the text from that table, and
 * makeLessonView reads the same cell again for the demo and the revealed button.
 */
#include "screens/tutorial/guid_lessons.h"

#include <array>

namespace game {
namespace {

constexpr int kFirstStep = 2;
constexpr int kLastStep = 8;
constexpr int kKinds = 4;

using Row = std::array<Lesson, kKinds>;

constexpr Row same(std::string_view text) { return {Lesson{text}, Lesson{text}, Lesson{text}, Lesson{text}}; }

// Rows are steps 2 to 8, columns kinds 1 to 4.
const std::array<Row, kLastStep - kFirstStep + 1>& lessons() {
  // Filled once, on the first call. The rows start with one text for all four kinds, and the edits
  // after them change single cells.
  static const std::array<Row, kLastStep - kFirstStep + 1> table = [] {
    std::array<Row, kLastStep - kFirstStep + 1> t{
        same("小心，那些陷阱可不是好玩的"),
        same("这恶心的小东西在斗力最常见，消灭它们"),
        same("跳过这些小陷坑"),
        same("大陷坑也不容忽视，二段跳可轻松解决"),
        same("小心会飞的怪物和大范围陷阱"),
        same("受到攻击或落入陷阱会减少血量"),
        same("拾取怪物掉落的血量可增加自己"),
    };
    // Steps count from 2 and kinds from 1, so at(6, 3) is t[4][2]. Nothing checks the range here.
    auto at = [&t](int step, int kind) -> Lesson& { return t[size_t(step - kFirstStep)][size_t(kind - 1)]; };
    at(2, 1).demo = 1;
    at(2, 1).reveals = LessonReveals::JumpButton;
    at(3, 3).demo = 4;
    at(3, 3).reveals = LessonReveals::AttackButton;
    at(4, 1).demo = 1;
    at(5, 1).demo = 2;
    at(5, 2).demo = 5;
    at(6, 1).demo = 3;
    at(6, 2).demo = 6;
    at(6, 3).demo = 7;
    // Assigning a whole Lesson replaces the row's shared text too and puts reveals back to
    // Nothing, unlike the single-field edits.
    at(7, 1) = {.text = "有些奇怪的小虫子总是不按套路出牌", .demo = 1};
    at(7, 2).text = "收到攻击或落入陷阱会减少血量";
    at(7, 3).demo = 8;
    at(8, 3) = {.text = "攻击指定怪物会掉落加血道具", .demo = 8};
    return t;
  }();
  return table;
}

}  // namespace

Lesson lessonOf(int kind, int step) {
  // Guards the unchecked indexing below: kind 3 at step 3 reads row 1, column 2 (demo 4, attack
  // button), while step 9 gets the default text.
  if (kind < 1 || kind > kKinds || step < kFirstStep || step > kLastStep) return {GuidChildLayer::kBubbleText};
  return lessons()[size_t(step - kFirstStep)][size_t(kind - 1)];
}

GuidHint lessonHint(int kind) { return kind <= 2 ? GuidHint::Jump : GuidHint::Attack; }

std::string_view speakingText(int step) {
  switch (step) {
    case 1:
      return "你终于还是来了，那么跟上我，我来教你一些基本技能";
    case 8:
      return "吃到加血道具会让失去的血量回复！";
    case 9:
      return "你的能力确实不凡，那么接下来就让我们一起体验一次奇异的旅程吧！";
    default:
      return GuidChildLayer::kBubbleText;
  }
}

std::shared_ptr<GuidChildLayer> makeLessonOverlay(int kind, int step) {
  auto layer = eng::Node::create<GuidChildLayer>();
  layer->initUI(GuidMode::Lesson);
  const GuidHint hint = lessonHint(kind);
  // Only the hinted button's hint stays.
  if (auto* other = (hint == GuidHint::Jump ? layer->LeftTips : layer->RightTips).get()) other->setVisible(false);
  layer->setTipsEf(hint);
  layer->setBubbleText(lessonOf(kind, step).text);
  return layer;
}

std::shared_ptr<GuidChildLayer> makeSpeakingBubble(int step) {
  auto layer = eng::Node::create<GuidChildLayer>();
  layer->initUI(GuidMode::Bubble);
  layer->setBubbleText(speakingText(step));
  return layer;
}

MyApp::LessonView makeLessonView(int kind, int step) {
  const Lesson lesson = lessonOf(kind, step);
  auto layer = makeLessonOverlay(kind, step);
  // Tests whether a demo is set, not its number.
  if (lesson.demo)
    if (auto* window = layer->GuidPic.get()) window->setVisible(false);
  return MyApp::LessonView{.node = layer,
                           .demo = lesson.demo,
                           .revealsJump = lesson.reveals == LessonReveals::JumpButton,
                           .revealsAttack = lesson.reveals == LessonReveals::AttackButton};
}

std::shared_ptr<eng::Node> makeSpeakingView(int step) { return makeSpeakingBubble(step); }

}  // namespace game
