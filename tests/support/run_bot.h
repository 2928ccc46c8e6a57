#pragma once
// A player for tests: it plays a run of the fight screen through jump and attack presses alone, on
// the keys or, given a press sink (touchPresses), on the run's touch controls.
// Each frame it reads what lies ahead in the run's real state (the laid ground pieces, the live
// traps, enemies and coins, the shots of enemies and of the boss, hidden ones too, whose flight
// the boss fixes when it fires), predicts the hero's flight with the run's own jump numbers, and
// presses K at the latest takeoff that still lands safely, less a slack that a search may vary.
// When no plan dodges every hazard it takes the one that stays on the ground: a hit costs health,
// a fall the run. It presses J when an enemy stands within reach or the charging boss is; it
// jumps over an enemy that one blow would not fell unless a goal asks for it, leaps to strike a
// wanted enemy in the air, and jumps for coins where running on is safe. It never moves the hero
// or touches a rule, a counter or health.
//
// Header only: it needs the fight screen, which the test support library does not link.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/scene/node.h"
#include "fight/entities/basic_bullets.h"
#include "fight/entities/boss_bullets.h"
#include "fight/entities/boss_roles.h"
#include "fight/entities/enemy_roles.h"
#include "fight/entities/map_units.h"
#include "fight/entities/pitfalls.h"
#include "fight/entities/player_bullets.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/role_states.h"
#include "fight/entities/tools.h"
#include "fight/logic/fight_logic.h"
#include "fight/logic/run_goals.h"
#include "run/controls.h"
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
  // Jumps for coins where running on is safe (the score's three stars need most of them).
  bool coins = true;
  // Where enemies' bodies count as obstacles for the jumps (the search's change near a place
  // where a run was lost to an enemy that pushed the hero back); elsewhere they are fought.
  std::function<bool(double mapX)> jumpEnemiesAt;
  // How far onto a piece a predicted landing must reach, px.
  double landMargin = 30;
  // How a press reaches the run (true: a jump); unset, the K and J keys. Either way a press takes
  // two frames: down, then up.
  std::function<void(bool jump)> press;
};

class RunBot {
 public:
  static constexpr double kHalfW = 45;  // the hero's body, a little narrower than its 100 x 100 box
  static constexpr double kHalfH = 48;
  static constexpr int kHorizon = 75;  // frames looked ahead
  // An aimed boss shot waits hidden 0.3 s where it is fired, then glides 1.8 s.
  static constexpr int kShotHiddenFrames = 18;
  static constexpr double kShotFlightFrames = 108;
  static constexpr double kShotMargin = 6;
  static constexpr int kBlastKind = 7;  // the boss shot that is not aimed
  // The hero's hitbox (150 x 150, 30 below his centre) met by an enemy body about 70 wide.
  static constexpr double kStrikeReachX = 75 + 35, kStrikeReachY = 75 + 35, kHitboxDown = 30;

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

