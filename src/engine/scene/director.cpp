#include "engine/scene/director.h"

namespace eng {
namespace {
Director* g_current = nullptr;
}

Fit Fit::compute(Size design, Size pixels) {
  Fit f;
  f.design = design;
  if (pixels.width <= 0 || pixels.height <= 0) return f;
  double sx = pixels.width / design.width;
  double sy = pixels.height / design.height;
  if (pixels.width / pixels.height > design.width / design.height) {
    f.scale = sy;
    f.visible = {pixels.width / sy, design.height};
  } else {
    f.scale = sx;
    f.visible = {design.width, pixels.height / sx};
  }
  return f;
}

Director::Director() : previous_(g_current) { g_current = this; }

Director::~Director() {
  if (running_) {
    running_->exitTree();
    running_->dispose();
  }
  if (next_) next_->dispose();
  running_.reset();
  next_.reset();
  retired_.clear();
  g_current = previous_;
}

Director* Director::current() { return g_current; }

void Director::replaceScene(std::shared_ptr<Scene> scene) {
  if (next_) {
    next_->dispose();
    retire(std::move(next_));
  }
  next_ = std::move(scene);
}

Scene* Director::runningScene() const { return next_ ? next_.get() : running_.get(); }

void Director::step() {
  auto enterNextScene = [this] {
    if (!next_) return;
    std::shared_ptr<Scene> old = std::move(running_);
    running_ = std::move(next_);
    if (old) {
      old->exitTree();
      old->dispose();
      retire(std::move(old));
    }
    running_->enterTree();
  };
  enterNextScene();
  const double dt = kStep * timeScale_;
  actions_.update(dt);
  scheduler_.update(dt);
  // A change asked for during the step: the scene that asked has been emptied already, so the
  // frame drawn after this step must be the new scene's.
  enterNextScene();
  ++frame_;
  freeRetired();
}

void Director::render(Renderer& renderer) {
  if (!running_) return;
  DrawState root;
  running_->visit(renderer, root);
}

void Director::retire(std::shared_ptr<Node> node) {
  if (node) retired_.push_back(std::move(node));
}

void Director::freeRetired() {
  // Freeing may retire more (a destructor removing nodes), so loop until it settles.
  while (!retired_.empty()) {
    auto batch = std::move(retired_);
    retired_.clear();
    batch.clear();
  }
}

}  // namespace eng
