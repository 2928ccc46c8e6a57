/*
 * Answers Box2D's contact callbacks: first whether two fixtures may form a contact, then, before
 * the solver works on a touching one, whether it pushes. For pairs that raise events, PreSolve
 * consults the shared table of met pairs: a known pair reuses its stored answer, a new one is
 * tested for an already ending touch, reported to the handler and stored. The verdict goes to
 * decide, which switches the contact and may rewrite its manifold so that a mover steps onto a
 * ledge. The handler runs inside the solver's step, so both shapes are checked again after it.
 */
#include "engine/physics/contact_listener.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/physics_body.h"
#include "engine/physics/shape_distance.h"
#include "engine/physics/units.h"

namespace eng::phys {
namespace {

bool live(const ShapeRecord* r) { return r && r->owner && r->owner->isEnabled(); }

b2Transform predicted(const b2Body& body, float dt) {
  b2Vec2 p = body.GetTransform().p + dt * body.GetLinearVelocity();
  return b2Transform(p, b2Rot(body.GetAngle() + dt * body.GetAngularVelocity()));
}

// The fixture's box without the solver's skin around polygons.
b2AABB tightBox(const b2Fixture& f) {
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
  if (f.GetType() == b2Shape::e_polygon) {
    float r = f.GetShape()->m_radius;
    box.lowerBound += b2Vec2(r, r);
    box.upperBound -= b2Vec2(r, r);
  }
  return box;
}

// The highest upward-facing (or lowest downward-facing) level edge of a polygon, in world metres.
struct LevelEdge {
  float x0, x1, y;
};
std::optional<LevelEdge> levelEdge(const b2Fixture& f, bool top) {
  const auto& poly = *static_cast<const b2PolygonShape*>(f.GetShape());
  const b2Transform& xf = f.GetBody()->GetTransform();
  std::optional<LevelEdge> best;
  for (int i = 0; i < poly.m_count; ++i) {
    float ny = b2Mul(xf.q, poly.m_normals[i]).y;
    // An edge counts as level within about 2.5 degrees of horizontal, where the cosine is just
    // over 0.999.
    if (top ? ny < 0.999f : ny > -0.999f) continue;
    b2Vec2 a = b2Mul(xf, poly.m_vertices[i]);
    b2Vec2 b = b2Mul(xf, poly.m_vertices[(i + 1) % poly.m_count]);
    LevelEdge e{std::min(a.x, b.x), std::max(a.x, b.x), (a.y + b.y) / 2};
    if (!best || (top ? e.y > best->y : e.y < best->y)) best = e;
  }
  return best;
}

}  // namespace

Vec2 overlapTop(const b2Fixture& a, const b2Fixture& b) {
  b2AABB ba = tightBox(a), bb = tightBox(b);
  // Worked in metres: boxes spanning x 0 to 4 and 3 to 10 with tops at 2 and 5 give left 3, right
  // 4, top 2, so the point is (3.5, 2).
  float left = std::max(ba.lowerBound.x, bb.lowerBound.x);
  float right = std::min(ba.upperBound.x, bb.upperBound.x);
  float top = std::min(ba.upperBound.y, bb.upperBound.y);
  return toPixels(b2Vec2((left + right) / 2, top));
}

bool ContactListener::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const ShapeRecord* ra = recordOf(a);
  const ShapeRecord* rb = recordOf(b);
  if (!ra || !rb) return false;
  // A pair that raises an event but does not push still needs a contact, or PreSolve would not
  // hear of it.
  return raisesEvent(ra->def.masks, rb->def.masks) || pushes(ra->def.masks, rb->def.masks);
}

bool ContactListener::partsWithinSubStep(const b2Contact& c) const {
  const b2Fixture& fa = *c.GetFixtureA();
  const b2Fixture& fb = *c.GetFixtureB();
  return fixtureDistance(fa, predicted(*fa.GetBody(), subStep_), fb, predicted(*fb.GetBody(), subStep_)) > 0;
}

