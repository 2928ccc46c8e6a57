#pragma once
// The thirteen kinds of common enemy. Kinds that differ only in their numbers (hovering, sensor
// size, which projectile and when) are rows of one table over EnemyRoles; the kinds with
// behaviour of their own (pacing, hopping, the coffin, the lone coffin) are classes.

#include <memory>
#include <optional>

#include "engine/scene/handle.h"
#include "fight/entities/enemy_roles.h"

namespace eng {
class Armature;
}

namespace game {

// The enemy of the id: kinds 1 to 13 as their table row or class says, any other id the plain
// EnemyRoles. `noPace` keeps kind 5 from pacing (the editor passes true). The caller places the
// enemy, adds it to a parent, and sets `EnemyId` and `_delegate`.
std::shared_ptr<EnemyRoles> createEnemyOfKind(int id, EnemyParams params, bool noPace = false);

// Kind 5: paces 75 px to each side of its place until the hero comes.
class Enemy_Kouzh : public EnemyRoles {
 public:
  Enemy_Kouzh(EnemyParams params, bool noPace);
  void catchPlayer(PlayerRoles& hero) override;
  void doMove();

 protected:
  void onEnemyBuilt() override;

 private:
  bool noPace_;
};

// Kind 7: once triggered, hops every 1.5 s wearing a damage box; its kill can be perfect.
class Enemy_Zelw : public EnemyRoles {
 public:
  explicit Enemy_Zelw(EnemyParams params);
  void catchPlayer(PlayerRoles& hero) override;
  void doAttack() override;
  void doJump();
};

// Kind 12: stands in its coffin, which plays its opening on the trigger and on every hit; its kill
// can be perfect and drops and heals nothing.
class Enemy_Zongz : public EnemyRoles {
 public:
  explicit Enemy_Zongz(EnemyParams params);
  void catchPlayer(PlayerRoles& hero) override;
  void ToHit(const HitArgs& args) override;
  eng::Armature* coffin() const { return GuancaiAct.get(); }

 protected:
  void onEnemyBuilt() override;
  HitStyle hitStyle() const override;

 private:
  eng::Handle<eng::Armature> GuancaiAct;
};

// Kind 13: a coffin with one hit point that drops its items as it dies.
class Enemy_Guancai : public EnemyRoles {
 public:
  explicit Enemy_Guancai(EnemyParams params);
  void catchPlayer(PlayerRoles& hero) override;
  void ToHit(const HitArgs& args) override;
  void attack() override;
  void doAttack() override {}
  void dead(std::optional<bool> noFade = std::nullopt) override;
  void onFrame(double dt) override;

 protected:
  void onEnemyBuilt() override;
  HitStyle hitStyle() const override;
};

}  // namespace game
