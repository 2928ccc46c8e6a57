#pragma once
// Actions that take no time: they act once, at the step in which they are reached.

#include <functional>
#include <memory>

#include "engine/base/geometry.h"
#include "engine/scene/action.h"

namespace eng {

// The base of the instant actions: acts once per start, however often it is updated.
class InstantAction : public FiniteTimeAction {
 public:
  InstantAction() : FiniteTimeAction(0) {}
  void startWithTarget(Node* target) override;
  void update(double t) final;

 protected:
  virtual void execute() = 0;

 private:
  bool done_ = false;
};

// An instant action that only sets something on the node, the same however often it is made: it
// is made as well when an action that it opens is booked (Action::applyOpening).
class SettingAction : public InstantAction {
 public:
  bool applyOpening(Node& target) final {
    set(target);
    return true;
  }

 protected:
  virtual void set(Node& target) const = 0;
  void execute() final { set(*target_); }
};

// Calls a function; it still runs after "remove self" earlier in the same sequence.
class CallFunc : public InstantAction {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
  }

 protected:
  void execute() override;

 private:
  std::function<void()> fn_;
};

// Removes the node from its parent (which stops its actions and frees it at the end of the frame).
class RemoveSelf : public InstantAction {
 public:
  static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }

 protected:
  void execute() override;
};

// Makes the node visible.
class Show : public SettingAction {
 public:
  static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }

 protected:
  void set(Node& target) const override;
};

// Hides the node.
class Hide : public SettingAction {
 public:
  static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }

 protected:
  void set(Node& target) const override;
};

// Flips the node's visibility.
class ToggleVisibility : public InstantAction {
 public:
  static std::shared_ptr<ToggleVisibility> create() { return std::make_shared<ToggleVisibility>(); }

 protected:
  void execute() override;
};

// Puts the node at a position.
class Place : public SettingAction {
 public:
  explicit Place(Vec2 position) : position_(position) {}
  static std::shared_ptr<Place> create(Vec2 position) { return std::make_shared<Place>(position); }

 protected:
  void set(Node& target) const override;

 private:
  Vec2 position_;
};

// Mirrors a sprite horizontally, or undoes it; other nodes are left alone.
class FlipX : public SettingAction {
 public:
  explicit FlipX(bool flipped) : flipped_(flipped) {}
  static std::shared_ptr<FlipX> create(bool flipped) { return std::make_shared<FlipX>(flipped); }

 protected:
  void set(Node& target) const override;

 private:
  bool flipped_;
};

}  // namespace eng