void ContactListener::stepUp(b2Contact& c) {
  b2Fixture* fa = c.GetFixtureA();
  b2Fixture* fb = c.GetFixtureB();
  const bool aMoves = fa->GetBody()->GetType() == b2_dynamicBody;
  if (aMoves == (fb->GetBody()->GetType() == b2_dynamicBody)) return;
  if (fa->GetType() != b2Shape::e_polygon || fb->GetType() != b2Shape::e_polygon) return;
  b2Manifold& m = *c.GetManifold();
  if (m.pointCount == 0) return;
  b2WorldManifold wm;
  c.GetWorldManifold(&wm);
  if (std::abs(wm.normal.y) > 0.5f) return;  // already met from above or below
  const b2Fixture& mover = aMoves ? *fa : *fb;
  const b2Fixture& ground = aMoves ? *fb : *fa;
  std::optional<LevelEdge> top = levelEdge(ground, true);
  std::optional<LevelEdge> bottom = levelEdge(mover, false);
  if (!top || !bottom) return;
  // Positive when the mover's bottom is below the ground's top: 6 pixels below lifts it, 12
  // exceeds kStepUp and leaves the solver's side contact as it was.
  const float depth = top->y - bottom->y;
  // From resting on the top within the skins down to a step below it.
  if (depth <= -2 * b2_polygonRadius || depth > toMeters(kStepUp)) return;
  const float left = std::max(top->x0, bottom->x0);
  const float right = std::min(top->x1, bottom->x1);
  // Edges that only meet within the skins count too: their corners are what snags.
  if (right - left < -2 * b2_polygonRadius) return;
  // The ground's top becomes the reference face and the mover's bottom, clipped to it, the
  // incident points, in the local frames the solver expects for that face's side.
  const b2Transform& xg = ground.GetBody()->GetTransform();
  const b2Transform& xm = mover.GetBody()->GetTransform();
  m.type = aMoves ? b2Manifold::e_faceB : b2Manifold::e_faceA;
  m.localNormal = b2MulT(xg.q, b2Vec2(0, 1));
  m.localPoint = b2MulT(xg, b2Vec2(left, top->y));
  // left may exceed right here, when the edges miss each other by less than the skins; such an
  // overlap gets one point at the middle.
  const bool narrow = right - left < b2_linearSlop;
  m.pointCount = narrow ? 1 : 2;
  const float xs[2] = {narrow ? (left + right) / 2 : left, right};
  for (int i = 0; i < m.pointCount; ++i) {
    b2ManifoldPoint& p = m.points[i];
    p.localPoint = b2MulT(xm, b2Vec2(xs[i], bottom->y));
    p.normalImpulse = 0;
    p.tangentImpulse = 0;
    // Ids outside the corner indices Box2D's polygons produce, so its matching by id does not
    // carry impulses from these points to an ordinary manifold.
    p.id.key = 0xFFF0u + static_cast<uint32>(i);
  }
}

void ContactListener::decide(b2Contact& contact, bool push) {
  // Box2D enables a contact again at each update, so the choice has to be repeated at each
  // PreSolve.
  contact.SetEnabled(push);
  if (push) stepUp(contact);
}

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ShapeRecord* ra = recordOf(fa);
  ShapeRecord* rb = recordOf(fb);
  if (!live(ra) || !live(rb)) {
    contact->SetEnabled(false);
    return;
  }
  const bool push = pushes(ra->def.masks, rb->def.masks);
  if (!raisesEvent(ra->def.masks, rb->def.masks)) {
    decide(*contact, push);
    return;
  }
  if (std::optional<bool> met = pairs_.find(*ra, *rb)) {
    decide(*contact, *met);
    return;
  }
  if (partsWithinSubStep(*contact)) {
    // Not stored as met, so if the pair still touches at a later update it can raise its event
    // then.
    contact->SetEnabled(false);
    return;
  }
  bool answer = true;
  if (handler_) {
    ContactBegin begin{.a = {.body = *ra->owner, .shape = ShapeId{ra->id}, .tag = ra->def.tag},
                       .b = {.body = *rb->owner, .shape = ShapeId{rb->id}, .tag = rb->def.tag},
                       .point = overlapTop(*fa, *fb)};
    // A copy: the handler may replace itself.
    ContactBeginHandler handler = handler_;
    answer = handler(begin);
    // The handler may have removed either shape or switched its body off.
    if (recordOf(fa) != ra || recordOf(fb) != rb || !live(ra) || !live(rb)) {
      // The pointer comparison above must come before live: a removed shape's record is already
      // freed, while its fixture, kept until the step ends, now yields null.
      contact->SetEnabled(false);
      return;
    }
  }
  pairs_.add(*ra, *rb, push && answer);
  decide(*contact, push && answer);
}

}  // namespace eng::phys
