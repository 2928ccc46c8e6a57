#pragma once
// The ground of a run, laid a window at a time: the queue of the stage's modules and their
// records, the pieces laid one after another at a moving cursor, the elements created when they
// come within reach and removed once they have left on the left, the boss arena looping while the
// boss lives, and the finishing point. It also finds the ground under the hero. The main map has
// one; a side map has one of its own on its own ground node, which lays its module and then
// fillers for as long as it runs, with no counting, no finish and no boss.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "run/map_scroll.h"
#include "run/stage_reading.h"
#include "stage/map_records.h"

namespace eng {
class Random;
}

namespace game {

class FightLayer;
class BasicMapUnits;

enum class RunKind;

class MapStreamer {
 public:
  // Lines of the screen as drawn; when the camera zooms out they lie farther out in the map's
  // coordinates, so that the streaming covers what the view shows (MapStreamer::viewLine).
  static constexpr double kCreateAreaX = 1350;  // elements are made once their screen x is at most this
  static constexpr double kLeaveX = -100;       // what has its right side left of this has left
  static constexpr double kSideLeaveX = -56;    // a side map's piece with its right side here has left
  // The laid ground reaches at least this far: one piece beyond the right edge. The eight pieces
  // of the window always do at scale 1; a zoomed-out view may need more laid ahead.
  static constexpr double kGroundReachX = 1280 + 255;
  static constexpr int kFirstPieces = 8;
  static constexpr int kRunInPieces = 12;
  static constexpr eng::Vec2 kStartCursor{0, 235};

  MapStreamer(FightLayer& host, eng::Node& ground, RunKind kind, eng::Random& random);
  // A side map's streamer: after its module, one of `fillers` drawn at random each time the queue
  // runs dry.
  MapStreamer(FightLayer& host, eng::Node& ground, RunKind kind, eng::Random& random, std::vector<int64_t> fillers);
  ~MapStreamer();

  bool isSide() const { return !fillers_.empty(); }
  // A side map's module, read at the side ground's origin.
  void readSideModule(int64_t id);

  // Reads the stage's modules into the queues (once per run).
  void ReadFightData();
  // The run-in strip behind the start.
  void createFMap();
  void createMap();
  void removeMap();
  void createMapTools();
  void removeMapTools();
  // Lays ground and creates elements out to the view's edge at once (the view is widening).
  void coverView();
  // Sets the host's ShowYinzi and ShowPlantY from the piece under the hero.
  void getPlant();
  // The first laid piece that is no hole, more than 450 into the screen: the dash's landing.
  BasicMapUnits* landingPiece() const;
  // Calls ReFlushView on every laid piece.
  void refreshPieces();
  // The ground node's x on the playfield root (the map's screen x).
  double mapScreenX() const;
  // A line of the screen as drawn, at the playfield root's x it has under the camera's zoom (the
  // line itself at scale 1).
  double viewLine(double drawnX) const;

  ScrollLayer layer;

  // ---- streaming state ----
  std::vector<int64_t> LoadMapData;
  std::deque<GroundRecord> LoadMapUnits;
  // Element records not yet created, ascending x; the front is the next one.
  std::deque<ElementRecord> LoadMapToolsUnits;
  // Created elements not yet removed, in creation order.
  std::deque<eng::Handle<eng::Node>> CreatedMapToolsUnits;
  struct Laid {
    eng::Handle<BasicMapUnits> mapUnit;
    bool isSaveUnit = false;
  };
  std::deque<Laid> mapUnits;  // laid pieces still in the scene, oldest first
  eng::Vec2 mapUnitPos = kStartCursor;
  std::optional<double> MapViewPosY;
  std::optional<double> EndUnitPosY;
  int MapRunNum = 0;
  int MaxMapNum = 0;
  double MaxMapDisNum = 0;
  RunPlan plan;
  bool HaveBoss = false;
  bool IsLoadFinishingPoint = false;
  bool createEndUnit = false;
  double ShowPlantX = 0;

 private:
  void lay(GroundRecord record, bool finishing);
  void layFinish();
  // Reads a module at the cursor: ground records become the queue, elements are appended.
  void readAtCursor(int64_t id);
  GroundRecord takeQueued();
  void createElement(const ElementRecord& record);
  // Lays pieces beyond the window's eight until the ground reaches past the view's right edge.
  void layToViewEdge();

  FightLayer& host_;
  eng::Handle<eng::Node> ground_;
  RunKind kind_;
  eng::Random& random_;
  std::vector<int64_t> fillers_;  // a side map's; empty on the main map
  // Pieces laid beyond the eight for a zoomed-out view; they stand in for the replacements owed
  // when pieces leave, so that the window comes back to eight.
  int laidAhead_ = 0;
};

}  // namespace game
