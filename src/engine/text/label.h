#pragma once
// A node that shows text: UTF-8, one font and size, a colour, an optional outline and shadow,
// aligned and optionally wrapped inside a box. Its content size is known as soon as the text is
// set, so callers can lay out by it. The anchor is the centre by default.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/text/font_face.h"
#include "engine/text/text_layout.h"

namespace eng {

class FontCache;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// An outline widens the label's box by its width on every side.
struct TextOutline {
  Color3B color = Color3B::black();
  double width = 2;  // design units, around every glyph
};

struct TextShadow {
  Color3B color = Color3B::black();
  uint8_t opacity = 160;
  Vec2 offset{2, -2};  // design units, y up
};

struct LabelStyle {
  FontFace font = labelFont();
  int size = 24;  // design units
  Color3B color = Color3B::white();
  std::optional<TextOutline> outline;
  std::optional<TextShadow> shadow;
  TextAlign align = TextAlign::Left;
  TextVAlign verticalAlign = TextVAlign::Top;
  // A width above 0 wraps the lines at it and fixes the box's width; a height above 0 fixes the
  // box's height. Lines are aligned inside the box.
  Size dimensions;
  double lineSpacing = 0;  // design units added between lines
};

class Label : public Node {
 public:
  explicit Label(std::string_view text = {}, LabelStyle style = {});
  ~Label() override;

  void setText(std::string_view utf8);
  const std::string& text() const { return text_; }
  const LabelStyle& style() const { return style_; }
  void setStyle(LabelStyle style);
  void setFont(FontFace face);
  void setFontSize(int size);
  // The colour of the letters; the node's colour (setColor) tints letters, outline and shadow.
  void setTextColor(Color3B color);
  void setOutline(std::optional<TextOutline> outline);
  void setShadow(std::optional<TextShadow> shadow);
  void setAlignment(TextAlign align, TextVAlign verticalAlign = TextVAlign::Top);
  void setDimensions(Size dimensions);
  void setLineSpacing(double spacing);

  size_t lineCount() const { return layout_.lines.size(); }
  // The height of one line of this font and size, in design units.
  double lineHeight() const { return lineHeight_; }

  // Renders the glyphs for the current display scale into the shared atlas.
  void renderGlyphs();

  void draw(Renderer& renderer, const DrawState& state) override;
  void onEnter() override;

 private:
  enum class Layer : uint8_t { Shadow, Outline, Fill };
  struct Quad {
    Layer layer;
    int page;
    float x0, y0, x1, y1;  // local design units: left, bottom, right, top
    float u0, v0, u1, v1;
  };

  void relayout();
  Vec2 lineOrigin(size_t line) const;  // pen start of a line's baseline, local units

  std::string text_;
  LabelStyle style_;
  TextLayout layout_;
  double ascent_ = 0;
  double lineHeight_ = 0;

  std::vector<Quad> quads_;  // sorted by layer, then page
  bool glyphsValid_ = false;
  uint64_t generation_ = 0;
  const FontCache* trackedBy_ = nullptr;

  std::vector<Vertex> vertices_;  // reused from frame to frame
  std::vector<uint16_t> indices_;
};

}  // namespace eng
