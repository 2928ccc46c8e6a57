/*
 * Drives a TextField through the keyboard router and the touch dispatcher, as the platform would,
 * and checks its text, its visible labels and its events. Typed text and compositions enter by
 * TextInput and reach the focused field; taps enter by TouchDispatcher and move the focus. The
 * fixture puts one field in a running scene and writes each event down with the text it carried,
 * so a test can check order and content together. Most tests must focus the field first, by a tap
 * or by focus(), because text sent with nothing focused is dropped.
 */
#include "engine/text/text_field.h"

#include <gtest/gtest.h>

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/text/font_cache.h"
#include "engine/text/label.h"
#include "engine/text/recording_renderer.h"

namespace eng {
namespace {

class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() {
    director.replaceScene(scene);
    director.step();
    // Centred on (640, 360), the 242 by 54 box spans 519 to 761 across and 333 to 387 in height. A
    // tap at (640, 360) therefore hits it and one at (120, 120) misses.
    field = Node::create<TextField>(Size{242, 54}, TextFieldStyle{.size = 32});
    field->setPosition(640, 360);
    scene->addChild(field);
    field->addEventListener([this](TextField& f, TextFieldEvent e) {
      static constexpr const char* kNames[] = {"began", "changed", "ended", "return"};
      // The event's value is the index into kNames, so the names must stay in the order of the
      // enum. The text is read while the event is being raised, which lets a test see what a
      // listener would see at that moment.
      events.push_back(std::string(kNames[static_cast<int>(e)]) + ":" + f.text());
    });
  }

  // The texts the field shows, as the player would read them.
  std::vector<std::string> shown() const {
    // Hidden and empty labels are left out, and the rest come in child order, so committed text is
    // listed before the composition.
    std::vector<std::string> out;
    for (auto& c : field->children())
      if (auto* l = dynamic_cast<Label*>(c.get()); l && l->isVisible() && !l->text().empty()) out.push_back(l->text());
    return out;
  }

  void tap(Vec2 at) {
    touches.began(0, at);
    touches.ended(0, at);
  }

