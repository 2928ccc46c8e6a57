#pragma once
// The player's settings: music, sound effects and the control scheme of a run. Saved under
// "GameSetData"; a switch turned off stays off after a restart.

#include <cstdint>
#include <string_view>

namespace game {

class Progress;

// The settings record.
struct GameSetRecord {
  bool IsMusic = true;
  bool IsSound = true;
  int64_t ControlType = 1;  // 1 attack on the left half, jump on the right; 2 the other way round
  template <class IO>
  void fields(IO& io) {
    io("IsMusic", IsMusic);
    io("IsSound", IsSound);
    io("ControlType", ControlType);
  }
  void check() {
    if (ControlType != 1 && ControlType != 2) ControlType = 1;
  }
};

// The settings model.
class GameSetLogic {
 public:
  static constexpr std::string_view kSaveKey = "GameSetData";

  explicit GameSetLogic(Progress& progress);
  static GameSetLogic& getInstance();
  void flushData();

  bool getIsMusic() const { return data_.IsMusic; }
  void setIsMusic(bool on) { data_.IsMusic = on; }
  bool getIsSound() const { return data_.IsSound; }
  void setIsSound(bool on) { data_.IsSound = on; }
  int64_t getControlType() const { return data_.ControlType; }
  void setControlType(int64_t type) { data_.ControlType = type == 2 ? 2 : 1; }

 private:
  Progress& progress_;
  GameSetRecord data_;
};

}  // namespace game
