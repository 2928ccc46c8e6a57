/*
 * Builds the scene graph, in which nodes own their children through shared pointers and hold a raw
 * pointer back to the parent. A child added under a running node enters at once; a removed one is
 * detached, exited if running, disposed and handed to the Director to be freed later. Actions and
 * timers are reached through the current Director, so without one those calls have no effect.
 * Transforms, opacity and color are stored per node and combined along the parent chain when drawn
 * or queried.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/scene/action.h"
#include "engine/scene/director.h"

namespace eng {
namespace {

// One counter serves all nodes, so no two arrivals are equal and siblings with the same z have a
// definite order.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

// Treats 255 as one: 255 leaves the other value unchanged, and 128 with 128 gives 16384 / 255, cut
// down to 64. The product is computed as int, so it doesn't overflow.
uint8_t mulOpacity(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// For calls that can't do their work without a Director; the stop, unschedule and query calls use
// Director::current() and stay silent.
Director* director() {
  Director* d = Director::current();
  if (!d) logError("node used without a running director");
  return d;
}

}  // namespace

Node::Node() = default;
Node::~Node() = default;

void Node::addChild(std::shared_ptr<Node> child, int z, int tag) {
  if (!child || child.get() == this) return;
  if (child->parent_) {
    logError("addChild: the node already has a parent");
    return;
  }
  // The links and flags are set before entering, so the child's onEnter already sees its parent, z
  // and tag. Clearing disposed_ lets a node that was removed earlier take actions and timers
  // again.
  child->parent_ = this;
  child->z_ = z;
  child->arrival_ = nextArrival();
  if (tag != -1) child->tag_ = tag;
  child->disposed_ = false;
  Node* raw = child.get();
  children_.push_back(std::move(child));
  childrenDirty_ = true;
  if (running_) raw->enterTree();
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

std::shared_ptr<Node> Node::detachFromParent() {
  if (!parent_) return shared_from_this();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  if (it == siblings.end()) return nullptr;
  // This copy keeps the node alive once the parent's vector lets go of it. parent_ is cleared
  // before exitTree, so onExit runs with no parent.
  std::shared_ptr<Node> self = *it;
  siblings.erase(it);
  parent_ = nullptr;
  if (running_) exitTree();
  return self;
}

void Node::removeChild(Node* child) {
  if (!child || child->parent_ != this) return;
  std::shared_ptr<Node> keep = child->detachFromParent();
  if (!keep) return;
  // Disposal comes after the exit callbacks, which therefore still find the node's actions and
  // timers in place. Retiring it keeps the memory valid for callers further up the stack that may
  // be running inside this node.
  keep->dispose();
  if (Director* d = Director::current()) d->retire(std::move(keep));
}

void Node::removeChildByTag(int tag) {
  if (Node* c = getChildByTag(tag)) removeChild(c);
}

void Node::removeAllChildren() {
  // Each removal erases from children_, so the loop needs its own copy.
  auto snapshot = children_;
  for (auto& c : snapshot) removeChild(c.get());
}

Node* Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (z == z_) return;
  z_ = z;
  // A fresh arrival puts the node behind its new equals: if A and B share z 0 and A goes to 1 and
  // back to 0, A is then drawn after B.
  arrival_ = nextArrival();
  if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildren() {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

void Node::setPosition(Vec2 p) {
  // An unchanged position sends no notification; the other transform setters notify on each call.
  if (p == position_) return;
  position_ = p;
  onTransformChanged();
}

void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  onTransformChanged();
}

void Node::setContentSize(Size s) {
  size_ = s;
  onTransformChanged();
}

void Node::setScaleX(double s) {
  scaleX_ = s;
  onTransformChanged();
}

void Node::setScaleY(double s) {
  scaleY_ = s;
  onTransformChanged();
}

void Node::setRotation(double degrees) {
  rotation_ = degrees;
  onTransformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  onTransformChanged();
}

// Scales, then rotates, then moves so that the anchor lands on the position. With size 100x50,
// anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the anchor offset (50, 25)
// becomes (100, 50), so the translation is (100, 50). At 90 degrees the point (1, 0) maps to (0,
// -1), which is clockwise with y pointing up.
Affine Node::nodeToParentTransform() const {
  double rad = rotation_ * std::numbers::pi / 180.0;
  double cs = rotation_ == 0 ? 1 : std::cos(rad);
  double sn = rotation_ == 0 ? 0 : std::sin(rad);
  Affine m{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
  Vec2 ap = ignoreAnchor_ ? Vec2{} : Vec2{anchor_.x * size_.width, anchor_.y * size_.height};
  m.tx = position_.x - (m.a * ap.x + m.c * ap.y);
  m.ty = position_.y - (m.b * ap.x + m.d * ap.y);
  return m;
}

Affine Node::nodeToWorldTransform() const {
  Affine m = nodeToParentTransform();
  // Each ancestor is multiplied on the left, so the node's own transform applies first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
  return m;
}

Rect Node::boundingBox() const { return nodeToParentTransform().applyRect({{0, 0}, size_}); }

Rect Node::worldBoundsWithChildren() const {
  Rect r = nodeToWorldTransform().applyRect({{0, 0}, size_});
  // A node without a size, such as a plain group, contributes an empty default Rect instead of a
  // box at its own origin.
  if (size_.width <= 0 && size_.height <= 0) r = {};
  for (auto& c : children_)
    if (c->visible_) r = r.unite(c->worldBoundsWithChildren());
  return r;
}

// Must give the same result as visit. An ancestor that doesn't cascade is skipped, yet what it
// inherited from above still passes through it. The order matters because each multiplication
// rounds down.
uint8_t Node::displayedOpacity() const {
  uint8_t inherited = 255;
  std::vector<const Node*> chain;
  for (const Node* p = parent_; p; p = p->parent_) chain.push_back(p);
  // Walk from the root down, as drawing does.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node* n = *it;
    if (n->cascadeOpacity_) inherited = mulOpacity(n->opacity_, inherited);
  }
  return mulOpacity(opacity_, inherited);
}

Color3B Node::displayedColor() const {
  Color3B inherited = Color3B::white();
  std::vector<const Node*> chain;
  for (const Node* p = parent_; p; p = p->parent_) chain.push_back(p);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node* n = *it;
    if (n->cascadeColor_) inherited = modulate(n->color_, inherited);
  }
  return modulate(color_, inherited);
}

void Node::onEnter() {}
void Node::onExit() {}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

// running_ is set first, so a child added by a component's onEnter is entered by addChild itself,
// and the running_ test below keeps it from entering twice. The parent_ test skips children
// removed by an earlier callback. The node's own onEnter comes last, when its children are already
// running.
void Node::enterTree() {
  running_ = true;
  for (auto& c : components_) c->onEnter(*this);
  auto snapshot = children_;
  for (auto& c : snapshot)
    if (c->parent_ == this && !c->running_) c->enterTree();
  onEnter();
}

// Mirrors enterTree: the node's own onExit first, then the children, then the components.
// isRunning() stays true throughout these callbacks.
void Node::exitTree() {
  onExit();
  auto snapshot = children_;
  for (auto& c : snapshot)
    if (c->running_) c->exitTree();
  for (auto& c : components_) c->onExit(*this);
  running_ = false;
}

void Node::dispose() {
  if (disposed_) return;
  // Set before anything else, so handles already answer null and runAction and schedule refuse the
  // node while components let go. It also makes a repeated call harmless.
  disposed_ = true;
  stopAllActions();
  unscheduleAll();
  // Listeners stay allocated until the node is freed: a handler may be the one removing it.
  if (touch_) touch_->enabled = false;
  if (keys_) keys_->enabled = false;
  for (auto& c : components_) c->onDispose(*this);
  // A component's onDispose may remove nodes elsewhere in the tree, siblings of an ancestor
  // among them, so the children are walked over a copy.
  auto snapshot = children_;
  for (auto& c : snapshot) c->dispose();
}

// Sets the flag on the present descendants only; a child added later starts with its own flag.
// resumeRecursive likewise clears pauses that were set on single nodes.
void Node::pauseRecursive() {
  paused_ = true;
  for (auto& c : children_) c->pauseRecursive();
}

void Node::resumeRecursive() {
  paused_ = false;
  for (auto& c : children_) c->resumeRecursive();
}

Action* Node::runAction(std::shared_ptr<Action> action) {
  if (!action || disposed_) return nullptr;
  Director* d = director();
  return d ? d->actions().add(this, std::move(action)) : nullptr;
}

void Node::stopAllActions() {
  if (Director* d = Director::current()) d->actions().removeAllFor(this);
}

void Node::stopAction(Action* action) {
  if (Director* d = Director::current()) d->actions().remove(action);
}

void Node::stopActionByTag(int tag) {
  if (Director* d = Director::current()) d->actions().removeByTag(this, tag);
}

Action* Node::getActionByTag(int tag) const {
  Director* d = Director::current();
  return d ? d->actions().getByTag(this, tag) : nullptr;
}

size_t Node::numberOfRunningActions() const {
  Director* d = Director::current();
  return d ? d->actions().countFor(this) : 0;
}

void Node::scheduleUpdate(std::function<void(double)> fn) {
  Director* d = director();
  if (!d || disposed_) return;
  // A node has one update callback at a time, so a new one replaces the old.
  d->scheduler().unscheduleUpdateFor(this);
  d->scheduler().scheduleForNode(this, std::move(fn), 0, true);
}

void Node::unscheduleUpdate() {
  if (Director* d = Director::current()) d->scheduler().unscheduleUpdateFor(this);
}

TimerId Node::schedule(std::function<void(double)> fn, double interval) {
  Director* d = director();
  // Timer ids start at 1, so 0 tells the caller that nothing was scheduled.
  if (!d || disposed_) return 0;
  return d->scheduler().scheduleForNode(this, std::move(fn), interval, false);
}

void Node::unschedule(TimerId id) {
  if (Director* d = Director::current()) d->scheduler().unschedule(id);
}

void Node::unscheduleAll() {
  if (Director* d = Director::current()) d->scheduler().unscheduleAllFor(this);
}

void Node::setTouchListener(TouchListener listener) {
  // Assigning in place keeps pointers obtained from touchListener() valid.
  if (touch_) {
    *touch_ = std::move(listener);
  } else {
    touch_ = std::make_unique<TouchListener>(std::move(listener));
  }
}

void Node::clearTouchListener() {
  // Keep the object: the handler being run may be the one clearing it.
  if (touch_) touch_->enabled = false;
}

void Node::setKeyListener(KeyListener listener) {
  if (keys_) {
    *keys_ = std::move(listener);
  } else {
    keys_ = std::make_unique<KeyListener>(std::move(listener));
  }
}

// Uses the box joined with those of visible children, so a point on a child that sticks out of
// this node also hits.
bool Node::hitTest(Vec2 worldPoint) const { return worldBoundsWithChildren().contains(worldPoint); }

void Node::addComponent(std::shared_ptr<Component> c) {
  if (!c) return;
  components_.push_back(c);
  // A component added before the node runs gets its onEnter from enterTree instead.
  if (running_) c->onEnter(*this);
}

void Node::removeComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // Holds the component through its last callbacks, since the erase may drop the only other owner.
  auto keep = *it;
  components_.erase(it);
  if (running_) keep->onExit(*this);
  keep->onDispose(*this);
}

DrawState Node::ownState(const DrawState& parentState) const {
  return {parentState.world * nodeToParentTransform(), mulOpacity(opacity_, parentState.opacity),
          modulate(color_, parentState.color)};
}

void Node::visit(Renderer& renderer, const DrawState& parentState) {
  if (!visible_) return;
  // The first loop stops at the first child whose z isn't negative, so the order must be right
  // beforehand. Children with z -1, 0 and 2 draw as -1, this node, 0, 2.
  sortChildren();
  DrawState mine = ownState(parentState);
  // The node's own opacity and color always apply to its own drawing; the cascade flags decide
  // only whether children get them too.
  DrawState down = mine;
  if (!cascadeOpacity_) down.opacity = parentState.opacity;
  if (!cascadeColor_) down.color = parentState.color;
  size_t i = 0;
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, down);
  draw(renderer, mine);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, down);
}

void Node::draw(Renderer&, const DrawState&) {}

}  // namespace eng
