#include "engine/action/perform_with_delay.h"
#include "fight/entities/pet_roles.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "stage/tuning.h"

namespace game {

namespace {

constexpr double kLandingGuard = 0.01;  // a landing this soon after a throw keeps the follow camera

}  // namespace

void FightLogic::StarPlayerCamera(std::optional<bool> zoom) {
  if (!_delegate) return;
  PlayerRoles* hero = playerInfo.get();
  if (!hero || hero->IsCarmerFollow) return;
  _delegate->StartCarmer(_delegate->Carmer_Main);
  if (zoom != false) _delegate->CarmerScale(1);
  hero->CanStopCarmer = false;
  hero->IsCarmerFollow = true;
  _delegate->performWithDelay(
      [h = playerInfo] {
        if (PlayerRoles* p = h.get()) p->CanStopCarmer = true;
      },
      kLandingGuard);
  _delegate->stopMapSpeed(_delegate->mapRunRes.get());
}

void FightLogic::StopPlayerCamera(std::optional<bool> immediate, std::optional<bool> shiftByHero,
                                  std::optional<bool> zoom) {
  if (!_delegate) return;
  auto ready = [this](PlayerRoles* hero) {
    return hero && hero->CanStopCarmer && hero->IsCarmerFollow && !_delegate->Carmer_Default.Carmer_Follow;
  };
  if (!ready(playerInfo.get())) return;
  if (immediate) {
    handBackCamera(false, zoom);
    return;
  }
  nextFrame([this, ready, tested = playerInfo, shift = shiftByHero.value_or(false), zoom] {
    PlayerRoles* hero = playerInfo.get();
    if (hero && hero == tested.get()) {
      if (ready(hero)) handBackCamera(shift, zoom);
      return;
    }
    // The followed hero died and was replaced in between: the camera must not stay with the
    // follow marker and the zoom, so it is given back without touching the new hero.
    if (!_delegate->Carmer_Default.Carmer_Follow) handBackCamera(false, zoom);
  });
}

void FightLogic::handBackCamera(bool shiftByHero, std::optional<bool> zoom) {
  EntityHost& host = *_delegate;
  PlayerRoles* hero = playerInfo.get();
  if (hero) hero->IsCarmerFollow = false;
  double x0 = 0;
  if (eng::Node* cam = host.mapMainRes.get()) {
    x0 = cam->position().x;
    cam->setPosition(0, cam->position().y);
  }
  double d = 0;
  if (hero) {
    d = hero->position().x - GuanKaBaseSet::m_PlayerStartPos.x;
    hero->setPosition(GuanKaBaseSet::m_PlayerStartPos.x, hero->position().y);
    // His pet trails where he was: its trail moves with him.
    if (eng::Node* layer = hero->parent())
      for (const auto& child : layer->children())
        if (auto* pet = dynamic_cast<PetRoles*>(child.get()); pet && pet->playerObj.get() == hero)
          pet->moveWithHero({-d, 0});
  }
  if (eng::Node* run = host.mapRunRes.get()) run->setPositionX(run->position().x + (shiftByHero ? -d : x0));
  if (host.MapPlayType == MapPlay::Main) host.reSetMapSpeed();
  if (zoom != false) host.CarmerScale(2);
  host.StopCarmer(host.Carmer_Main);
}

}  // namespace game
