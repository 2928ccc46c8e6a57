/*
 * Keeps the committed text and the unfinished composition as two separate UTF-8 strings, drawn by
 * two labels placed end to end. Edits change the strings first, then refresh() recomputes labels,
 * scroll, underline and caret, and only then does emit() tell the listeners, so they see a field
 * that is up to date. Focus is shared with the TextInput router: focus() asks it for the field,
 * and blur() normally comes back through focusLost(), which commits the composition before the
 * field lets go.
 */
#include "engine/text/text_field.h"

#include <algorithm>

#include "engine/base/utf8.h"
#include "engine/render/renderer.h"
#include "engine/text/label.h"

namespace eng {
namespace {

constexpr double kCaretWidth = 2;
constexpr double kUnderline = 2;
constexpr uint8_t kCompositionOpacity = 170;

// One line of text: line breaks, tabs and other control characters never enter a field.
std::vector<char32_t> singleLine(std::string_view utf8) {
  // Filtering works on code points, so a multi-byte character goes or stays whole. U+2028 and
  // U+2029 are Unicode's line and paragraph separators, which the range below 0x20 does not cover.
  std::vector<char32_t> cps = decodeUtf8(utf8);
  std::erase_if(cps, [](char32_t c) { return c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029; });
  return cps;
}

void fillRect(Renderer& renderer, const DrawState& state, Rect r, Color3B c) {
  const Color3B tint = modulate(c, state.color);
  const Color4B color{tint.r, tint.g, tint.b, state.opacity};
  auto at = [&](double x, double y) {
    Vec2 p = state.world.apply({x, y});
    return Vertex{static_cast<float>(p.x), static_cast<float>(p.y), 0, 0, color};
  };
  const Vertex v[4] = {at(r.minX(), r.maxY()), at(r.maxX(), r.maxY()), at(r.maxX(), r.minY()), at(r.minX(), r.minY())};
  static constexpr uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  renderer.drawTriangles(nullptr, v, kIndices, BlendFunc::alpha());
}

}  // namespace

TextField::TextField(Size box, TextFieldStyle style) : style_(std::move(style)) {
  setContentSize(box);
  setAnchorPoint({0.5, 0.5});
  LabelStyle ls{.font = style_.font, .size = style_.size, .color = style_.color};
  textLabel_ = Node::create<Label>("", ls);
  textLabel_->setAnchorPoint({0, 0.5});
  addChild(textLabel_);
  compositionLabel_ = Node::create<Label>("", ls);
  compositionLabel_->setAnchorPoint({0, 0.5});
  compositionLabel_->setOpacity(kCompositionOpacity);
  addChild(compositionLabel_);

  // Both ends of the touch are tested: a press that slides out of the box before lifting does not
  // focus the field.
  setTouchListener({.onBegan = [this](const Touch& t) { return hitTest(t.location); },
                    .onEnded =
                        [this](const Touch& t) {
                          if (hitTest(t.location)) focus();
                        }});
  // Sees every touch-down first, so a tap anywhere else (a confirm button, say) ends the editing
  // before that tap is handled.
  auto watcher = Node::create();
  watcher->setTouchListener({.onBegan =
                                 [this](const Touch& t) {
                                   if (focused_ && !hitTest(t.location)) blur();
                                   return false;
                                 },
                             .observer = true});
  addChild(watcher);
  refresh();
}

TextField::~TextField() = default;

void TextField::setText(std::string_view utf8) {
  text_.clear();
  append(utf8);
  refresh();
}

bool TextField::append(std::string_view utf8) {
  std::vector<char32_t> cps = singleLine(utf8);
  if (maxLength_ > 0) {
    const size_t have = decodeUtf8(text_).size();
    // With a limit of 10 and 8 characters held, 5 new ones are cut to 2. The comparison comes
    // first because the unsigned subtraction would wrap if the text were over the limit.
    cps.resize(have >= maxLength_ ? 0 : std::min(cps.size(), maxLength_ - have));
  }
  if (cps.empty()) return false;
  text_ += encodeUtf8(cps);
  return true;
}

void TextField::commitComposition() {
  if (composition_.empty()) return;
  std::string pending = std::move(composition_);
  // Cleared before append() and the event, so the pending text is not drawn twice and a listener
  // that commits again finds nothing; a moved-from string has no guaranteed content.
  composition_.clear();
  const bool changed = append(pending);
  refresh();
  if (changed) emit(TextFieldEvent::Changed);
}

void TextField::setPlaceholder(std::string_view utf8) {
  placeholder_ = encodeUtf8(singleLine(utf8));
  refresh();
}

void TextField::setMaxLength(size_t characters) {
  maxLength_ = characters;
  if (maxLength_ > 0) {
    std::vector<char32_t> cps = decodeUtf8(text_);
    if (cps.size() > maxLength_) {
      cps.resize(maxLength_);
      text_ = encodeUtf8(cps);
      refresh();
    }
  }
}

void TextField::addEventListener(Listener listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void TextField::emit(TextFieldEvent event) {
  if (quiet_) return;
  // A listener may remove the field, or add listeners; neither disturbs this round.
  auto keep = weak_from_this().lock();
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
    // Copied because a listener that adds another may make the vector reallocate while this one is
    // running.
    Listener fn = listeners_[i];
    fn(*this, event);
  }
}

void TextField::focus() {
  TextInput* router = TextInput::current();
  if (focused_ || !router || isDisposed()) return;
  router->focus(this);
  // Began is raised only once the router names this field as its target.
  if (router->focused() != this) return;
  focused_ = true;
  refresh();
  emit(TextFieldEvent::Began);
}

void TextField::blur() {
  if (!focused_) return;
  if (TextInput* router = TextInput::current(); router && router->focused() == this) {
    router->blur(this);  // calls focusLost
  } else {
    focusLost();
  }
}

void TextField::focusLost() {
  if (!focused_) return;
  // Whatever the input method was composing is kept, as the player saw it.
  commitComposition();
  focused_ = false;
  refresh();
  emit(TextFieldEvent::Ended);
}

void TextField::insertText(std::string_view utf8) {
  // A commit replaces the composition it came from.
  composition_.clear();
  const bool changed = append(utf8);
  refresh();
  if (changed) emit(TextFieldEvent::Changed);
}

// Replaces the whole composition each time. The maximum length is not applied until the commit,
// and no Changed is raised before then.
void TextField::setComposition(std::string_view utf8) {
  composition_ = encodeUtf8(singleLine(utf8));
  refresh();
}

void TextField::deleteBackward() {
  // While composing, the input method edits its own text.
  if (!composition_.empty() || text_.empty()) return;
  popLastCodePoint(text_);
  refresh();
  emit(TextFieldEvent::Changed);
}

void TextField::submit() {
  // Committing first lets Return listeners read the full text. The order of events is Changed if
  // the commit added anything, then Return, then Ended from blur().
  commitComposition();
  emit(TextFieldEvent::Return);
  blur();
}

Rect TextField::inputArea() const { return nodeToWorldTransform().applyRect({{0, 0}, contentSize()}); }

void TextField::refresh() {
  const bool showPlaceholder = text_.empty() && composition_.empty();
  textLabel_->setText(showPlaceholder ? placeholder_ : text_);
  textLabel_->setTextColor(showPlaceholder ? style_.placeholderColor : style_.color);
  compositionLabel_->setText(composition_);

  const Size box = contentSize();
  // A placeholder counts as no width, so the caret waits at the left padding.
  const double textWidth = showPlaceholder ? 0 : textLabel_->contentSize().width;
  const double compWidth = compositionLabel_->contentSize().width;
  const double inner = box.width - 2 * style_.padding;
  // Keep the end of the text, where the caret is, inside the box.
  const double scroll = std::max(0.0, textWidth + compWidth + kCaretWidth - inner);
  const double x = style_.padding - scroll;
  textLabel_->setPosition(x, box.height / 2);
  compositionLabel_->setPosition(x + textWidth, box.height / 2);
  underlineFrom_ = x + textWidth;
  underlineTo_ = x + textWidth + compWidth;
  caretX_ = underlineTo_;
}

void TextField::visit(Renderer& renderer, const DrawState& parentState) {
  if (!isVisible()) return;
  // parentState holds the parent's transform, so the field's own is multiplied in to get the box
  // in world space.
  renderer.pushClip((parentState.world * nodeToParentTransform()).applyRect({{0, 0}, contentSize()}));
  Node::visit(renderer, parentState);
  renderer.popClip();
}

void TextField::draw(Renderer& renderer, const DrawState& state) {
  const double mid = contentSize().height / 2;
  const double line = textLabel_->lineHeight();
  if (!composition_.empty()) {
    const double y = mid - line * 0.38;
    fillRect(renderer, state, {{underlineFrom_, y - kUnderline}, {underlineTo_ - underlineFrom_, kUnderline}},
             style_.color);
  }
  if (focused_) {
    const double h = line * 0.7;
    fillRect(renderer, state, {{caretX_, mid - h / 2}, {kCaretWidth, h}}, style_.color);
  }
}

void TextField::onExit() {
  // Leaving the scene ends the editing without running handlers of a screen that is going.
  quiet_ = true;
  // The composition is still committed to the text here; only the events are muted.
  blur();
  quiet_ = false;
  Node::onExit();
}

}  // namespace eng
