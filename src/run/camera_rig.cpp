#include "run/camera_rig.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/platform/random.h"

namespace game {

CameraRig::CameraRig(eng::Node& timers, CameraNode& camera, EntityHost& host, eng::Random& random)
    : timers_(timers.handle()), camera_(camera.handle<CameraNode>()), host_(host), random_(random) {}

double CameraRig::stepUp(double d) {
  if (d < 30) return 5;
  if (d < 50) return 10;
  if (d < 70) return 15;
  if (d < 90) return 20;
  if (d < 110) return 25;
  return 30;
}

double CameraRig::stepDown(double d) {
  if (d < 50) return 5;
  if (d < 70) return 10;
  if (d < 90) return 15;
  if (d < 110) return 20;
  if (d < 130) return 25;
  if (d < 160) return 30;
  return 40;
}

namespace {

// The camera's y after one step towards keeping `y` inside [low, high]; nothing when inside.
std::optional<double> bandStep(double cameraY, double y, double low, double high) {
  if (y < low) return cameraY + CameraRig::stepUp(low - y);
  if (y > high) return cameraY - CameraRig::stepDown(y - high);
  return std::nullopt;
}

}  // namespace

std::optional<eng::Vec2> CameraRig::followTarget(const FollowHero& hero) const {
  CameraNode* cam = camera_.get();
  if (!cam) return std::nullopt;
  const eng::Vec2 at = cam->position();
  const double y = hero.screen.y;
  if (host_.Carmer_Default.Carmer_Follow) {
    eng::Vec2 to{0, at.y};
    if (hero.state == "catch") {
      if (y > 365) to.y -= 5;
      if (y < 355) to.y += 5;
      return to;
    }
    std::optional<double> moved;
    if (hero.state != "fly") {
      moved = bandStep(at.y, y, kHome.y - 30, kHome.y + 200);
    } else if (hero.dashing) {
      moved = bandStep(at.y, y, 300, 400);
    }
    if (!moved) return std::nullopt;
    to.y = *moved;
    return to;
  }
  if (host_.Carmer_Main.Carmer_Follow) {
    eng::Vec2 to = at;
    std::optional<double> moved;
    if (hero.cameraFollow && !hero.flyToPlant) {
      moved = bandStep(at.y, y, kHome.y + 250, kHome.y + 350);
    } else if (hero.dashing) {
      moved = bandStep(at.y, y, 300, 400);
    }
    if (moved) to.y = *moved;
    to.x = -(hero.x - kHome.x);
    return to;
  }
  return std::nullopt;
}

void CameraRig::follow(const std::optional<FollowHero>& hero) {
  if (!hero) return;
  CameraNode* cam = camera_.get();
  if (!cam) return;
  auto to = followTarget(*hero);
  if (!to) return;
  if (host_.Carmer_Main.Carmer_Follow && hero->cameraFollow && !hero->flyToPlant) {
    // A spring's flight: the camera goes along with this frame's step of the flight, so that the
    // hero stays at his place once it has carried him, and takes up any other move of his (the
    // spring pulling him into its launch point) a little at a time. The picture then pans
    // through the throw as smoothly as in the flight, and the hand-back on landing finds the
    // hero where the camera holds him.
    const double x = cam->position().x;
    to->x = x - hero->flightStep + std::clamp(to->x - x, -kTakeUpStep, kTakeUpStep);
  }
  cam->setPosition(*to);
}

void CameraRig::InitCarmer() {
  if (!host_.Carmer_Default.Carmer_Follow) host_.Carmer_Default.Carmer_Follow = true;
}

void CameraRig::StartCarmer(CameraMarker& marker) {
  host_.Carmer_Default.Carmer_Follow = false;
  marker.Carmer_Follow = true;
}

bool CameraRig::StopCarmer(CameraMarker& marker) {
  marker.Carmer_Follow = false;
  if (host_.Carmer_Default.Carmer_Follow) return false;
  host_.Carmer_Default.Carmer_Follow = true;
  return true;
}

double CameraRig::fgRangeRand(double a, double b) {
  return a + (b - a) * static_cast<double>(random_.range(1, 100)) / 100.0;
}

void CameraRig::everyFrame(int count, std::function<void(int)> step) {
  eng::Node* node = timers_.get();
  if (!node || count <= 0) return;
  auto done = std::make_shared<int>(0);
  auto id = std::make_shared<eng::TimerId>(0);
  eng::Handle<eng::Node> timers = timers_;
  *id = node->schedule(
      [done, id, count, step = std::move(step), timers](double) {
        if (*done >= count) return;
        step((*done)++);
        if (*done >= count)
          if (eng::Node* n = timers.get()) n->unschedule(*id);
      },
      0);
}

void CameraRig::CarmerShake(int steps) {
  // The offsets are drawn when the shake starts: n steps fading from 2n px, then back to rest.
  std::vector<eng::Vec2> offsets;
  for (int i = steps; i >= 1; --i) offsets.push_back({fgRangeRand(-2, 2) * i, fgRangeRand(-2, 2) * i});
  offsets.push_back({0, 0});
  eng::Handle<CameraNode> cam = camera_;
  everyFrame(static_cast<int>(offsets.size()), [cam, offsets](int i) {
    if (CameraNode* c = cam.get()) c->setViewOffset(offsets[static_cast<size_t>(i)]);
  });
}

void CameraRig::CarmerScale(std::optional<int> kind) {
  const int tp = kind.value_or(1);
  if (IsCarmerScale && tp == CarmerScaleTp) return;
  IsCarmerScale = true;
  CarmerScaleTp = tp;
  const int run = ++zoomRun_;
  eng::Handle<CameraNode> cam = camera_;
  // Either kind shows the widest view on its way (a zoom back without a zoom out jumps there), so
  // the streaming reaches that far until the zoom back has ended.
  if (CameraNode* c = cam.get()) c->setViewScaleHeading(kZoomOut);
  // 26 steps of a hundredth between 1 and 0.75, one a frame.
  everyFrame(26, [this, cam, tp, run](int i) {
    if (run != zoomRun_) return;
    CameraNode* c = cam.get();
    if (!c) return;
    if (tp == 1) {
      c->setViewScale(1.0 - 0.01 * i);
    } else {
      c->setViewScale(kZoomOut + 0.01 * i);
      if (i == 25) {
        c->setViewScale(1);
        c->setViewScaleHeading(1);
        IsCarmerScale = false;
      }
    }
  });
}

}  // namespace game
