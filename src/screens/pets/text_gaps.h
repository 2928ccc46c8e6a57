#pragma once
// The pet dialogs write a value into a run of blanks inside a fixed line of text. This finds where
// that run lies once the line is set in the dialog's font, so the value sits in the gap.

#include <memory>
#include <string_view>

#include "engine/text/label.h"

namespace game {

// A centred line of text added to `parent` at `at`.
std::shared_ptr<eng::Label> addTextLine(eng::Node& parent, std::string_view text, eng::Vec2 at, int size,
                                        eng::Color3B colour);
// The centre of the gap in `line` (which is centred on x 0), the gap being the run `gap` that
// follows `before` at the start of the line; as set with `style`.
double gapCentreX(std::string_view before, std::string_view gap, std::string_view line, const eng::LabelStyle& style);

}  // namespace game
