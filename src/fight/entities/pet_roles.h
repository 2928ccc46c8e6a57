#pragma once
// The pet of a run: pure decoration. It follows the hero 120 px behind and 30 px below where he
// was eight frames ago, bobbing up and down, and touches nothing in the physics world. A pet
// follows the hero it was made for only: once that hero is gone it stays where it is.
//
// Made with `BasicRoles::create<PetDragonRoles>(row)` (or another kind), then `playerObj` set
// before it enters the scene.

#include <deque>
#include <memory>
#include <optional>

#include "engine/scene/handle.h"
#include "fight/entities/basic_roles.h"

namespace game {

// The pet actor: the delay line and the bob; the kinds below differ only in their rows.
class PetRoles : public BasicRoles {
 public:
  static constexpr size_t kDelayFrames = 8;

  // Gives the row's `offset` its default (0, 20).
  static ActorRow prepareRow(ActorRow row);

  void onEnter() override;
  void onExit() override;
  // One step of the delay line.
  void onFrame();
  // Kind 1 starts one more bob loop on `ActNode`; other kinds do nothing.
  void runType(int kind = 1);
  // The hero it follows was moved by `by` together with the world around him (the camera given
  // back after a flight): the pet and the places it will still be shown at move with him.
  void moveWithHero(eng::Vec2 by);

  eng::Handle<eng::Node> ActNode;  // its position is the bob offset
  std::deque<eng::Vec2> RunPos;    // where the pet will be shown, oldest first
  eng::Handle<eng::Node> playerObj;

 protected:
  void onBuilt() override;

 private:
  // The hero's position in this pet's parent, or nothing once he is gone.
  std::optional<eng::Vec2> heroHere() const;
  bool following_ = false;
};

class PetDragonRoles : public PetRoles {};
class Pet2Roles : public PetRoles {};
class Pet3Roles : public PetRoles {};
class Pet4Roles : public PetRoles {};
// Built by no factory.
class PetDogRoles : public PetRoles {};

// The pet of number 1 to 4 from its actor row, following `hero`; nothing for another number.
std::shared_ptr<PetRoles> createPetByNumber(int number, eng::Handle<eng::Node> hero);

}  // namespace game
