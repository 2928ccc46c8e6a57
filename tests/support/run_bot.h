#pragma once
// A player for tests: it plays a run of the fight screen through the jump and attack keys alone.
// Each frame it reads what a player sees ahead (the laid ground pieces, the live traps and
// enemies), predicts the hero's flight with the run's own jump numbers, and presses K at the
// latest takeoff that still lands safely, less a slack that a search may vary; it presses J when
// an enemy stands within reach. It never moves the hero or touches a rule, a counter or health.
//
// Header only: it needs the fight screen, which the test support library does not link.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/scene/node.h"
#include "fight/entities/basic_bullets.h"
#include "fight/entities/boss_roles.h"
#include "fight/entities/enemy_roles.h"
#include "fight/entities/map_units.h"
#include "fight/entities/pitfalls.h"
#include "fight/entities/player_bullets.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/role_states.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/run.h"
#include "support/driver.h"

namespace test {

struct BotOptions {
  // Frames kept between the chosen takeoff and the last one that still lands safely.
  int slack = 4;
  // Slack by map x of the ground: the search's changes near a place where a run was lost.
  std::function<std::optional<int>(double mapX)> slackAt;
  bool attack = true;
  // Where enemies' bodies count as obstacles for the jumps (the search's change near a place
  // where a run was lost to an enemy that pushed the hero back); elsewhere they are fought.
  std::function<bool(double mapX)> jumpEnemiesAt;
  // How far onto a piece a predicted landing must reach, px.
  double landMargin = 30;
};

class RunBot {
 public:
  static constexpr double kHalfW = 45;  // the hero's body, a little narrower than its 100 x 100 box
  static constexpr double kHalfH = 48;
  static constexpr int kHorizon = 75;  // frames looked ahead

  RunBot(Driver& driver, game::FightLayer& fight, BotOptions options = {})
      : d_(driver), fight_(fight), o_(std::move(options)) {}

  int presses() const { return jumps_ + attacks_; }
  int jumps() const { return jumps_; }
  // The hero's map x when he last ran on the ground: the takeoff before a fall.
  double lastGroundX() const { return lastGroundX_; }
  int attacks() const { return attacks_; }
  // The hero's x on the ground node (grows along the stage); 0 without a hero.
  double heroMapX() const {
    game::PlayerRoles* h = fight_.hero();
    eng::Node* g = fight_.mapRunRes.get();
    if (!h || !g || !h->parent()) return 0;
    return g->convertToNodeSpace(h->parent()->convertToWorldSpace(h->position())).x;
  }

  // Plays one frame (two when it presses a key: down, then up).
  void step() {
    sense();
    const Press p = decide();
    if (std::getenv("BOT_PIECES") && fight_.hero()) {
      std::fprintf(stderr, "  hero %.0f,%.1f laid %.0f danger %d:", hero_.x, hero_.y, laidRight_,
                   runDanger(true).value_or(-1));
      for (const Piece& q : pieces_) std::fprintf(stderr, " [%.0f %.0f %.1f]", q.left, q.right, q.top);
      std::fprintf(stderr, "\n");
    }
    if (std::getenv("BOT_LOG") && fight_.hero())
      std::fprintf(stderr, "x %.0f y %.1f %s jd %d v %.1f sp %.1f press %d pieces %zu hz %zu en %zu boss %.0f can %d\n",
                   heroMapX(), hero_.y, fight_.hero()->getState().c_str(), fight_.JumpDelay,
                   fight_.hero()->physicsBody() ? fight_.hero()->physicsBody()->velocity().y : 0.0, speed_,
                   static_cast<int>(p), pieces_.size(), hazards_.size(), enemies_.size(),
                   boss_ ? boss_->x - hero_.x : -9999.0, fight_.hero()->isCanFight() == true ? 1 : 0);
    if (std::getenv("BOT_LOG") && fight_.hero() && fight_.hero()->HpVal != lastHp_) {
      lastHp_ = fight_.hero()->HpVal;
      std::fprintf(stderr, "HP %.1f at x %.0f y %.1f %s:", lastHp_, heroMapX(), hero_.y,
                   fight_.hero()->getState().c_str());
      for (const Box& b : hazards_)
        std::fprintf(stderr, " hz[%.0f %.0f %.0f %.0f v %.1f,%.1f]", b.left - hero_.x, b.right - hero_.x, b.bottom,
                     b.top, b.v.x, b.v.y);
      for (const eng::Vec2& e : enemies_) std::fprintf(stderr, " en[%.0f %.0f]", e.x - hero_.x, e.y);
      if (const game::Run* run = fight_.runState(); run && run->streamer)
        for (const auto& handle : run->streamer->CreatedMapToolsUnits)
          if (auto* t = dynamic_cast<game::BasicPitfalls*>(handle.get()); t && t->parent()) {
            const eng::Vec2 c = inPlay(*t->parent(), t->position());
            if (std::abs(c.x - hero_.x) < 400)
              std::fprintf(stderr, " trap%d[%.0f %.0f vis %d catch %d]", t->tp, c.x - hero_.x, c.y, t->isVisible(),
                           t->IsCatchPlayer);
          }
      std::fprintf(stderr, "\n");
    }
    if (p == Press::Jump) {
      ++jumps_;
      d_.keyDown(eng::Key::K);
      d_.keyUp(eng::Key::K);
    } else if (p == Press::Attack) {
      ++attacks_;
      d_.keyDown(eng::Key::J);
      d_.keyUp(eng::Key::J);
    } else {
      d_.step();
    }
  }

