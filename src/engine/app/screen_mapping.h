#pragma once
// How the window's coordinates turn into scene coordinates: the scene's (0, 0) is the display's
// lower-left corner, y points up, and one unit is 1/scale drawable pixels. Mouse positions come in
// window points, which differ from pixels on a HiDPI display; fingers come as fractions of the window.

#include "engine/base/geometry.h"

namespace eng {

struct ScreenMapping {
  Size windowPoints{1280, 720};
  Size drawablePixels{1280, 720};
  double scale = 1;  // drawable pixels per scene unit (the fit's scale)

  Vec2 pixelToScene(Vec2 pixel) const { return {pixel.x / scale, (drawablePixels.height - pixel.y) / scale}; }
  Vec2 pointToScene(Vec2 point) const {
    double sx = windowPoints.width > 0 ? drawablePixels.width / windowPoints.width : 1;
    double sy = windowPoints.height > 0 ? drawablePixels.height / windowPoints.height : 1;
    return pixelToScene({point.x * sx, point.y * sy});
  }
  Vec2 fractionToScene(Vec2 f) const { return pixelToScene({f.x * drawablePixels.width, f.y * drawablePixels.height}); }
  Vec2 sceneToPixel(Vec2 scene) const { return {scene.x * scale, drawablePixels.height - scene.y * scale}; }
};

}  // namespace eng
