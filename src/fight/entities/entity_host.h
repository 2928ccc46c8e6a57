#pragma once
// What an entity of a run may ask of the screen that hosts it (the fight screen, or the stage
// editor's preview). Every operation has a no-op default, so a host implements only what it offers;
// operations join this interface as the entity kinds that call them are written.

namespace game {

class EntityHost {
 public:
  virtual ~EntityHost() = default;
};

}  // namespace game