  Director director;
  FontCache fonts;
  TextInput router;
  TouchDispatcher touches;
  std::shared_ptr<Scene> scene = Node::create<Scene>();
  std::shared_ptr<TextField> field;
  std::vector<std::string> events;
};

TEST_F(TextFieldTest, TapFocusesAndTypedTextGoesIn) {
  router.onText("x");  // not focused yet: nothing
  tap({640, 360});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(router.focused(), field.get());
  router.onText("ab");
  router.onText("中文");
  EXPECT_EQ(field->text(), "ab中文");
  router.onBackspace();  // one code point, not one byte
  EXPECT_EQ(field->text(), "ab中");
  router.onBackspace();
  router.onBackspace();
  router.onBackspace();
  router.onBackspace();  // on an empty field: nothing
  // Five backspaces give four events: the text goes from four characters to none, and the last
  // press finds nothing to delete and stays silent.
  EXPECT_EQ(events, (std::vector<std::string>{"began:", "changed:ab", "changed:ab中文", "changed:ab中", "changed:ab",
                                              "changed:a", "changed:"}));
}

TEST_F(TextFieldTest, CompositionShowsUntilCommitted) {
  field->focus();
  router.onText("我的");
  router.onComposition("ming");
  EXPECT_EQ(field->text(), "我的");
  EXPECT_EQ(field->composition(), "ming");
  EXPECT_EQ(shown(), (std::vector<std::string>{"我的", "ming"}));
  router.onBackspace();  // the input method edits its own text
  EXPECT_EQ(field->text(), "我的");
  router.onText("名");
  EXPECT_EQ(field->text(), "我的名");
  EXPECT_EQ(field->composition(), "");
  EXPECT_EQ(shown(), (std::vector<std::string>{"我的名"}));

  // A confirm pressed mid-composition reads what the player sees.
  router.onComposition("zi");
  field->commitComposition();
  EXPECT_EQ(field->text(), "我的名zi");
}

TEST_F(TextFieldTest, MaxLengthCountsCharacters) {
  field->setMaxLength(3);
  field->focus();
  // Each of these characters takes three bytes in UTF-8. A limit of 3 keeps three of the four
  // characters, which is nine bytes, so a limit counted in bytes would leave only one.
  router.onText("中文字符");
  EXPECT_EQ(field->text(), "中文字");
  events.clear();
  router.onText("x");
  EXPECT_EQ(field->text(), "中文字");
  EXPECT_TRUE(events.empty());  // nothing changed, nothing said
  field->setText("abcdef");
  EXPECT_EQ(field->text(), "abc");
  // Lowering the limit cuts text that is already there, without waiting for the next edit.
  field->setMaxLength(2);
  EXPECT_EQ(field->text(), "ab");
}

TEST_F(TextFieldTest, PlaceholderShowsWhileEmpty) {
  field->setPlaceholder("请在这里输入昵称");
  EXPECT_EQ(shown(), (std::vector<std::string>{"请在这里输入昵称"}));
  EXPECT_EQ(field->text(), "");
  field->focus();
  // The text is still empty here, but a composition is enough to hide the placeholder.
  router.onComposition("n");
  EXPECT_EQ(shown(), (std::vector<std::string>{"n"}));
  router.onText("你");
  EXPECT_EQ(shown(), (std::vector<std::string>{"你"}));
  router.onBackspace();
  EXPECT_EQ(shown(), (std::vector<std::string>{"请在这里输入昵称"}));
}

TEST_F(TextFieldTest, ReturnCommitsRaisesItsEventAndEndsEditing) {
  field->focus();
  router.onText("名");
  router.onComposition("zi");
  router.onReturn();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(router.focused(), nullptr);
  // The composition is committed first, so the return and ended events both carry the full text.
  EXPECT_EQ(events, (std::vector<std::string>{"began:", "changed:名", "changed:名zi", "return:名zi", "ended:名zi"}));
}

TEST_F(TextFieldTest, TextIsOneLineAndSettableAtAnyTime) {
  field->setText("a\nb\r\tc");
  // Line breaks and tabs are dropped, not turned into spaces.
  EXPECT_EQ(field->text(), "abc");
  field->focus();
  router.onText("d\ne");
  EXPECT_EQ(field->text(), "abcde");
  // A listener may put the text back while it is told of a change, without being called again.
  field->addEventListener([](TextField& f, TextFieldEvent e) {
    if (e == TextFieldEvent::Changed && f.text() == "abcdeX") f.setText("abcde");
  });
  router.onText("X");
  EXPECT_EQ(field->text(), "abcde");
  // The fixture's listener was added first and recorded the X before the second one took it out.
  // Had the inner setText raised another event, the last entry would be "changed:abcde".
  EXPECT_EQ(events.back(), "changed:abcdeX");
}

TEST_F(TextFieldTest, ATapElsewhereEndsEditingBeforeThatTapIsHandled) {
  std::string seenByButton;
  auto button = Node::create();
  button->setContentSize({100, 50});
  button->setPosition(100, 100);
  button->setTouchListener({.onBegan = [&](const Touch&) {
    // Reading the text inside onBegan is what proves the order: it holds "wo" only if the
    // composition was committed before the button got the touch.
    seenByButton = field->text();
    return true;
  }});
  scene->addChild(button);

  tap({640, 360});
  router.onComposition("wo");
  tap({120, 120});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(seenByButton, "wo");
  EXPECT_EQ(events.back(), "ended:wo");
}

TEST_F(TextFieldTest, LongTextScrollsAndIsClipped) {
  field->focus();
  router.onText("一二三四五六七八九十");
  auto* label = dynamic_cast<Label*>(field->children()[0].get());
  ASSERT_NE(label, nullptr);
  // The end of the text stays inside the box.
  const double end = label->position().x + label->contentSize().width;
  EXPECT_LE(end, 242);
  EXPECT_GT(end, 200);
  // A negative x means the start of the text has moved out past the left edge to keep its end in
  // view.
  EXPECT_LT(label->position().x, 0);

  test::RecordingRenderer renderer;
  director.render(renderer);
  ASSERT_EQ(renderer.clips.size(), 1u);
  EXPECT_EQ(renderer.clips[0], (Rect{{640 - 121, 360 - 27}, {242, 54}}));
}

TEST_F(TextFieldTest, LeavingTheSceneEndsEditingQuietly) {
  field->focus();
  router.onComposition("abc");
  // This clears the "began:" from focus(), so that an "ended:" raised by the removal would stand
  // out.
  events.clear();
  field->removeFromParent();
  EXPECT_EQ(router.focused(), nullptr);
  EXPECT_TRUE(events.empty());
  router.onText("x");  // goes nowhere
}

}  // namespace
}  // namespace eng
