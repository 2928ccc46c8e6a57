#pragma once
// The short visual cues of a run, asked for by code: the coin sparkle, the pick-up flash, the dust
// of a landing and of a jump, the boss warning banner, the coin-combo praise, the chest key flying
// into its HUD slot, the hurt vignette and the power warning on the power bar. The fight screen
// owns one and forwards its PlayCartoonByType here; every cue is a short-lived node removed by its
// own timed steps.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace game {

class EntityHost;

// The cue codes; the numbers are those the rules and the entities send.
enum class CartoonType {
  CoinSparkle = 0,
  PickUpFlash = 1,
  LandingDust = 2,
  JumpDust = 3,
  BossWarning = 4,
  DarkFlash = 5,  // no caller: shows nothing
  IconPop = 6,    // no caller: shows nothing
  EndlessDeath = 7,
  CoinComboPraise = 8,
  KillCombo = 9,
  TreasureBag = 10,
  ChestKey = 11,
  KillComboReset = 12,
  HurtVignette = 13,
  PowerWarning = 14,
};

// The nodes the cues draw on beyond the host's layers.
struct RunEffectNodes {
  // The current hero, or nothing between a death and the next hero; without it, the host's
  // playerInfo.
  std::function<eng::Node*()> hero;
  eng::Handle<eng::Node> hudRoot;  // the flying key, at z 101
  // The fight screen itself, for the boss warning above all of its layers; without it, the
  // host's own node.
  eng::Handle<eng::Node> screen;
  // The key pictures of the three HUD key slots, slot 1 first: the key flies to one and shows it.
  std::array<eng::Handle<eng::Node>, 3> chestKeys;
};

// What the chest-key cue reads of the rules model and arms there.
struct ChestKeyRules {
  std::function<int()> GetChestsMaps;  // keys held, already raised for the key being caught
  std::function<bool()> isOpenChests;  // the treasure mode is armed
  std::function<void()> armTreasure;   // keys back to 0 and the treasure mode armed
};

class RunEffects {
 public:
  // `host` gives the layers (ground, side map, camera, effects, power bar), the hero and whether
  // the run is over; the screen of `nodes` (else the host's own node) takes the boss warning.
  RunEffects(EntityHost& host, RunEffectNodes nodes, ChestKeyRules keys);

  // Codes whose subject is a node (0, 2, 3, 10, 11) or none. `point` is in the receiving layer's
  // coordinates and used when no node is given; (0, 0) when absent.
  void PlayCartoonByType(int code, eng::Node* object = nullptr, std::optional<eng::Vec2> point = std::nullopt);
  // Codes whose subject is a number (4 the boss number, 8 the combo count, 9, 12).
  void PlayCartoonByType(int code, int number);

  // A new run on the same screen: the power warning is forgotten.
  void reset();

  // The boss title picture for a boss number (above 100000 counts from 100000).
  static std::string bossTitlePicture(int boss);
  // The praise plate for a coin-combo count.
  static std::string praisePlate(int count);

  // The power warning showing now, or nothing.
  eng::Handle<eng::Node> MpViewWarnPic;

 private:
  eng::Node* hero() const;
  bool canShow() const;
  // The layer that takes the sparkle: the side map's ground while a side map runs, else the ground.
  eng::Node* sparkleLayer() const;
  void playOnce(const char* animation, eng::Node* layer, eng::Node* object, eng::Vec2 offset, eng::Vec2 point);
  void coinSparkle(eng::Node* object, eng::Vec2 point);
  void pickUpFlash();
  void bossWarning(int boss);
  void comboPraise(int count);
  void chestKey(eng::Node* key);
  void hurtVignette();
  void powerWarning();

  EntityHost& host_;
  RunEffectNodes nodes_;
  ChestKeyRules keys_;
};

}  // namespace game