 private:
  enum class Press { None, Jump, Attack };
  struct Piece {
    double left, right, top;      // the walking surface as the hero's centre height
    std::optional<double> ledge;  // a two-level piece's upper surface, likewise
  };
  struct Box {
    double left, right, bottom, top;
    eng::Vec2 v;  // per frame, relative to the ground
  };
  struct Flight {
    double y, vy;
    bool force;
    double forceEnd;  // the y velocity below which the jump force is cleared
  };

  eng::Node* play() const {
    game::PlayerRoles* h = fight_.hero();
    return h ? h->parent() : nullptr;
  }
  eng::Vec2 inPlay(const eng::Node& n, eng::Vec2 local) const {
    return play()->convertToNodeSpace(n.convertToWorldSpace(local));
  }

  void sense() {
    pieces_.clear();
    laidRight_ = -1e9;
    hazards_.clear();
    enemies_.clear();
    boss_.reset();
    game::PlayerRoles* h = fight_.hero();
    eng::Node* g = fight_.mapRunRes.get();
    const game::Run* run = fight_.runState();
    if (!h || !g || !play() || !run || !run->streamer) return;
    const double gx = g->convertToWorldSpace({0, 0}).x;
    speed_ = prevGroundX_ ? std::max(0.0, *prevGroundX_ - gx) : 0;
    prevGroundX_ = gx;
    hero_ = h->position();
    const bool jumpEnemies = o_.jumpEnemiesAt && o_.jumpEnemiesAt(heroMapX());
    for (const auto& laid : run->streamer->mapUnits) {
      game::BasicMapUnits* u = laid.mapUnit.get();
      if (!u || !u->parent()) continue;
      const eng::Vec2 c = inPlay(*u->parent(), u->position());
      const double half = u->contentSize().width / 2;
      laidRight_ = std::max(laidRight_, c.x + half);
      if (u->UnitType == game::FightMapTypeData::Hole) continue;
      Piece p{c.x - half, c.x + half, c.y + standOffset_, std::nullopt};
      if (u->UnitType == game::FightMapTypeData::TwoLand) p.ledge = c.y + u->UpHeight + standOffset_;
      pieces_.push_back(p);
    }
    calibrate(*h);
    for (const auto& handle : run->streamer->CreatedMapToolsUnits) {
      eng::Node* n = handle.get();
      if (!n || !n->parent() || !n->isVisible()) continue;
      const eng::Vec2 c = inPlay(*n->parent(), n->position());
      if (auto* e = dynamic_cast<game::EnemyRoles*>(n)) {
        if (e->Hp && *e->Hp > 0 && e->getState() != game::RoleState::dead) {
          enemies_.push_back(c);
          // A body in the way: jumped over where a jump clears it, else fought.
          if (jumpEnemies) addBody(*e, game::CollisionType::kCollisionTypeEnemyBody);
        }
      } else if (auto* t = dynamic_cast<game::BasicPitfalls*>(n)) {
        addTrap(*t);
      }
      addShots(*n, 2);
    }
    if (eng::Node* bosses = fight_.BossRes.get()) addShots(*bosses, 3);
    if (eng::Node* boss = fight_.BossRoles.get())
      if (boss->parent() && boss->isVisible()) boss_ = inPlay(*boss->parent(), boss->position());
    seen_.swap(seenNow_);
    seenNow_.clear();
  }