  // Plays one frame (two when it presses: down, then up).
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
    if (p != Press::None) ++frame_;
    if (p == Press::None) {
      d_.step();
      return;
    }
    const bool jump = p == Press::Jump;
    ++(jump ? jumps_ : attacks_);
    if (o_.press) {
      o_.press(jump);
    } else {
      d_.keyDown(jump ? eng::Key::K : eng::Key::J);
      d_.keyUp(jump ? eng::Key::K : eng::Key::J);
    }
  }

 private:
  enum class Press { None, Jump, Attack };
  struct Piece {
    double left, right, top;      // the walking surface as the hero's centre height
    std::optional<double> ledge;  // a two-level piece's upper surface, likewise
  };
  // The flight of a boss's aimed shot as its boss set it: hidden where it was fired, then a
  // straight glide to its end point, in the camera layer.
  struct ShotPath {
    eng::Vec2 start, end;
    int age;  // frames since it was fired
    eng::Vec2 at(int frame) const {
      const double t = std::clamp((frame - kShotHiddenFrames) / kShotFlightFrames, 0.0, 1.0);
      return {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
    }
  };
  struct Box {
    double left, right, bottom, top;
    eng::Vec2 v;  // per frame, relative to the ground
    // With a path: the box is relative to the shot's node, which follows the path.
    std::optional<ShotPath> path;
  };
  // A wanted enemy: where it is (run's frame), its speed and acceleration per frame over the
  // ground.
  struct Target {
    eng::Vec2 at, v, a;
    eng::Vec2 in(int k) const { return {at.x + v.x * k + a.x * k * k / 2, at.y + v.y * k + a.y * k * k / 2}; }
  };
  struct ShotSeen {
    eng::Vec2 start, end;
    int firstFrame;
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
    ++frame_;
    game::PlayerRoles* h = fight_.hero();
    eng::Node* g = fight_.mapRunRes.get();
    const game::Run* run = fight_.runState();
    if (!h || !g || !play() || !run || !run->streamer) return;
    const double gx = g->convertToWorldSpace({0, 0}).x;
    groundX_ = play()->convertToNodeSpace({gx, 0}).x;
    targets_.clear();
    coins_.clear();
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
    if (!pieces_.empty()) lastTop_ = pieces_.back().top;
    // The map's elements, and what a boss summoned onto the run layer.
    std::set<const eng::Node*> done;
    auto element = [&](eng::Node* n) {
      if (!n || !n->parent() || !n->isVisible() || !done.insert(n).second) return;
      const eng::Vec2 c = inPlay(*n->parent(), n->position());
      if (auto* e = dynamic_cast<game::EnemyRoles*>(n)) {
        if (e->Hp && *e->Hp > 0 && e->getState() != game::RoleState::dead) {
          enemies_.push_back(c);
          // A body in the way that one blow does not fell, and that no goal asks for, is jumped
          // over where a jump clears it, else fought: it would stop the hero and push him back.
          const bool wanted = wantedKill(e->EnemyId.value_or(0));
          const bool tough = *e->Hp > h->attackValue() && !wanted;
          if (jumpEnemies || tough) addBody(*e, game::CollisionType::kCollisionTypeEnemyBody);
          if (wanted) track(*e, c);
        }
      } else if (auto* t = dynamic_cast<game::BasicPitfalls*>(n)) {
        addTrap(*t);
      } else if (auto* coin = dynamic_cast<game::CoinTools*>(n)) {
        if (!coin->IsPhyCatch && c.x > hero_.x - 60 && c.x < hero_.x + kHorizon * 14) coins_.push_back(c);
        return;
      }
      addShots(*n, 2);
    };
    for (const auto& handle : run->streamer->CreatedMapToolsUnits) element(handle.get());
    for (const auto& c : g->children())
      if (dynamic_cast<game::EnemyRoles*>(c.get())) element(c.get());
    if (eng::Node* bosses = fight_.BossRes.get()) addShots(*bosses, 3);
    addBossShots(*h);
    bossVulnerable_ = false;
    if (game::EnemyBossRoles* boss = fight_.BossRoles.get())
      if (boss->parent() && boss->isVisible()) {
        boss_ = inPlay(*boss->parent(), boss->position());
        // The boss's body, 350 wide, in the run's frame (its layer may be scaled).
        const eng::Vec2 edge = inPlay(*boss->parent(), {boss->position().x + 175, boss->position().y});
        bossHalfW_ = std::abs(edge.x - boss_->x);
        bossVulnerable_ = boss->canAttack && boss->Hp > 0;
      }
    seen_.swap(seenNow_);
    seenNow_.clear();
    tracks_.swap(tracksNow_);
    tracksNow_.clear();
  }

  // A wanted enemy's motion: its last three places give a speed and an acceleration, which
  // carry a hop (a parabola) exactly; kept in the ground's frame.
  void track(const eng::Node& e, eng::Vec2 c) {
    const eng::Vec2 r{c.x - groundX_, c.y};
    std::vector<eng::Vec2> seen;
    if (auto it = tracks_.find(&e); it != tracks_.end()) seen = it->second;
    seen.push_back(r);
    if (seen.size() > 3) seen.erase(seen.begin());
    tracksNow_[&e] = seen;
    Target t{c, {0, 0}, {0, 0}};
    if (seen.size() >= 2)
      t.v = {seen[seen.size() - 1].x - seen[seen.size() - 2].x, seen[seen.size() - 1].y - seen[seen.size() - 2].y};
    if (seen.size() == 3) t.a = {seen[2].x - 2 * seen[1].x + seen[0].x, seen[2].y - 2 * seen[1].y + seen[0].y};
    targets_.push_back(t);
  }

  // Whether a goal of the stage still asks for kills of this enemy kind.
  bool wantedKill(int enemyId) const {
    const game::FightLogic* rules = fight_.logic();
    if (!rules) return false;
    for (const game::GoalEntry& g : rules->GameWinInfo) {
      if (g.type != static_cast<int>(game::GoalType::Kill) || static_cast<int>(g.arg) != enemyId) continue;
      const auto it = rules->KillEnemyIdInfos.find(enemyId);
      if ((it == rules->KillEnemyIdInfos.end() ? 0 : it->second) < g.target) return true;
    }
    return false;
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
    // Beyond the laid ground nothing is known yet: take it as the last piece's level. The finish
    // stretch is no listed piece: once it is laid, the ground goes on at the level it had.
    if (x - kHalfW > laidRight_) return std::min(y, pieces_.empty() ? lastTop_ : pieces_.back().top);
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
    if (hazardsOff_) return false;
    for (const Box& b : hazards_) {
      if (b.path) {
        const eng::Vec2 n = b.path->at(b.path->age + k);
        const double nx = n.x + speed_ * k;
        if (x + kHalfW > b.left + nx && x - kHalfW < b.right + nx && y + kHalfH > b.bottom + n.y &&
            y - kHalfH < b.top + n.y)
          return true;
        continue;
      }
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
      if (dynamic_cast<const game::BossFireBullets*>(c.get())) continue;  // on their flight path
      if (dynamic_cast<const game::BasicBullets*>(c.get()) && !dynamic_cast<const game::PlayerBullet*>(c.get()))
        addTrap(*c);
      else if (depth > 0)
        addShots(*c, depth - 1);
    }
  }

  // The boss's shots on the camera layer, hidden ones too: an aimed shot is fired towards where
  // the hero stands and flies its fixed path, so its whole flight is known from its first frame.
  void addBossShots(const game::PlayerRoles& h) {
    std::map<const eng::Node*, ShotSeen> now;
    eng::Node* camera = fight_.mapMainRes.get();
    if (!camera) return;
    const eng::Vec2 heroInCamera = camera->convertToNodeSpace(h.parent()->convertToWorldSpace(h.position()));
    for (const auto& c : camera->children()) {
      auto* shot = dynamic_cast<game::BossFireBullets*>(c.get());
      if (!shot || !shot->parent()) continue;
      ShotSeen s;
      if (auto it = shots_.find(shot); it != shots_.end()) {
        s = it->second;
      } else {
        s = ShotSeen{shot->position(), game::aimShot(shot->position(), heroInCamera).end, frame_ - 1};
      }
      now[shot] = s;
      const size_t before = hazards_.size();
      if (shot->kind() == kBlastKind) {  // it stays where it is; whatever damage shape it has
        addDamageShapes(*shot, {speed_, 0}, 1);
        continue;
      }
      const eng::Vec2 node = inPlay(*camera, shot->position());
      addDamageShapes(*shot, {0, 0}, 1);
      if (hazards_.size() == before)  // no shape yet: the circle the shots carry
        hazards_.push_back(Box{node.x - 70, node.x - 40, node.y - 120, node.y - 90, {0, 0}});
      for (size_t i = before; i < hazards_.size(); ++i) {
        Box& b = hazards_[i];
        b.left -= node.x + kShotMargin, b.right -= node.x - kShotMargin;
        b.bottom -= node.y + kShotMargin, b.top -= node.y - kShotMargin;
        // The path in the run's frame: the camera layer's start and end carried over.
        b.path = ShotPath{inPlay(*camera, s.start), inPlay(*camera, s.end), frame_ - s.firstFrame};
      }
    }
    shots_.swap(now);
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

  // Jump or not; none when no plan within the horizon is safe. `last`: the last resort, which
  // presses at the latest moment when nothing lands.
  std::optional<Press> jumpDecision(bool grounded, bool onGround, int slack, bool last) const {
    game::PlayerRoles* h = fight_.hero();
    if (grounded) {
      const std::optional<int> danger = runDanger(onGround);
      if (!danger) return Press::None;
      // Wait while a takeoff more than `slack` frames later still lands safely.
      for (int t = slack + 1; t < *danger; ++t)
        if (safeTakeoff(t, onGround)) return Press::None;
      if (safeTakeoff(0, onGround)) return Press::Jump;
      if (!last) return std::nullopt;
      return *danger <= 2 ? Press::Jump : Press::None;  // nothing lands: try anyway
    }
    const std::string& state = h->getState();
    if (fight_.JumpDelay >= 1 && fight_.JumpDelay < h->JumpNumMax &&
        (state == game::RoleState::jump || state == game::RoleState::down)) {
      const Flight f = now();
      if (!lostAt(hero_.x, f, false, Plan{})) return Press::None;
      for (int t = slack / 2 + 1; t < 45; ++t)
        if (!lostAt(hero_.x, f, false, Plan{std::nullopt, t})) return Press::None;
      if (!lostAt(hero_.x, f, false, Plan{std::nullopt, 0})) return Press::Jump;
      if (!last) return std::nullopt;
      // Nothing found: press before he falls past the surface he left.
      const double vy = h->physicsBody() ? h->physicsBody()->velocity().y : 0;
      return vy < 0 && hero_.y < lastGroundY_ + 10 ? Press::Jump : Press::None;
    }
    return Press::None;
  }

  // The hero's places frame by frame under a plan, on the ground as it lies (no hazards).
  std::vector<eng::Vec2> pathOf(Plan plan, int frames) const {
    std::vector<eng::Vec2> out;
    double x = hero_.x;
    Flight f = now();
    bool grounded = true;
    for (int k = 0; k < frames; ++k) {
      if (plan.jumpAt && k == *plan.jumpAt) f = Flight{f.y, 210, true, -25}, grounded = false;
      if (plan.airAt && k == *plan.airAt) f = Flight{f.y, -10, false, -100};
      if (plan.airAt && k == *plan.airAt + 2) f = Flight{f.y, 195, true, -100};
      x += speed_;
      if (grounded) {
        const std::optional<double> g = supportBelow(x, f.y);
        if (g && *g > f.y - 6)
          f.y = *g;
        else
          grounded = false, f = Flight{f.y, 0, false, -25};
      }
      if (!grounded) {
        const double before = f.y;
        physicsFrame(f);
        if (f.vy < 0)
          if (const std::optional<double> g = supportBelow(x, before, o_.landMargin); g && f.y <= *g)
            f.y = *g, grounded = true;
      }
      out.push_back({x, f.y});
    }
    return out;
  }
  // Coins a plan's path passes within the catch distance of.
  int coinsOn(Plan plan) const {
    static constexpr double kCatch = 85;
    const std::vector<eng::Vec2> path = pathOf(plan, kHorizon);
    int n = 0;
    for (const eng::Vec2& c : coins_)
      for (const eng::Vec2& p : path)
        if (std::hypot(c.x - p.x, c.y - p.y) < kCatch) {
          ++n;
          break;
        }
    return n;
  }
  // A jump for coins where running on is safe: taken now when it is safe, catches at least two
  // more coins than running on, and no takeoff a little later catches more.
  bool coinJump(bool onGround) {
    if (coins_.empty() || runDanger(onGround)) return false;
    const int stay = coinsOn(Plan{});
    auto best = [&](int delay, std::optional<int>* airAt) {
      int most = -1;
      for (int air = -1; air < 32; air += air < 0 ? 5 : 3) {
        const Plan plan{delay, air < 0 ? std::nullopt : std::optional<int>(delay + air)};
        const int n = coinsOn(plan);
        if (n > most && !lostAt(hero_.x, now(), onGround, plan)) most = n, *airAt = plan.airAt;
      }
      return most;
    };
    std::optional<int> air, later;
    const int nowBest = best(0, &air);
    if (nowBest < stay + 2) return false;
    for (int d : {3, 6, 10})
      if (best(d, &later) > nowBest) return false;
    if (air) script_[frame_ + *air] = Press::Jump;
    return true;
  }

  // Whether a wanted enemy's body meets the hitbox of a blow struck now.
  bool wantedInReach() const {
    for (const Target& t : targets_)
      for (int m = 1; m < 4; ++m) {
        const eng::Vec2 e = t.in(m);
        if (std::abs(e.x - (hero_.x + speed_ * m)) < kStrikeReachX &&
            std::abs(e.y - (hero_.y - kHitboxDown)) < kStrikeReachY)
          return true;
      }
    return false;
  }

  // A leap at a wanted enemy in the air (one that hops over a running hero): a jump now, maybe
  // an air jump, and a blow in the air when the hitbox will meet the enemy. Books the later
  // presses and answers whether to jump now.
  bool planStrike(bool onGround) {
    if (targets_.empty() || runDanger(onGround)) return false;
    static constexpr double kAhead = 30;
    static constexpr int kFrames = 40;
    for (const Target& t : targets_) {
      const double dx = t.at.x - hero_.x;
      if (dx < 40 || dx > 420 || t.at.y < hero_.y + 60) continue;
      for (int air = -1; air < 30; air += air < 0 ? 5 : 2) {
        Plan plan{.jumpAt = 0, .airAt = {}};
        if (air >= 0) plan.airAt = air;
        if (lostAt(hero_.x, now(), true, plan)) continue;
        const std::vector<eng::Vec2> path = pathOf(plan, kFrames);
        for (int j = 3; j + 1 < kFrames; ++j) {
          if (air >= 0 && j >= air && j <= air + 3) continue;
          const eng::Vec2 hero = path[static_cast<size_t>(j + 1)];
          bool meets = false;
          for (int m = 0; m < 5 && !meets; ++m) {
            const eng::Vec2 e = t.in(j + 1 + m);
            // Met while still ahead, so that, stopped by the blow, it falls in front of the hero.
            meets = e.x - (hero.x + speed_ * m) > kAhead && e.x - (hero.x + speed_ * m) < kStrikeReachX &&
                    std::abs(e.y - (hero.y - kHitboxDown)) < kStrikeReachY;
          }
          if (!meets) continue;
          if (air >= 0) script_[frame_ + air] = Press::Jump;
          script_[frame_ + j] = Press::Attack;
          return true;
        }
      }
    }
    return false;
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
    // A plan that dodges every hazard first; when none does, one that only stays on the ground,
    // since a hit costs health and a fall the run.
    std::optional<Press> jump = jumpDecision(grounded, onGround, slack, false);
    if (!jump) {
      hazardsOff_ = true;
      jump = jumpDecision(grounded, onGround, slack, true);
      hazardsOff_ = false;
    }
    if (jump == Press::Jump) {
      script_.clear();
      return Press::Jump;
    }
    // A strike under way.
    if (!script_.empty() && script_.begin()->first <= frame_) {
      const Press p = script_.begin()->second;
      script_.erase(script_.begin());
      // A booked air jump only while in the air, and only while it still lands safely.
      if (p == Press::Jump && (grounded || lostAt(hero_.x, now(), false, Plan{std::nullopt, 0}))) {
        script_.clear();
        return Press::None;
      }
      return p;
    }
    if (!script_.empty()) return Press::None;
    // A wanted enemy within the hitbox's reach while in the air: a blow there too.
    if (o_.attack && !onGround && h->isCanFight() == true && attackCooldown_ <= 0 && wantedInReach()) {
      attackCooldown_ = 8;
      return Press::Attack;
    }
    if (o_.attack && onGround && jump == Press::None && h->isCanFight() == true && planStrike(onGround))
      return Press::Jump;
    if (o_.coins && onGround && jump == Press::None && coinJump(onGround)) return Press::Jump;
    if (onGround) lastGroundY_ = hero_.y, lastGroundX_ = heroMapX();
    if (o_.attack && onGround && h->isCanFight() == true && attackCooldown_ <= 0) {
      // The boss is hurt only while it charges; its body must be within the hitbox's reach.
      if (boss_ && bossVulnerable_ && boss_->x - bossHalfW_ - hero_.x < 220 && boss_->x + bossHalfW_ - hero_.x > -60) {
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
  double lastTop_ = 0;  // the surface of the last piece seen
  std::vector<Box> hazards_;
  std::vector<eng::Vec2> enemies_;
  std::optional<eng::Vec2> boss_;
  double bossHalfW_ = 175;
  bool bossVulnerable_ = false;
  std::map<const eng::Node*, ShotSeen> shots_;
  std::map<const eng::Node*, std::vector<eng::Vec2>> tracks_, tracksNow_;
  std::vector<Target> targets_;
  std::vector<eng::Vec2> coins_;  // coins ahead, not yet caught
  double groundX_ = 0;
  // Presses planned for later frames (a strike: the air jump and the blow), by frame.
  std::map<int, Press> script_;
  int frame_ = 0;
  bool hazardsOff_ = false;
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

// Presses through the run's touch controls, as a player's finger: down and up on the half of the
// screen that jumps or attacks in the run's control scheme, clear of its buttons.
inline std::function<void(bool jump)> touchPresses(Driver& d, game::FightLayer& fight) {
  return [&d, &fight](bool jump) {
    const game::Controls* controls = fight.state().controls.get();
    const game::ControlSide wanted = jump ? game::ControlSide::Jump : game::ControlSide::Fight;
    const double x = !controls || controls->sideAt(320) == wanted ? 320 : 960;
    d.press({x, 330});
    d.release({x, 330});
  };
}

}  // namespace test
