// A spring's flight in a real run, frame by frame: the zoomed-out view (also that of a zoom back
// begun without a zoom out) shows ground to its right edge and no coin appears inside it, the
// picture pans smoothly through the throw, and the pet stays behind the hero when the camera is
// given back on landing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fight/entities/map_units.h"
#include "fight/entities/pet_roles.h"
#include "fight/entities/player_roles.h"
#include "run/camera_node.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/run.h"
#include "run/run_fixture.h"

namespace game::run_test {
namespace {

// Where the window of eight pieces falls short of the zoomed-out view for a few frames.
constexpr double kSpringX = 1371;

// Flat ground with a spring as the shipped stages place it, and a row of coins over the flight.
ModuleTable springStage() {
  EditorModule m;
  for (int i = 0; i < 60; ++i) m.ground.push_back(flat());
  m.elements.push_back(ElementRecord{
      .uTp = ElementKind::Machine, .tp = 2, .offset = {kSpringX, 200}, .SpringImpulse = eng::Vec2{170, 250}});
  for (double x = kSpringX + 300; x < kSpringX + 5000; x += 240)
    m.elements.push_back(ElementRecord{.uTp = ElementKind::Coins, .tp = 1, .offset = {x, 560}});
  return ModuleTable{{3, m}};
}

class SpringFlight : public RunTest {
 protected:
  void SetUp() override {
    startRun(springStage(), FightArgs{.selectPoint = 2, .GameType = 1});
    if (HasFatalFailure() || IsSkipped()) return;
    startPlay();
  }

  // What one drawn frame shows, in screen pixels (the camera's zoom and shake applied).
  struct Frame {
    double mapX;       // the map's screen x before the zoom: the picture's pan is its change
    double scale;      // the camera's zoom
    double groundEnd;  // the right end of the laid ground
    double heroX, petX;
    bool follow;                  // the follow camera has the hero
    double nearestWaiting;        // the nearest element not made yet
    std::vector<double> created;  // elements that appeared since the frame before
  };

  double drawn(double playfieldX) {
    CameraNode* cam = fight()->camera();
    return CameraNode::kPivot.x + cam->viewOffset().x + cam->viewScale() * (playfieldX - CameraNode::kPivot.x);
  }

  Frame look(size_t& createdBefore) {
    FightLayer* f = fight();
    MapStreamer& map = *f->state().streamer;
    CameraNode* cam = f->camera();
    Frame fr{.mapX = map.mapScreenX(),
             .scale = cam->viewScale(),
             .groundEnd = -1e9,
             .heroX = 0,
             .petX = 0,
             .follow = !f->Carmer_Default.Carmer_Follow,
             .nearestWaiting = 1e9,
             .created = {}};
    for (const auto& laid : map.mapUnits)
      if (BasicMapUnits* p = laid.mapUnit.get(); p && p->UnitType != FightMapTypeData::Hole)
        fr.groundEnd = std::max(fr.groundEnd, drawn(fr.mapX + p->position().x + p->contentSize().width / 2));
    if (PlayerRoles* h = f->hero()) fr.heroX = drawn(cam->position().x + h->position().x);
    if (PetRoles* pet = f->state().pet.get()) fr.petX = drawn(cam->position().x + pet->position().x);
    for (const ElementRecord& r : map.LoadMapToolsUnits)
      fr.nearestWaiting = std::min(fr.nearestWaiting, drawn(fr.mapX + r.offset.x));
    const size_t made = map.LoadMapToolsUnits.size();
    const size_t now = map.CreatedMapToolsUnits.size();
    for (size_t k = createdBefore - std::min(createdBefore, made); k > 0 && now >= k; --k)
      if (eng::Node* n = map.CreatedMapToolsUnits[now - k].get())
        fr.created.push_back(drawn(fr.mapX + n->position().x));
    createdBefore = made;
    return fr;
  }