  // The hero's centre stands this far above a piece's node: measured while he runs on a piece.
  void calibrate(game::PlayerRoles& h) {
    if (calibrated_ || h.getState() != game::RoleState::run) return;
    eng::PhysicsBody* b = h.physicsBody();
    if (!b || std::abs(b->velocity().y) > 1) return;
    for (Piece& p : pieces_) {
      if (hero_.x < p.left + 60 || hero_.x > p.right - 60 || p.ledge) continue;
      calibrated_ = true;
      const double off = hero_.y - (p.top - standOffset_);
      if (std::abs(off - standOffset_) > 0.5 && std::abs(off) < 200) {
        const double delta = off - standOffset_;
        standOffset_ = off;
        for (Piece& q : pieces_) {
          q.top += delta;
          if (q.ledge) *q.ledge += delta;
        }
      }
      return;
    }
  }

  // The highest surface under the body at centre x that the body, at centre height y, is above.
  // `margin`: how far the body must reach onto a piece to stand on it.
  std::optional<double> supportBelow(double x, double y, double margin = 0) const {
    std::optional<double> best;
    // Beyond the laid ground nothing is known yet: take it as the last piece's level.
    if (x - kHalfW > laidRight_ && !pieces_.empty()) return std::min(y, pieces_.back().top);
    for (const Piece& p : pieces_) {
      if (x + kHalfW - margin < p.left || x - kHalfW + margin > p.right) continue;
      for (const std::optional<double>& s : {std::optional<double>(p.top), p.ledge}) {
        if (!s) continue;
        if (y >= *s - 6 && (!best || *s > *best)) best = *s;
      }
    }
    return best;
  }
  // A wall: a surface ahead of the body's front that the body is under.
  bool hitsWall(double x, double y) const {
    for (const Piece& p : pieces_) {
      if (x + kHalfW < p.left || x + kHalfW - 14 > p.left) continue;
      if (y < p.top - 8 && x < p.left) return true;
    }
    return false;
  }
  // Whether the body at frame k of a prediction overlaps a hazard where it will be then.
  bool inHazard(double x, double y, int k = 0) const {
    for (const Box& b : hazards_) {
      const double dx = b.v.x * k, dy = b.v.y * k;
      if (x + kHalfW > b.left + dx && x - kHalfW < b.right + dx && y + kHalfH > b.bottom + dy &&
          y - kHalfH < b.top + dy)
        return true;
    }
    return false;
  }
  // A hazard box around a node, moving as it moved since the last frame.
  void addHazard(const eng::Node& n, double half) {
    const eng::Vec2 c = inPlay(*n.parent(), n.position());
    eng::Vec2 v{speed_, 0};
    if (auto it = seen_.find(&n); it != seen_.end()) v = {c.x - it->second.x + speed_, c.y - it->second.y};
    seenNow_[&n] = c;
    hazards_.push_back(Box{c.x - half, c.x + half, c.y - half, c.y + half, v});
  }
  // A trap's damage shapes (on it and its parts) as boxes, moving as the trap moved; a box
  // around it when it has none.
  void addTrap(const eng::Node& n) {
    const size_t before = hazards_.size();
    addHazard(n, 35);
    const Box around = hazards_.back();
    hazards_.resize(before);
    addDamageShapes(n, around.v, 2);
    if (hazards_.size() == before) hazards_.push_back(around);
  }
  void addBody(const eng::Node& n, game::CollisionType tag) {
    const size_t before = hazards_.size();
    addHazard(n, 35);
    const Box around = hazards_.back();
    hazards_.resize(before);
    addDamageShapes(n, around.v, 0, tag);
  }
  void addDamageShapes(const eng::Node& n, eng::Vec2 v, int depth,
                       std::optional<game::CollisionType> only = std::nullopt) {
    if (const auto* b = n.component<eng::PhysicsBody>(); b && b->isInWorld()) {
      const eng::Vec2 origin = b->position();
      for (const eng::ShapeId id : b->shapeIds()) {
        const eng::ShapeDef* def = b->shape(id);
        using CT = game::CollisionType;
        if (!def) continue;
        if (only ? def->tag != static_cast<int>(*only)
                 : def->tag != static_cast<int>(CT::kCollisionTypePitfallBody) &&
                       def->tag != static_cast<int>(CT::kCollisionTypeCanHitPitfallBody))
          continue;
        double l = 1e9, r = -1e9, lo = 1e9, hi = -1e9;
        auto grow = [&](eng::Vec2 p) {
          const eng::Vec2 q = play()->convertToNodeSpace({origin.x + p.x, origin.y + p.y});
          l = std::min(l, q.x), r = std::max(r, q.x), lo = std::min(lo, q.y), hi = std::max(hi, q.y);
        };
        if (const auto* box = std::get_if<eng::BoxShape>(&def->geometry)) {
          const double hw = box->size.width / 2, hh = box->size.height / 2;
          grow({box->offset.x - hw, box->offset.y - hh});
          grow({box->offset.x + hw, box->offset.y + hh});
        } else if (const auto* c = std::get_if<eng::CircleShape>(&def->geometry)) {
          grow({c->offset.x - c->radius, c->offset.y - c->radius});
          grow({c->offset.x + c->radius, c->offset.y + c->radius});
        } else if (const auto* poly = std::get_if<eng::PolygonShape>(&def->geometry)) {
          for (const eng::Vec2& p : poly->points) grow(p);
        }
        if (l < r) hazards_.push_back(Box{l, r, lo, hi, v});
      }
    }
    if (depth > 0)
      for (const auto& c : n.children()) addDamageShapes(*c, v, depth - 1, only);
  }
  // Shots of enemies and bosses below a node.
  void addShots(const eng::Node& n, int depth) {
    for (const auto& c : n.children()) {
      if (!c->isVisible()) continue;
      if (dynamic_cast<const game::BasicBullets*>(c.get()) && !dynamic_cast<const game::PlayerBullet*>(c.get()))
        addHazard(*c, 30);
      else if (depth > 0)
        addShots(*c, depth - 1);
    }
  }

