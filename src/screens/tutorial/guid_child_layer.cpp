/*
 * Builds the tutorial's overlays in one of three modes: a lesson with speech bubble, picture
 * window and button hints, the bubble alone, or a welcome panel with a confirm button. initUI
 * picks the parts, and the handles of parts that were not built stay empty, which the later
 * methods rely on or check. Text for the bubble goes through bubbleLines, which chooses the line
 * breaks itself by cost. setTipsEf animates one hint of a lesson, and callBack tells the owner
 * when the layer leaves.
 */
#include "screens/tutorial/guid_child_layer.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/utf8.h"
#include "ui/dialog_child_layer.h"
#include "ui/effects.h"
#include "ui/pop_in.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Color3B kBubbleInk{81, 46, 14};
constexpr double kBubbleTextWidth = 350;
// The text stands in the bubble's balloon, which lies above the picture's middle (the tail takes
// the foot of the picture).
constexpr double kBubbleTextRise = 23;

bool isStop(char32_t c) {
  for (char32_t s : std::u32string_view(U"，。！？；、,.!?;"))
    if (c == s) return true;
  return false;
}

// Words before which a line breaks well: they open the next phrase.
constexpr std::u32string_view kPhraseOpeners[] = {U"在", U"和", U"会", U"可", U"总", U"或", U"体验"};

bool opensPhrase(const std::vector<char32_t>& t, size_t at) {
  for (std::u32string_view w : kPhraseOpeners) {
    // Skips openers longer than the rest of the text, which keeps std::equal from reading past the
    // end.
    if (at + w.size() > t.size()) continue;
    if (std::equal(w.begin(), w.end(), t.begin() + static_cast<std::ptrdiff_t>(at))) return true;
  }
  return false;
}
constexpr const char* kHintButton = "pic/Ui/FightLayer/FightLayer_Btn_01a.png";
constexpr const char* kHintRing = "pic/Ui/GuidLayer/xinshouyindao_01.png";

}  // namespace

std::string bubbleLines(std::string_view text, int perLine) {
  // Lengths and cuts count code points, not bytes, so a cut cannot split a multi-byte character.
  const std::vector<char32_t> t = eng::decodeUtf8(text);
  const int n = static_cast<int>(t.size());
  if (perLine <= 0 || n <= perLine) return std::string(text);
  // The price of a break before character i: none after a stop, a little before a phrase
  // opener, much anywhere else; and a little for each character a line is off the even share.
  auto breakCost = [&t](int i) { return isStop(t[size_t(i - 1)]) ? 0.0 : opensPhrase(t, size_t(i)) ? 1.0 : 10.0; };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Starts from the fewest lines that can hold the text, rounded up: 23 characters at 10 per line
  // give (23 + 9) / 10 = 3.
  for (int lines = (n + perLine - 1) / perLine; lines <= n; ++lines) {
    const double share = double(n) / lines;
    // best[k][i]: the cheapest way to lay the first i characters on k lines; from[k][i] its last break.
    std::vector<std::vector<double>> best(size_t(lines + 1), std::vector<double>(size_t(n + 1), kInf));
    std::vector<std::vector<int>> from(size_t(lines + 1), std::vector<int>(size_t(n + 1), -1));
    // No characters on no lines is the one free starting point; every other state is infinite
    // until a layout reaches it.
    best[0][0] = 0;
    for (int k = 1; k <= lines; ++k)
      for (int i = 1; i <= n; ++i)
        for (int j = std::max(0, i - perLine); j < i; ++j) {
          // Skips starts that no layout reaches. The second test lets the first line, and no later
          // one, begin at character 0.
          if (best[size_t(k - 1)][size_t(j)] == kInf || (j == 0) != (k == 1)) continue;
          // Take 12 characters in 2 lines, so an even share of 6. A break after a comma at 7 costs
          // 0 + 0.1 + 0.1 = 0.2, while one inside a phrase at 6 costs 10, so the uneven lines win.
          // The line that starts at 0 pays for no break.
          const double cost =
              best[size_t(k - 1)][size_t(j)] + (j > 0 ? breakCost(j) : 0) + 0.1 * std::abs(i - j - share);
          // The strict comparison keeps the earliest break when two cost the same.
          if (cost < best[size_t(k)][size_t(i)]) {
            best[size_t(k)][size_t(i)] = cost;
            from[size_t(k)][size_t(i)] = j;
          }
        }
    if (best[size_t(lines)][size_t(n)] == kInf) continue;
    std::vector<int> cuts;
    // Walks back from the end of the text. Each step stores its cut in i, which is where the line
    // before it ends, and inserting at the front leaves the cuts in ascending order. Three lines
    // give two cuts, as the first line has no break before it.
    for (int k = lines, i = n; k > 1; --k) cuts.insert(cuts.begin(), i = from[size_t(k)][size_t(i)]);
    std::string out;
    int at = 0;
    for (int cut : cuts) {
      // The newline is added between characters and replaces none, so punctuation stays at the end
      // of its line.
      out += eng::encodeUtf8(std::vector<char32_t>(t.begin() + at, t.begin() + cut)) + "\n";
      at = cut;
    }
    return out + eng::encodeUtf8(std::vector<char32_t>(t.begin() + at, t.end()));
  }
  return std::string(text);
}

