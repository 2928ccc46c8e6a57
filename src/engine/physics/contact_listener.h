#pragma once
// Our side of the solver's contact callbacks. It decides which shapes meet at all (the solver's own
// masks have too few bits), raises the game's begin event once per meeting, and switches off the
// push of pairs that must not push: no collision bits, or a begin answered false. Internal to the
// physics floor.

#include <box2d/b2_world_callbacks.h>

#include "engine/physics/contact.h"
#include "engine/physics/contact_pairs.h"

namespace eng::phys {

class ContactListener : public b2ContactFilter, public b2ContactListener {
 public:
  explicit ContactListener(ContactPairs& pairs) : pairs_(pairs) {}

  void setHandler(ContactBeginHandler handler) { handler_ = std::move(handler); }
  void setSubStep(float seconds) { subStep_ = seconds; }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

 private:
  // True when the two bodies, moving as they do now, are apart by the end of the sub-step: a
  // touch that is already ending (a jump off the ground as the next piece arrives) is no meeting.
  bool partsWithinSubStep(const b2Contact& contact) const;
  // A body that meets the side of a flat top less than a step below it is lifted onto the top
  // rather than pushed aside: the solver would take the shallower side and snag the runner on
  // the edge of ground arriving after a gap.
  static void stepUp(b2Contact& contact);
  void decide(b2Contact& contact, bool push);

  ContactPairs& pairs_;
  ContactBeginHandler handler_;
  float subStep_ = 0;
};

// How far below a flat top a body's bottom may be and still be lifted onto it, in pixels.
inline constexpr double kStepUp = 10;

// Scene coordinates of the top of two fixtures' overlap, midway across it.
Vec2 overlapTop(const b2Fixture& a, const b2Fixture& b);

}  // namespace eng::phys