  void physicsFrame(Flight& f) const {
    const double h = 0.1;
    const double a = -80 - (f.force ? 60 / 1.1 : 0);
    f.y += f.vy * h + 0.5 * a * h * h;
    f.vy += a * h;
    if (f.force && f.vy < f.forceEnd) f.force = false;
  }

  // The hero's motion from now on under a plan of presses: a jump at frame `jumpAt` (the first
  // press), an air jump at `airAt`. Runs on the ground, steps down, falls and lands as the run
  // does. Returns the frame at which the hero is lost (a fall, a wall, a hazard), or none when he
  // stands safely on the ground `settle` frames after his last press within the horizon.
  struct Plan {
    std::optional<int> jumpAt, airAt;
  };
  std::optional<int> lostAt(double x, Flight f, bool grounded, Plan plan, int settle = 12) const {
    const int lastPress = std::max(plan.jumpAt.value_or(-1), plan.airAt.value_or(-1));
    int groundedSince = grounded ? 0 : -1;
    for (int k = 0; k < kHorizon; ++k) {
      if (plan.jumpAt && k == *plan.jumpAt) {
        // A planned takeoff is from the ground; only a hero already off it may press in the air.
        if (!grounded && k > 0) return k;
        f = Flight{f.y, 210, true, -25}, grounded = false;
      }
      // The press stops the hero at -10; the air jump itself comes two frames later.
      if (plan.airAt && k == *plan.airAt) f = Flight{f.y, -10, false, -100};
      if (plan.airAt && k == *plan.airAt + 2) f = Flight{f.y, 195, true, -100};
      x += speed_;
      if (grounded) {
        const std::optional<double> g = supportBelow(x, f.y);
        if (g && *g > f.y - 6) {
          f.y = *g;
        } else {
          grounded = false;  // off an edge or a step down
          f = Flight{f.y, 0, false, -25};
        }
      }
      if (!grounded) {
        const double before = f.y;
        physicsFrame(f);
        if (f.vy < 0) {
          const std::optional<double> g = supportBelow(x, before, o_.landMargin);
          if (g && f.y <= *g) f.y = *g, grounded = true, groundedSince = k;
        }
      }
      if (hitsWall(x, f.y) || inHazard(x, f.y, k) || f.y < hero_.y - 400) return k;
      if (grounded && k > lastPress && groundedSince >= 0 && k - groundedSince >= settle) return std::nullopt;
    }
    return std::nullopt;
  }
  Flight now() const {
    game::PlayerRoles* h = fight_.hero();
    const double vy = h && h->physicsBody() ? h->physicsBody()->velocity().y : 0;
    const bool force = h && (h->getState() == game::RoleState::jump || h->getState() == game::RoleState::sjump);
    const bool air = h && (h->getState() == game::RoleState::sjump || h->getState() == game::RoleState::sdown);
    return Flight{hero_.y, vy, force, air ? -100.0 : -25.0};
  }
  // Whether a takeoff `delay` frames from now, with the best air jump or none, is safe.
  bool safeTakeoff(int delay, bool onGround) const {
    if (!lostAt(hero_.x, now(), onGround, Plan{delay, std::nullopt})) return true;
    for (int air = delay + 4; air < delay + 45; air += 2)
      if (!lostAt(hero_.x, now(), onGround, Plan{delay, air})) return true;
    return false;
  }
  // The first frame at which running on without a press loses the hero, within the horizon.
  std::optional<int> runDanger(bool onGround) const { return lostAt(hero_.x, now(), onGround, Plan{}, kHorizon); }