void GuidChildLayer::setBubbleText(std::string_view text) {
  // Does nothing in Welcome mode, where no bubble is built and the handle is empty.
  if (auto* label = GuidDsp.get()) label->setText(bubbleLines(text, kBubbleLineChars));
}

void GuidChildLayer::initUI(GuidMode mode) {
  mode_ = mode;
  setContentSize({1280, 720});
  switch (mode) {
    case GuidMode::Lesson:
      buildBubble();
      buildLesson();
      break;
    case GuidMode::Bubble:
      buildBubble();
      break;
    case GuidMode::Welcome:
      buildWelcome();
      break;
  }
}

void GuidChildLayer::buildBubble() {
  auto bubble = addImage(*this, "pic/Ui/GuidLayer/GuidLayer_Dialog_01.png", {970, 590}, 2);
  auto text = eng::Node::create<eng::Label>(kBubbleText, eng::LabelStyle{.size = 30,
                                                                         .color = kBubbleInk,
                                                                         .align = eng::TextAlign::Left,
                                                                         .verticalAlign = eng::TextVAlign::Center,
                                                                         .dimensions = {kBubbleTextWidth, 0}});
  text->setAnchorPoint({0, 0.5});
  // The label is anchored at its left edge, so starting at -175 centres its 350 width on the
  // bubble while the lines stay left-aligned.
  text->setPosition(-kBubbleTextWidth / 2, kBubbleTextRise);
  bubble->addChild(text);
  GuidDsp = text;
  // Replaces the raw text the label was made with by the same text broken into lines.
  setBubbleText(kBubbleText);
}

void GuidChildLayer::buildLesson() {
  constexpr const char* kWindow = "pic/Ui/GuidLayer/GuidLayer_Dialog_02.png";
  GuidPic = addImage(*this, kWindow, {640, 298}, 0);
  GuidBg = addImage(*this, kWindow, {640, 298}, 0);
  for (auto* window : {GuidPic.get(), GuidBg.get()})
    if (window) window->setScale(kWindowScale);

  // A hint is the HUD button with its icon, and the arrow pointing down at it.
  auto hint = [this](eng::Vec2 at, const char* icon, eng::Handle<MyImage>& arrow) {
    auto button = addImage(*this, kHintButton, at, 1);
    addImage(*button, icon, {0, 0});
    arrow = addImage(*button, "pic/Ui/GuidLayer/GuidLayer_icon_01.png", {0, kArrowAbove}, 1);
    return button;
  };
  LeftTips = hint(kAttackHint, "pic/Ui/FightLayer/FightLayer_icon_03.png", LeftJt);
  RightTips = hint(kJumpHint, "pic/Ui/FightLayer/FightLayer_icon_04.png", RightJt);
}

