#pragma once
// The camera layer of the playfield: an ordinary node whose drawing is shifted by a view offset
// (the shake) and scaled about the screen centre by a view scale (the zoom). Neither touches the
// node's transform, so bodies, coordinate conversions and the streaming never see them.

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

  void visit(eng::Renderer& renderer, const eng::DrawState& parentState) override;

 private:
  eng::Vec2 viewOffset_;
  double viewScale_ = 1;
};

}  // namespace game