  int slackHere() const {
    if (o_.slackAt)
      if (auto s = o_.slackAt(heroMapX())) return *s;
    return o_.slack;
  }

  Press decide() {
    game::PlayerRoles* h = fight_.hero();
    const game::Run* run = fight_.runState();
    if (!h || !run || !run->GameStar || run->IsPause || fight_.gameIsOver || speed_ <= 0) return Press::None;
    eng::PhysicsBody* body = h->physicsBody();
    if (!body || h->IsControl) return Press::None;
    const std::string& state = h->getState();
    const int slack = slackHere();
    if (state == game::RoleState::catchRope) return Press::None;
    const bool onGround = fight_.JumpDelay == 0 && (state == game::RoleState::run || state == game::RoleState::attack ||
                                                    state == game::RoleState::plat);
    // With no jump made since the last landing, the first press is a full jump, off an edge too.
    const bool grounded = fight_.JumpDelay == 0 && state != game::RoleState::hit;
    if (grounded) {
      if (const std::optional<int> danger = runDanger(onGround)) {
        // Wait while a takeoff more than `slack` frames later still lands safely.
        bool later = false;
        for (int t = slack + 1; t < *danger && !later; ++t) later = safeTakeoff(t, onGround);
        if (!later) {
          if (safeTakeoff(0, onGround)) return Press::Jump;
          if (*danger <= 2) return Press::Jump;  // nothing lands: try anyway
        }
      }
    } else if (fight_.JumpDelay >= 1 && fight_.JumpDelay < h->JumpNumMax &&
               (state == game::RoleState::jump || state == game::RoleState::down)) {
      const eng::Vec2 v = body->velocity();
      const Flight f = now();
      if (lostAt(hero_.x, f, false, Plan{})) {
        bool later = false;
        for (int t = slack / 2 + 1; t < 45 && !later; ++t) later = !lostAt(hero_.x, f, false, Plan{std::nullopt, t});
        const bool nowSafe = !later && !lostAt(hero_.x, f, false, Plan{std::nullopt, 0});
        if (nowSafe) return Press::Jump;
        // Nothing found: press before he falls past the surface he left.
        if (!later && v.y < 0 && hero_.y < lastGroundY_ + 10) return Press::Jump;
      }
    }
    if (onGround) lastGroundY_ = hero_.y, lastGroundX_ = heroMapX();
    if (o_.attack && onGround && h->isCanFight() == true && attackCooldown_ <= 0) {
      if (boss_ && boss_->x - hero_.x > -150 && boss_->x - hero_.x < 450) {
        attackCooldown_ = 12;
        return Press::Attack;
      }
      for (const eng::Vec2& e : enemies_) {
        const double dx = e.x - hero_.x;
        if (dx > -20 && dx < 240 && std::abs(e.y - hero_.y) < 110) {
          attackCooldown_ = 12;
          return Press::Attack;
        }
      }
    }
    attackCooldown_ -= 1;
    return Press::None;
  }

  Driver& d_;
  game::FightLayer& fight_;
  BotOptions o_;
  std::vector<Piece> pieces_;
  double laidRight_ = -1e9;
  std::vector<Box> hazards_;
  std::vector<eng::Vec2> enemies_;
  std::optional<eng::Vec2> boss_;
  std::map<const eng::Node*, eng::Vec2> seen_, seenNow_;
  eng::Vec2 hero_;
  double speed_ = 0;
  std::optional<double> prevGroundX_;
  double standOffset_ = 0;
  bool calibrated_ = false;
  double lastGroundY_ = 0;
  double lastGroundX_ = 0;
  int attackCooldown_ = 0;
  double lastHp_ = 5;
  int jumps_ = 0;
  int attacks_ = 0;
};

}  // namespace test
