/*
 * Plays one hero's armature through a timed show, then swaps it for the form whose actor row is
 * 100 higher. onEnter starts the show once, show builds an armature and delays its first attack,
 * and from then on each Complete movement event leads onMovement to the next attack or back to the
 * run. Looks and effects come from the actor table, and a missing row or optional field leaves out
 * that part only. The delayed steps share shown_, row_ and step_ and read them when they fire.
 */
#include "screens/heroes/hero_preview.h"

#include <variant>

#include "engine/action/perform_with_delay.h"
#include "fight/entities/actor_tables.h"
#include "ui/animation_manager.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

const ActorRow* actorRow(int row) {
  const ActorTable& table = PlayerRoles_AmtInfo();
  auto it = table.find(row);
  return it == table.end() ? nullptr : &it->second;
}

// Attack step n (from 1) of a row; a list shorter than n gives its first entry.
std::string attackMovement(const ActorRow& row, int n) {
  if (!row.attackAmtName) return {};
  if (auto* one = std::get_if<std::string>(&*row.attackAmtName)) return *one;
  const auto& list = std::get<std::vector<std::string>>(*row.attackAmtName);
  if (list.empty()) return {};
  // With two entries, n = 2 gives list[1] and n = 3 goes back to list[0]. n has to be 1 or more,
  // because n - 1 is the index.
  return static_cast<size_t>(n) <= list.size() ? list[size_t(n - 1)] : list.front();
}

// Null means the row has no hit effect. Otherwise the step is picked as in attackMovement, so
// attacks and effects fall back separately when their lists differ in length.
const AttackEffect* attackEffect(const ActorRow& row, int n) {
  if (!row.FightEfInfo || row.FightEfInfo->steps.empty()) return nullptr;
  const auto& steps = row.FightEfInfo->steps;
  return static_cast<size_t>(n) <= steps.size() ? &steps[size_t(n - 1)] : &steps.front();
}

// Added to an effect's own position inside the armature: a pos of {20, 30} plays at {30, 100}.
constexpr eng::Vec2 kHitOffset{10, 70};
// Where the switch effect plays, from the hero's spot.
constexpr eng::Vec2 kSwitchOffset{0, 20};

}  // namespace

const std::vector<std::string>& heroArmatureFiles(int64_t hero) {
  static const std::vector<std::vector<std::string>> files = {
      {"Animation/Player/pangzi"},
      {"Animation/Player/xiaoQ", "Animation/Player/bzxiaoq"},
      {"Animation/Player/xiaomao", "Animation/Player/bzxiaomao"},
      {"Animation/Player/xiaoge", "Animation/Player/bzxiaoge"},
      {"Animation/Player/nu", "Animation/Player/bznu"},
  };
  // A hero outside 1 to 5 gets the first hero's list, the same fallback as in the constructor.
  return files[size_t(hero >= 1 && hero <= 5 ? hero - 1 : 0)];
}

HeroPreview::HeroPreview(int64_t hero) : hero_(hero >= 1 && hero <= 5 ? hero : 1) {
  // Loaded before any call of show, which creates its armatures from these files.
  for (const std::string& file : heroArmatureFiles(hero_)) LoadArmatureFileInfo(file);
}

void HeroPreview::onEnter() {
  eng::Node::onEnter();
  // Entering the scene again must not start a second show with its own switch timer.
  if (started_) return;
  started_ = true;
  show(static_cast<int>(hero_));
  // The switch belongs to the first form only.
  eng::performWithDelay(this, kSwitch, [this] {
    if (auto* effects = AnimationManager::current()) {
      // Hero 3 plays PlayerAtkEf103_0 and then shows row 103. Without a manager the flash is left
      // out and the form still changes.
      auto flash = effects->playAnimationOnce("PlayerAtkEf10" + std::to_string(hero_) + "_0");
      flash->setPosition(kSwitchOffset);
      addChild(flash, 10);
    }
    show(static_cast<int>(hero_) + kBerserkRow);
  });
}

void HeroPreview::show(int row) {
  if (auto* old = shown_.get()) old->removeFromParent();
  row_ = row;
  const ActorRow* actor = actorRow(row);
  auto arm = eng::Armature::create(actor ? actor->amtConfigName : std::string());
  eng::Handle<HeroPreview> self = handle<HeroPreview>();
  // The callback holds a handle, so an event that arrives after the preview is gone does nothing.
  arm->setMovementEventCallback([self](eng::Armature&, eng::MovementEvent event, const std::string&) {
    if (auto* p = self.get()) p->onMovement(event);
  });
  // The run's own scale of the form, enlarged for the showcase.
  arm->setScale((actor && actor->Scale ? *actor->Scale : 1) * kShowScale);
  addChild(arm, 1);
  shown_ = arm;
  if (actor && actor->runAmtName) arm->play(*actor->runAmtName);
  eng::Handle<eng::Armature> mine = arm;
  // Counted from this call: the first form attacks 2 s after entering, the second at 4 + 2 = 6 s.
  eng::performWithDelay(this, kFirstAttack, [this, mine] {
    // A form that has gone since does not start its attacks.
    if (mine.get() != shown_.get()) return;
    step_ = 1;
    attack(1);
  });
}

void HeroPreview::attack(int n) {
  const ActorRow* actor = actorRow(row_);
  auto* arm = shown_.get();
  if (!actor || !arm) return;
  arm->play(attackMovement(*actor, n));
  const AttackEffect* hit = attackEffect(*actor, n);
  if (!hit) return;
  const AttackEffect effect = *hit;
  eng::performWithDelay(this, effect.times, [this, effect] {
    auto* on = shown_.get();
    auto* effects = AnimationManager::current();
    if (!on || !effects) return;
    auto node = effects->playAnimationOnce(effect.name);
    node->setPosition(effect.pos + kHitOffset);
    on->addChild(node, 10);
  });
}

void HeroPreview::onMovement(eng::MovementEvent event) {
  if (event != eng::MovementEvent::Complete) return;
  // The end of attack 1 starts attack 2 and the end of attack 2 starts attack 3. At step 3 the run
  // is played instead, and step_ stays 3, so later Complete events only play the run again.
  if (step_ == 1 || step_ == 2) {
    ++step_;
    attack(step_);
    return;
  }
  const ActorRow* actor = actorRow(row_);
  if (auto* arm = shown_.get(); arm && actor && actor->runAmtName) arm->play(*actor->runAmtName);
}

}  // namespace game
