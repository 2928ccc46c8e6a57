#pragma once
// Small builders the result layouts share: a picture, a text label and a number font placed on a
// parent in one statement each.

#include <memory>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/text/label.h"
#include "ui/cm_image_font.h"
#include "ui/my_image.h"

namespace game::results {

inline constexpr const char* kDigitsX = "0,1,2,3,4,5,6,7,8,9,x";
inline constexpr const char* kDigitsDot = "0,1,2,3,4,5,6,7,8,9,.";
inline constexpr const char* kStripX = "Ui/Public/Label/Public_Label_015.png";
inline constexpr const char* kStripDot = "pic/Ui/Public/Label/Public_Label_073.png";
// Dark text on the frames' tan field; the goal rows' dark plates take the pale one, under which the
// green and red progress also read.
inline constexpr eng::Color3B kGoalText{96, 56, 24};
inline constexpr eng::Color3B kGoalRowText{248, 236, 224};
inline constexpr eng::Color3B kMetGreen{4, 254, 1};
inline constexpr eng::Color3B kOpenRed{248, 0, 4};

std::shared_ptr<MyImage> image(eng::Node& parent, std::string_view path, eng::Vec2 at, int z = 0);
std::shared_ptr<eng::Label> text(eng::Node& parent, std::string_view s, int size, eng::Color3B colour, eng::Vec2 at,
                                 eng::Vec2 anchor = {0, 0.5}, int z = 2);
std::shared_ptr<CMImageFont> number(eng::Node& parent, const char* strip, const char* characters, eng::Vec2 at,
                                    eng::Vec2 anchor = {0, 0.5}, int z = 2);

}  // namespace game::results