  // Plays up to the spring and through its flight until a second after the landing.
  std::vector<Frame> flight() {
    std::vector<Frame> frames;
    size_t waiting = fight()->state().streamer->LoadMapToolsUnits.size();
    const char* shots = std::getenv("SHOT_DIR");
    int afterLanding = -1, thrownAt = -1;
    for (int i = 0; i < 60 * 20 && afterLanding < 60; ++i) {
      d().step();
      frames.push_back(look(waiting));
      const Frame& fr = frames.back();
      if (fr.follow && thrownAt < 0) thrownAt = i;
      if (thrownAt >= 0 && !fr.follow && afterLanding < 0) afterLanding = 0;
      if (afterLanding >= 0) ++afterLanding;
      // Pictures for looking, with SHOT_DIR set: the widest view and the frames after the landing.
      const int t = i - thrownAt;
      if (shots && thrownAt >= 0 && (t == 25 || t == 42 || t == 43 || (afterLanding >= 1 && afterLanding <= 10)))
        d().savePng(std::string(shots) + "/spring-" + std::to_string(i - thrownAt) + ".png");
    }
    EXPECT_GE(thrownAt, 0) << "the spring threw the hero";
    EXPECT_GT(afterLanding, 0) << "the hero landed and the camera came back";
    if (std::getenv("SPRING_LOG"))
      for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& fr = frames[i];
        std::fprintf(stderr, "%4zu pan %6.2f zoom %.2f ground %7.1f hero %7.1f pet %7.1f %s", i,
                     i ? frames[i - 1].mapX - fr.mapX : 0.0, fr.scale, fr.groundEnd, fr.heroX, fr.petX,
                     fr.follow ? "follow" : "");
        for (double x : fr.created) std::fprintf(stderr, " new %.0f", x);
        std::fprintf(stderr, "\n");
      }
    return frames;
  }
};

TEST_F(SpringFlight, TheZoomedOutViewShowsGroundToItsEdgeAndCoinsComeInFromBeyondIt) {
  const std::vector<Frame> frames = flight();
  double widest = 1;
  int created = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& fr = frames[i];
    widest = std::min(widest, fr.scale);
    created += static_cast<int>(fr.created.size());
    EXPECT_GE(fr.groundEnd, 1280) << "frame " << i << " at zoom " << fr.scale;
    // Whatever the view shows has been made: an element made later would pop up inside it.
    EXPECT_GE(fr.nearestWaiting, 1280) << "frame " << i << " at zoom " << fr.scale;
  }
  EXPECT_LE(widest, 0.75 + 1e-9) << "the flight zooms out";
  EXPECT_GT(created, 10);
}

// A zoom back with no zoom out before it (a dash landing gives the camera back so) starts at the
// widest view: from its first frame that view has ground to its edge and nothing appears inside it.
TEST_F(SpringFlight, AZoomBackWithoutAZoomOutShowsGroundToItsEdgeAndNoElementAppearsInIt) {
  MapStreamer& map = *fight()->state().streamer;
  // Run on until the next element waits just beyond the edge of the view at zoom 1.
  for (int i = 0; i < 600; ++i) {
    if (!map.LoadMapToolsUnits.empty() &&
        map.mapScreenX() + map.LoadMapToolsUnits.front().offset.x < MapStreamer::kCreateAreaX + 100)
      break;
    d().step();
  }
  ASSERT_FALSE(map.LoadMapToolsUnits.empty());
  size_t waiting = map.LoadMapToolsUnits.size();
  fight()->CarmerScale(2);
  double widest = 1;
  for (int i = 0; i < 40; ++i) {
    d().step();
    const Frame fr = look(waiting);
    widest = std::min(widest, fr.scale);
    EXPECT_GE(fr.groundEnd, 1280) << "frame " << i << " at zoom " << fr.scale;
    EXPECT_GE(fr.nearestWaiting, 1280) << "frame " << i << " at zoom " << fr.scale;
  }
  EXPECT_LE(widest, 0.75 + 1e-9) << "the zoom back starts at the widest view";
  EXPECT_EQ(fight()->camera()->viewScale(), 1);
  EXPECT_EQ(fight()->camera()->widestScale(), 1) << "once back, the streaming reaches as far as at zoom 1";
}

TEST_F(SpringFlight, ThePetStaysBehindTheHeroWhenTheCameraComesBack) {
  const std::vector<Frame> frames = flight();
  size_t i = 0;
  while (i < frames.size() && !frames[i].follow) ++i;
  for (; i < frames.size(); ++i) {
    const Frame& fr = frames[i];
    EXPECT_LT(fr.petX, fr.heroX) << "frame " << i;
    EXPECT_GT(fr.petX, fr.heroX - 400) << "frame " << i;
  }
}

TEST_F(SpringFlight, ThePicturePansThroughTheThrowAsSmoothlyAsInTheFlight) {
  const std::vector<Frame> frames = flight();
  size_t thrown = 0;
  while (thrown < frames.size() && !frames[thrown].follow) ++thrown;
  size_t landed = thrown;
  while (landed < frames.size() && frames[landed].follow) ++landed;
  ASSERT_GT(thrown, 10u);
  ASSERT_GT(landed, thrown + 45);
  ASSERT_LT(landed + 10, frames.size());
  auto pan = [&](size_t i) { return frames[i - 1].mapX - frames[i].mapX; };
  // The steady flight, once the hero is well on his way.
  const double flying = pan(thrown + 40);
  ASSERT_GT(flying, 5);
  for (size_t i = thrown - 5; i < landed + 10; ++i) {
    EXPECT_LE(pan(i), flying * 1.25) << "frame " << static_cast<int>(i - thrown) << " of the flight";
    EXPECT_LE(std::abs(pan(i) - pan(i - 1)), 4) << "frame " << static_cast<int>(i - thrown) << " of the flight";
  }
}

}  // namespace
}  // namespace game::run_test