void GuidChildLayer::buildWelcome() {
  auto shade = eng::Node::create<CMMask>(MaskOptions{.opacity = 255, .haveBg = true});
  addChild(shade, 0);
  mask = shade;

  auto panel = addImage(*this, "pic/Ui/GuidLayer/GuidLayer_Dialog_04.png", {640, 360}, 1);
  // Lets a change of the panel's opacity carry over to the pieces on it.
  panel->setCascadeOpacityEnabled(true);
  ViewBg = panel;
  addImage(*panel, "pic/Ui/GuidLayer/GuidLayer_Label_03.png", {0, 168}, 1);
  auto guide = addImage(*panel, "pic/Ui/GuidLayer/GuidLayer_icon_02c.png", {-228, 10}, 1);
  playScaleEffect(guide.get(), 0.1, 2);
  addImage(*panel, "pic/Ui/GuidLayer/GuidLayer_Label_04.png", {92, 40}, 1);
  auto plate = addImage(*panel, "pic/Ui/GuidLayer/GuidLayer_Dialog_05.png", {0, -150}, 1);

  auto sure = makeLayoutButton("pic/Ui/Public/Btn/Public_Btn_011a.png", "pic/Ui/Public/Btn/Public_Btn_011b.png",
                               "pic/Ui/GuidLayer/GuidLayer_Label_05.png");
  sure->setPosition(0, -20);
  plate->addChild(sure, 1);
  // No tap is bound here; makeWelcomePanel does that through this handle.
  SureBtn = sure;
}

// Meant for Lesson mode, which is what builds the arrows. Each call adds another ring to the
// layer, and nothing here takes one away.
void GuidChildLayer::setTipsEf(GuidHint which) {
  const bool jump = which == GuidHint::Jump;
  auto ring = ZKcreateSprite(kHintRing);
  ring->setPosition(jump ? kJumpHint : kAttackHint);
  addChild(ring, 2);
  // Captures a raw pointer because the ring's own action holds this function. A shared pointer
  // would form a cycle and keep the ring alive.
  auto restart = [r = ring.get()] {
    r->setScale(0.7);
    r->setOpacity(0);
  };
  // The pulse begins on the next step: the frame drawn before it shows the ring as each loop starts it.
  restart();
  // One loop takes a second: half growing from 0.7 to 1 while fading in, half growing on to 1.3
  // while fading out. The restart then jumps back to 0.7 while the ring is invisible.
  ring->runAction(eng::RepeatForever::create(eng::Sequence::create({
      eng::CallFunc::create(restart),
      eng::Spawn::create({eng::ScaleTo::create(0.5, 1), eng::FadeIn::create(0.5)}),
      eng::Spawn::create({eng::ScaleTo::create(0.5, 1.3), eng::FadeOut::create(0.5)}),
  })));
  playMoveByEffect((jump ? RightJt : LeftJt).get(), {0, -30}, 0.5);
}

void GuidChildLayer::onEnter() {
  MyBaseUI::onEnter();
  // Keeps the pop-in from playing again on a later entry. ViewBg is set in Welcome mode alone, so
  // the other modes appear without it.
  if (entered_) return;
  entered_ = true;
  if (auto* panel = ViewBg.get()) playPopIn(*panel);
}

void GuidChildLayer::onExit() {
  MyBaseUI::onExit();
  // Runs at every exit, as no flag limits it to the first, and after the base class has finished
  // its own. It may be left empty.
  if (callBack) callBack();
}

std::shared_ptr<eng::Node> makeWelcomePanel(std::function<void()> onConfirm) {
  auto panel = eng::Node::create<GuidChildLayer>();
  panel->initUI(GuidMode::Welcome);
  // Has to follow initUI, which creates SureBtn. The listener owns onConfirm, accepts an empty one
  // and does not remove the panel, so closing it is up to the callback.
  addButtonTouch(panel->SureBtn.lock(), {.listener = [onConfirm = std::move(onConfirm)](int) {
                   if (onConfirm) onConfirm();
                 }});
  return panel;
}

}  // namespace game
