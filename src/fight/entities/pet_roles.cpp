/*
 * Moves the pet along a queue of places behind the hero. Entering the scene fills the queue, then
 * each frame shows the oldest place and stores a new one. The bob runs on an empty child node
 * whose position is added to the shown place, so it is not delayed with the path.
 */
#include "fight/entities/pet_roles.h"

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "fight/entities/actor_tables.h"

namespace game {

namespace {

constexpr eng::Vec2 kStartBehind{-100, -30};
constexpr eng::Vec2 kBehind{-120, -30};
constexpr double kBobHeight = 50;
constexpr double kBobTime = 1;

}  // namespace

ActorRow PetRoles::prepareRow(ActorRow row) {
  if (!row.offset) row.offset = eng::Vec2{0, 20};
  return row;
}

void PetRoles::onBuilt() {
  if (body) {
    body->setGravityEnabled(false);
    body->removeAllShapes();  // the pet meets nothing
  }
  auto bob = eng::Node::create();
  bob->setAnchorPoint({0, 0});
  bob->setPosition(0, 0);
  addChild(bob);
  ActNode = bob;
  RunPos.clear();
}

void PetRoles::onEnter() {
  BasicRoles::onEnter();
  scheduleUpdate([this](double) { onFrame(); });
  following_ = static_cast<bool>(playerObj);
  // Without a hero the two offsets cancel out and the pet starts where it already is.
  const eng::Vec2 start = heroHere().value_or(position() - kStartBehind) + kStartBehind;
  RunPos.assign(kDelayFrames, start);
  runType(1);
}

void PetRoles::onExit() {
  unscheduleUpdate();
  BasicRoles::onExit();
}

std::optional<eng::Vec2> PetRoles::heroHere() const {
  eng::Node* hero = playerObj.get();
  if (!hero) return std::nullopt;
  // Positions compare directly only under one parent; otherwise they go through world space.
  if (!parent() || !hero->parent() || hero->parent() == parent()) return hero->position();
  return parent()->convertToNodeSpace(hero->parent()->convertToWorldSpace(hero->position()));
}

void PetRoles::onFrame() {
  if (!following_) return;
  const auto hero = heroHere();
  if (!hero) {
    // The hero it was made for is gone: a revived hero gets a pet of his own.
    playerObj.reset();
    following_ = false;
    return;
  }
  if (RunPos.empty()) RunPos.assign(kDelayFrames, *hero + kBehind);
  const eng::Vec2 bob = ActNode ? ActNode->position() : eng::Vec2{};
  // One place leaves and one enters, so the length stays 8 and a place stored in frame n is shown
  // in frame n + 8.
  setPosition(RunPos.front() + bob);
  RunPos.pop_front();
  RunPos.push_back(*hero + kBehind);
}

void PetRoles::moveWithHero(eng::Vec2 by) {
  // Shifting only the node would make the pet jump back next frame to a place stored before the
  // move.
  for (eng::Vec2& at : RunPos) at = at + by;
  setPosition(position() + by);
}

void PetRoles::runType(int kind) {
  if (kind != 1) return;
  if (auto* bob = ActNode.get()) {
    // Up 50 in one second and down 50 in the next adds up to zero, so the loop does not drift.
    bob->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kBobTime, {0, kBobHeight}), eng::MoveBy::create(kBobTime, {0, -kBobHeight})})));
  }
}

std::shared_ptr<PetRoles> createPetByNumber(int number, eng::Handle<eng::Node> hero) {
  const ActorTable& rows = PetRoles_AmtInfo();
  auto row = rows.find(number);
  if (row == rows.end()) return nullptr;
  std::shared_ptr<PetRoles> pet;
  switch (number) {
    case 1:
      pet = BasicRoles::create<PetDragonRoles>(row->second);
      break;
    case 2:
      pet = BasicRoles::create<Pet2Roles>(row->second);
      break;
    case 3:
      pet = BasicRoles::create<Pet3Roles>(row->second);
      break;
    case 4:
      pet = BasicRoles::create<Pet4Roles>(row->second);
      break;
    default:
      return nullptr;
  }
  // onEnter reads `playerObj` to decide whether to follow, so it is set before the pet is handed
  // out.
  pet->playerObj = std::move(hero);
  return pet;
}

}  // namespace game
