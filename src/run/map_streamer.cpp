/*
 * Keeps a moving window of ground and elements around the view. Module reads fill two queues:
 * createMap turns ground records into pieces at the cursor mapUnitPos, and createMapTools turns
 * element records into nodes once they are near enough. removeMap drops pieces that have left and
 * lays replacements, while removeMapTools drops old elements. ReadFightData, or readSideModule for
 * a side map, has to run before the first createMap, because an empty queue is what sends a stage
 * run on to its boss or its finish.
 */
#include "run/map_streamer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/perform_with_delay.h"
#include "fight/entities/enemy_roles.h"
#include "fight/entities/machines.h"
#include "fight/entities/map_units.h"
#include "fight/entities/pitfalls.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/tools.h"
#include "fight/logic/fight_logic.h"
#include "progress/copy_map_logic.h"
#include "run/camera_node.h"
#include "run/fight_layer.h"
#include "stage/tuning.h"

namespace game {

namespace {

// On the main map elements at z 10 stand in front of the pieces at z 9; in a side map they are at
// z 0, behind the pieces.
constexpr int kPieceZ = 9;
constexpr int kElementZ = 10;
constexpr int kSideElementZ = 0;
constexpr double kDashHit = 100;

GroundRecord flatRecord() { return GroundRecord{.tp = static_cast<int>(FightMapTypeData::Flat)}; }
GroundRecord finishRecord() { return GroundRecord{.tp = static_cast<int>(FightMapTypeData::FinishingPoint)}; }

}  // namespace

MapStreamer::MapStreamer(FightLayer& host, eng::Node& ground, RunKind kind, eng::Random& random)
    : host_(host), ground_(ground.handle()), kind_(kind), random_(random) {
  layer.node = ground_;
}

MapStreamer::MapStreamer(FightLayer& host, eng::Node& ground, RunKind kind, eng::Random& random,
                         std::vector<int64_t> fillers)
    : MapStreamer(host, ground, kind, random) {
  // A list with at least one entry is what makes isSide() true; with an empty list the streamer
  // behaves as a main map's.
  fillers_ = std::move(fillers);
}

MapStreamer::~MapStreamer() = default;

void MapStreamer::readSideModule(int64_t id) {
  LoadMapUnits.clear();
  LoadMapToolsUnits.clear();
  // The cursor has to be reset before the read, since readAtCursor passes its x as the module's
  // origin.
  mapUnitPos = kStartCursor;
  readAtCursor(id);
}

// Adds the camera's own x but not its zoom. Zoom is handled from the other side: viewLine converts
// the screen lines, so sums based on this x must be compared with viewLine's result and not with
// the raw constants.
double MapStreamer::mapScreenX() const {
  eng::Node* g = ground_.get();
  if (!g) return 0;
  eng::Node* cam = g->parent();
  return g->position().x + (cam ? cam->position().x : 0);
}

double MapStreamer::viewLine(double drawnX) const {
  eng::Node* g = ground_.get();
  const auto* cam = g ? dynamic_cast<const CameraNode*>(g->parent()) : nullptr;
  return cam ? cam->unzoomedX(drawnX) : drawnX;
}

void MapStreamer::ReadFightData() {
  FightLogic* rules = host_.logic();
  const FightArgs& input = host_.input();
  plan = readRunPlan(input.selectPoint, input.GameType, random_);
  LoadMapData = plan.LoadMapData;
  LoadMapUnits.clear();
  LoadMapToolsUnits.clear();
  CreatedMapToolsUnits.clear();
  if (kind_ == RunKind::Stage && plan.boss) {
    HaveBoss = true;
    // createMap reads these two values back from the host's state when it creates the boss.
    host_.state().BossInd = plan.boss->BossInd;
    host_.state().BossBloodNum = plan.boss->BossBloodNum;
    if (rules) rules->BossAtkLv = plan.boss->bossAtkLv;
  } else if (kind_ == RunKind::Endless && plan.hasEndlessBosses) {
    HaveBoss = true;
  }
  if (plan.guid) {
    const std::vector<int64_t>& stars = CopyMapLogic::getInstance().getCopyPointList();
    // A negative selectPoint is looked up as 0, and one beyond the list counts as a stage with no
    // entry, so the message shows for it as well.
    const size_t at = static_cast<size_t>(std::max<int64_t>(0, input.selectPoint));
    if (at >= stars.size() || stars[at] == 0) host_.toast("现在是教学时间!", 3);
  }
  if (!rules) return;
  rules->InitUserDefineMapData();
  MaxMapNum = rules->GetMapUnitNum(LoadMapData);
  MaxMapDisNum = rules->GetMapUnitDisNum(LoadMapData);
  MapRunNum = 0;
  double origin = 0;
  for (int64_t id : LoadMapData) {
    ModuleRead m = rules->ReadUserDefineMapData(id, eng::Vec2{origin, 0});
    for (auto& g : m.ground) LoadMapUnits.push_back(std::move(g));
    for (auto& e : m.elements) LoadMapToolsUnits.push_back(std::move(e));
    // Each module starts where the previous one ends: lengths of 1000 and 800 give origins 0, 1000
    // and 1800. This keeps the element queue in ascending x, which createMapTools relies on.
    origin += m.length;
  }
}

void MapStreamer::createFMap() {
  FightLogic* rules = host_.logic();
  eng::Node* g = ground_.get();
  if (!rules || !g) return;
  double x = -10;
  for (int i = 0; i < kRunInPieces; ++i) {
    auto piece = rules->createFUnitMap(flatRecord());
    if (!piece) continue;
    // Pieces are placed from right to left but appended in that order, so the rightmost is at the
    // front of mapUnits. removeMap stops at the first piece still in view, so the strip stays
    // whole until its rightmost piece has left.
    x -= piece->contentSize().width;
    piece->setPosition(x, mapUnitPos.y + piece->posOffset.y);
    piece->isSaveUnit = true;
    piece->_delegate = &host_;
    if (i == 0) piece->addMapUnit(MapSide::Right, eng::Vec2{0, 0});
    g->addChild(piece, kPieceZ);
    mapUnits.push_back({.mapUnit = piece, .isSaveUnit = true});
  }
  // With pieces of m_MapUnitWidth W, the leftmost one is at -10 - 12W on the ground; shifting the
  // ground by 12W - 100 puts it 110 left of where the ground stood before.
  g->setPositionX(g->position().x - 100 + kRunInPieces * GuanKaBaseSet::m_MapUnitWidth);
}

GroundRecord MapStreamer::takeQueued() {
  // An empty queue yields a flat piece, so a module without ground records still leaves no gap.
  GroundRecord r = LoadMapUnits.empty() ? flatRecord() : LoadMapUnits.front();
  if (!LoadMapUnits.empty()) LoadMapUnits.pop_front();
  return r;
}

void MapStreamer::readAtCursor(int64_t id) {
  FightLogic* rules = host_.logic();
  if (!rules) return;
  ModuleRead m = rules->ReadUserDefineMapData(id, eng::Vec2{mapUnitPos.x, 0});
  // The ground queue is replaced, not extended, so call this only when it is empty, as the callers
  // here do. Elements are appended, because some from the previous module may still be waiting to
  // come within reach.
  LoadMapUnits.assign(m.ground.begin(), m.ground.end());
  for (auto& e : m.elements) LoadMapToolsUnits.push_back(std::move(e));
}

// Lays at most one piece per call, and none once the finish has been laid.
void MapStreamer::createMap() {
  if (createEndUnit) return;
  FightLogic* rules = host_.logic();
  if (!rules) return;
  if (isSide()) {
    // The filler's elements join those of the module still waiting for their place.
    if (LoadMapUnits.empty())
      readAtCursor(fillers_[static_cast<size_t>(random_.range(0, static_cast<int>(fillers_.size()) - 1))]);
    return lay(takeQueued(), false);
  }
  switch (kind_) {
    case RunKind::Stage:
      if (rules->IsGameWin) return layFinish();
      // First time the modules run out: IsLoadFinishingPoint lets this branch run once. Without a
      // boss the finish follows; with one, the first piece of the boss map is laid before the boss
      // is created.
      if (LoadMapUnits.empty() && !IsLoadFinishingPoint) {
        IsLoadFinishingPoint = true;
        if (!HaveBoss) return layFinish();
        readAtCursor(plan.bossMap);
        lay(takeQueued(), false);
        const Run& r = host_.state();
        host_.createBoss(BossRecord{.BossInd = static_cast<int>(r.BossInd), .BossBloodNum = r.BossBloodNum});
        return;
      }
      // Later times the queue runs dry, the loop module is read again and again for as long as the
      // boss lives.
      if (LoadMapUnits.empty()) {
        if (host_.IsBossDie) return layFinish();
        readAtCursor(plan.bossMapLoop);
        return lay(takeQueued(), false);
      }
      // The boss died with arena pieces still queued; they are dropped so that the finish comes
      // next.
      if (HaveBoss && host_.IsBossDie) {
        LoadMapUnits.clear();
        return layFinish();
      }
      return lay(takeQueued(), false);
    case RunKind::Tutorial:
      if (LoadMapUnits.empty()) return layFinish();
      return lay(takeQueued(), false);
    case RunKind::Endless:
      // A new module is drawn each time the queue is empty, so an endless run never reaches
      // layFinish.
      if (LoadMapUnits.empty()) readAtCursor(drawPoolModule(plan.EndLessMapInfos, random_));
      return lay(takeQueued(), false);
  }
}

void MapStreamer::layFinish() {
  // Set before laying, so it holds even if no piece could be made; createMap and layToViewEdge lay
  // nothing from then on.
  createEndUnit = true;
  lay(finishRecord(), true);
}

void MapStreamer::lay(GroundRecord record, bool finishing) {
  FightLogic* rules = host_.logic();
  eng::Node* g = ground_.get();
  if (!rules || !g) return;
  auto piece = rules->createUnitMapByType(std::move(record));
  if (!piece) return;
  piece->_delegate = &host_;
  const eng::Vec2 offset = piece->posOffset;
  if (finishing) {
    // The finish takes the height of the piece laid before it, or the player's start height if
    // there was none. It is not put into mapUnits, so removeMap, getPlant and landingPiece do not
    // see it.
    const double y = MapViewPosY.value_or(GuanKaBaseSet::m_PlayerStartPos.y);
    EndUnitPosY = y;
    piece->setPosition(mapUnitPos.x + offset.x, y);
  } else {
    piece->setPosition(mapUnitPos + offset);
    mapUnits.push_back({.mapUnit = piece});
  }
  g->addChild(piece, kPieceZ);
  MapViewPosY = mapUnitPos.y + offset.y;
  // Only x advances. With the cursor at 1000, an offset of 10 and a width of 255, the piece stands
  // at 1010 and the next cursor is 1265.
  mapUnitPos.x += piece->contentSize().width + offset.x;
}

void MapStreamer::removeMap() {
  const double screenX = mapScreenX();
  // A side map's pieces leave at the scenery's edge.
  const double leave = viewLine(isSide() ? kSideLeaveX : kLeaveX);
  // The main map needs the right side strictly beyond its line, while a side map also lets go of a
  // piece exactly on it. At scale 1 a right side of -100 stays on the main map, and one of -56
  // leaves a side map.
  auto gone = [this, screenX, leave](const BasicMapUnits& p) {
    const double right = screenX + p.position().x + p.contentSize().width;
    return isSide() ? right <= leave : right < leave;
  };
  int owed = 0;
  while (!mapUnits.empty()) {
    Laid& entry = mapUnits.front();
    BasicMapUnits* piece = entry.mapUnit.get();
    if (!piece) {
      // A piece that has already vanished is still owed a replacement, so the window does not
      // shrink.
      owed += 1;
      mapUnits.pop_front();
      continue;
    }
    if (!gone(*piece)) break;
    if (isSide()) {
      owed += 1;
    } else if (!entry.isSaveUnit) {
      // Run-in pieces are neither counted nor replaced, which is why createFMap marks them as save
      // units.
      MapRunNum += 1;
      owed += 1;
    }
    // Removed a frame later, never inside the tick that found it.
    piece->stopAllActions();
    // Copied because pop_front ends the entry before the delayed call runs; the handle also lets
    // that call skip a piece that is gone by then.
    eng::Handle<BasicMapUnits> h = entry.mapUnit;
    host_.performWithDelay(
        [h] {
          if (BasicMapUnits* p = h.get()) p->removeFromParent();
        },
        0);
    mapUnits.pop_front();
  }
  // With 3 owed and 2 already laid ahead, one piece is laid and laidAhead_ falls to 0.
  const int ahead = std::min(owed, laidAhead_);
  laidAhead_ -= ahead;
  for (int i = ahead; i < owed; ++i) createMap();
  layToViewEdge();
}

void MapStreamer::coverView() {
  layToViewEdge();
  createMapTools();
}

void MapStreamer::layToViewEdge() {
  // Turns the screen line into the ground's coordinates: at scale 1 with the map at -3000, the
  // ground must reach 1535 + 3000 = 4535.
  const double reach = viewLine(kGroundReachX) - mapScreenX();
  auto laidEnd = [this] {
    if (mapUnits.empty() || !mapUnits.back().mapUnit) return mapUnitPos.x;
    const BasicMapUnits& last = *mapUnits.back().mapUnit.get();
    return last.position().x + last.contentSize().width * (1 - last.anchorPoint().x);
  };
  while (!createEndUnit && laidEnd() < reach) {
    const size_t laid = mapUnits.size();
    createMap();
    // Stops when no piece was added to mapUnits, as when creation fails; otherwise the loop would
    // never end, since laidEnd would not move.
    if (mapUnits.size() == laid) return;
    laidAhead_ += 1;
  }
}

void MapStreamer::createMapTools() {
  const double screenX = mapScreenX();
  const double reach = viewLine(kCreateAreaX);
  while (!LoadMapToolsUnits.empty()) {
    const ElementRecord& r = LoadMapToolsUnits.front();
    if (screenX + r.offset.x > reach) break;
    // Copied before pop_front, which would leave the reference r dangling. Stopping at the first
    // record out of reach is right only because the queue ascends in x.
    ElementRecord record = r;
    LoadMapToolsUnits.pop_front();
    createElement(record);
  }
}

void MapStreamer::createElement(const ElementRecord& record) {
  FightLogic* rules = host_.logic();
  eng::Node* g = ground_.get();
  if (!rules || !g) return;
  PlayerRoles* hero = host_.hero();
  const bool dashing = hero && hero->IsParkour;
  const bool magnet = hero && hero->IsMagnet;
  std::shared_ptr<eng::Node> node;
  switch (record.uTp) {
    case ElementKind::Coins: {
      auto coin = rules->createCoins(record);
      node = coin;
      break;
    }
    case ElementKind::PickUp:
      node = rules->createGameTools(record);
      break;
    case ElementKind::Trap: {
      auto trap = rules->createPitfall(record);
      if (trap && record.tp == 4) {
        // The flying board moves by itself across the screen; in a side map it flies over the
        // effects layer, which the camera does not move.
        trap->_delegate = &host_;
        // The record's x only decides when the board is created; it then starts at x 1300. It
        // returns early, so it is not tracked for removeMapTools and gets no magnet or dash hit.
        trap->setPosition(1300, record.offset.y);
        eng::Node* layer = isSide() ? host_.mapEfRes.get() : host_.mapMainRes.get();
        if (layer) layer->addChild(trap, 12);
        return;
      }
      node = trap;
      break;
    }
    case ElementKind::Enemy:
      node = rules->createEnemy(record.tp, record.para);
      break;
    case ElementKind::FlyTool:
      return;
    case ElementKind::Machine:
      node = rules->createMachines(record);
      break;
    case ElementKind::Goal:
      // Goals are made in stage runs only; in the other kinds the record is simply used up.
      if (kind_ != RunKind::Stage) return;
      node = rules->createTargets(record);
      break;
    case ElementKind::Ground:
      return;
  }
  if (!node) return;
  node->setPosition(record.offset);
  if (auto* f = dynamic_cast<FightObject*>(node.get())) f->_delegate = &host_;
  if (isSide()) {
    g->addChild(node, kSideElementZ);
    // Side-map coins are left out of the tracking list, so removeMapTools never takes them away.
    if (record.uTp != ElementKind::Coins) CreatedMapToolsUnits.push_back(node);
  } else {
    g->addChild(node, kElementZ);
    CreatedMapToolsUnits.push_back(node);
  }
  // A side map magnetises nothing when it creates it.
  if (auto* m = isSide() ? nullptr : as<Magnetic>(node.get())) {
    // Only coins created during a dash get true. Coins under the magnet alone, and other magnetic
    // elements under either, get false; with neither state there is no call.
    if (record.uTp == ElementKind::Coins) {
      if (dashing) {
        m->BeMagnet(true);
      } else if (magnet) {
        m->BeMagnet(false);
      }
    } else if (dashing || magnet) {
      m->BeMagnet(false);
    }
  }
  if (dashing && as<Hittable>(node.get())) {
    eng::Handle<eng::Node> h = node;
    FightLayer* host = &host_;
    const bool counted = !isSide();  // a side map's dash kills are not counted
    // The hit comes 0.2 s after creation, through a handle because the node may be gone by then.
    // The action holds the host and not the streamer, so the host has to outlive it.
    eng::performWithDelay(node.get(), 0.2, [h, host, counted] {
      eng::Node* n = h.get();
      Hittable* target = n ? as<Hittable>(n) : nullptr;
      if (!target) return;
      target->ToHit(HitArgs{.damage = kDashHit});
      FightLogic* l = host->logic();
      // A target without an EnemyId takes the hit but adds nothing to the kill count or the
      // points.
      if (!counted || !l || !target->EnemyId) return;
      const int id = *target->EnemyId;
      l->KillEnemys += 1;
      l->KillEnemyIdInfos[id] += 1;
      l->GetYQs += target->CourageVal.value_or(10);
      l->GetPoints += l->KillEnemyAddPoints;
      l->KillEnemyTips(id);
    });
  }
}

void MapStreamer::removeMapTools() {
  if (!host_.hero()) return;
  const double screenX = mapScreenX();
  const double leave = viewLine(kLeaveX);
  while (!CreatedMapToolsUnits.empty()) {
    eng::Node* n = CreatedMapToolsUnits.front().get();
    if (!n) {
      CreatedMapToolsUnits.pop_front();
      continue;
    }
    const auto* f = dynamic_cast<FightObject*>(n);
    const double reach = f && f->ViewWidth ? *f->ViewWidth : 0;
    // Only the front is tested, so an element still in view holds back those created after it. An
    // object's ViewWidth extends how far it reaches to the right; without one its position alone
    // decides.
    if (screenX + n->position().x + reach > leave) break;
    n->stopAllActions();
    n->removeFromParent();
    CreatedMapToolsUnits.pop_front();
  }
}

void MapStreamer::getPlant() {
  // Cleared first, so every early return and a hero over a hole leave it false. ShowPlantY then
  // keeps its old value and means nothing.
  host_.ShowYinzi = false;
  PlayerRoles* hero = host_.hero();
  eng::Node* g = ground_.get();
  if (!hero || !g || !hero->isVisible()) return;
  const std::string& state = hero->getState();
  if (state == "chattack" || state == "catch") return;
  const eng::Vec2 at = hero->position();
  const eng::Vec2 base = g->position();
  ShowPlantX = 0;
  for (const Laid& entry : mapUnits) {
    BasicMapUnits* piece = entry.mapUnit.get();
    if (!piece || piece->UnitType == FightMapTypeData::Hole) continue;
    const double x = base.x + piece->position().x;
    const double half = piece->contentSize().width / 2;
    // The piece's position is taken as its middle: at x 400 with a width of 200 it covers 300 to
    // 500, both ends excluded.
    if (!(at.x > x - half && at.x < x + half)) continue;
    const double y = base.y + piece->position().y;
    host_.ShowYinzi = true;
    host_.ShowPlantY = y;
    ShowPlantX = piece->position().x + 200;
    // A hero above the upper level gets that level: with y 235 and UpHeight 150, a hero at 400 is
    // above 385 and ShowPlantY becomes 380.
    if (piece->UnitType == FightMapTypeData::TwoLand && at.y > y + piece->UpHeight)
      host_.ShowPlantY = y + piece->UpHeight - 5;
    return;
  }
}

BasicMapUnits* MapStreamer::landingPiece() const {
  eng::Node* g = ground_.get();
  if (!g) return nullptr;
  for (const Laid& entry : mapUnits) {
    BasicMapUnits* piece = entry.mapUnit.get();
    if (!piece || piece->UnitType == FightMapTypeData::Hole) continue;
    // Uses the ground's own x without the camera's, and returns null when no laid piece qualifies.
    if (g->position().x + piece->position().x > 450) return piece;
  }
  return nullptr;
}

void MapStreamer::refreshPieces() {
  for (const Laid& entry : mapUnits)
    if (BasicMapUnits* piece = entry.mapUnit.get()) piece->ReFlushView();
}

}  // namespace game
