#pragma once
// A node with a view offset and a view scale laid over its own position and scale when it is
// drawn, for camera shake and zoom. They change only the picture: bodies, touches and coordinate
// conversions keep seeing the node where its position and scale put it.

#include "engine/scene/node.h"

namespace eng {

class ViewNode : public Node {
 public:
  // Drawn as if the position were position + offset.
  void setViewOffset(Vec2 offset) { viewOffset_ = offset; }
  Vec2 viewOffset() const { return viewOffset_; }
  // Drawn as if the scale were scale x viewScale, about the same point as the scale.
  void setViewScale(double s) { viewScale_ = s; }
  double viewScale() const { return viewScale_; }

  void visit(Renderer& renderer, const DrawState& parentState) override;

 private:
  Vec2 viewOffset_;
  double viewScale_ = 1;
};

}  // namespace eng
