#pragma once
// The camera layer of the playfield: an ordinary node whose drawing is shifted by a view offset
// (the shake) and scaled about the screen centre by a view scale (the zoom). Neither touches the
// node's transform, so bodies and coordinate conversions never see them; the streaming asks how
// far a zoomed-out view reaches (`unzoomedX`).

#include <algorithm>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace game {

class CameraNode : public eng::Node {
 public:
  static constexpr eng::Vec2 kPivot{640, 360};  // the screen centre, in the parent's coordinates

  void setViewOffset(eng::Vec2 offset) { viewOffset_ = offset; }
  eng::Vec2 viewOffset() const { return viewOffset_; }
  void setViewScale(double scale) { viewScale_ = scale; }
  double viewScale() const { return viewScale_; }
  // The widest scale a running zoom shows on its way (a zoom back starts there); the view scale
  // itself once the zoom has ended.
  void setViewScaleHeading(double scale) { heading_ = scale; }
  // The widest the view is now or will be before the zoom that runs ends.
  double widestScale() const { return std::min(viewScale_, heading_); }
  // Where a line drawn at screen x `drawnX` lies in the parent's coordinates before the zoom, at
  // the widest scale: the same x at scale 1, farther from the centre when zoomed out.
  double unzoomedX(double drawnX) const { return kPivot.x + (drawnX - kPivot.x) / widestScale(); }

  void visit(eng::Renderer& renderer, const eng::DrawState& parentState) override;

 private:
  eng::Vec2 viewOffset_;
  double viewScale_ = 1;
  double heading_ = 1;
};

}  // namespace game
