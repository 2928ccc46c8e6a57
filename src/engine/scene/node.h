#pragma once
// The scene graph's node: a transform, children it owns, and the actions, timers, listeners and
// components that live and die with it. Removal detaches at once and frees at the end of the frame;
// everything else refers to a node through a Handle.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/touch.h"

namespace eng {

class Action;
class Renderer;
class Node;

using TimerId = uint64_t;

// Something attached to a node that must follow its life: a physics body, a sound voice.
class Component {
 public:
  virtual ~Component() = default;
  virtual void onEnter(Node&) {}
  virtual void onExit(Node&) {}
  // The node was removed for good; release what the component holds.
  virtual void onDispose(Node&) {}
};

// What a parent hands down while drawing.
struct DrawState {
  Affine world;
  uint8_t opacity = 255;  // opacity inherited from cascading ancestors
  Color3B color;          // tint inherited from cascading ancestors
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  template <class T = Node, class... A>
  static std::shared_ptr<T> create(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
  }
  template <class T = Node>
  Handle<T> handle() {
    return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  // ---- tree ----
  // z orders drawing (and touch, in reverse); equal z keeps the order of adding.
  void addChild(std::shared_ptr<Node> child, int z = 0, int tag = -1);
  // Detaches, stops the node's actions and timers, and frees it at the end of the frame.
  void removeFromParent();
  // Detaches but keeps the node usable, to be added elsewhere.
  std::shared_ptr<Node> detachFromParent();
  void removeChild(Node* child);
  void removeChildByTag(int tag);
  void removeAllChildren();
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  Node* parent() const { return parent_; }
  void setLocalZOrder(int z);
  int localZOrder() const { return z_; }
  uint64_t orderOfArrival() const { return arrival_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // ---- transform ----
  Vec2 position() const { return position_; }
  void setPosition(Vec2 p);
  void setPosition(double x, double y) { setPosition({x, y}); }
  void setPositionX(double x) { setPosition({x, position_.y}); }
  void setPositionY(double y) { setPosition({position_.x, y}); }
  Vec2 anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a);
  Size contentSize() const { return size_; }
  virtual void setContentSize(Size s);
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double scale() const { return scaleX_; }
  void setScale(double s) { setScaleX(s), setScaleY(s); }
  void setScaleX(double s);
  void setScaleY(double s);
  // Degrees, positive clockwise.
  double rotation() const { return rotation_; }
  void setRotation(double degrees);
  // When set, the position names the lower-left corner and the anchor plays no part.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // The content box in the parent's coordinates.
  Rect boundingBox() const;
  // The union of this node's box and all its visible children's, in world coordinates.
  Rect worldBoundsWithChildren() const;

  // ---- look ----
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  uint8_t opacity() const { return opacity_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  Color3B color() const { return color_; }
  virtual void setColor(Color3B c) { color_ = c; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  // Opacity as drawn: own value times what cascades from ancestors.
  uint8_t displayedOpacity() const;
  Color3B displayedColor() const;

  // ---- life ----
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  bool isDisposed() const { return disposed_; }
  // True when the node and every ancestor are visible.
  bool isVisibleInTree() const;

  // ---- pause: this node only; children keep their own flag ----
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  void pauseRecursive();
  void resumeRecursive();

  // ---- actions ----
  Action* runAction(std::shared_ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // ---- timers ----
  // Called every logic step with the scaled step time while the node runs and is not paused.
  void scheduleUpdate(std::function<void(double dt)> fn);
  void unscheduleUpdate();
  // Called every `interval` seconds (0: every step), at most once a step.
  TimerId schedule(std::function<void(double dt)> fn, double interval);
  void unschedule(TimerId id);
  void unscheduleAll();

  // ---- input ----
  void setTouchListener(TouchListener listener);
  TouchListener* touchListener() const { return touch_.get(); }
  void clearTouchListener();
  void setKeyListener(KeyListener listener);
  KeyListener* keyListener() const { return keys_.get(); }
  // Tests whether a scene point falls on this node; the default is the content box.
  virtual bool hitTest(Vec2 worldPoint) const;
  // False where the node hides its children from touches, as a clipping window does outside its
  // window; the node itself is still tested.
  virtual bool passesTouchToChildren(Vec2 /*worldPoint*/) const { return true; }

  // ---- components ----
  void addComponent(std::shared_ptr<Component> c);
  void removeComponent(Component* c);
  template <class T>
  T* component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // ---- drawing ----
  virtual void visit(Renderer& renderer, const DrawState& parentState);
  virtual void draw(Renderer& renderer, const DrawState& state);
  // Puts children in drawing order if anything changed; called by visit and input.
  void sortChildren();

 protected:
  // Subclasses hear about transform changes (physics bodies follow, clips update).
  virtual void onTransformChanged() {}
  DrawState ownState(const DrawState& parentState) const;

 private:
  friend class Director;
  void enterTree();
  void exitTree();
  void dispose();

  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  bool childrenDirty_ = false;
  int z_ = 0;
  uint64_t arrival_ = 0;
  int tag_ = -1;
  std::string name_;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  double scaleX_ = 1, scaleY_ = 1;
  double rotation_ = 0;
  bool ignoreAnchor_ = false;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B color_;
  bool cascadeColor_ = false;

  bool running_ = false;
  bool disposed_ = false;
  bool paused_ = false;

  std::unique_ptr<TouchListener> touch_;
  std::unique_ptr<KeyListener> keys_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace eng
