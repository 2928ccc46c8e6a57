/*
 * Sets up a run, counts its progress and passes contacts to the table. InitData resets the
 * counters, loads the stage's goals and enemy factors, fills the contact table and then spends
 * fight tools, which needs _delegate to be set already. The tip methods and isGameOver compare the
 * counters with GameWinInfo, so countKill has to run before them. Map queries read UserMapData,
 * which InitUserDefineMapData sets. Delayed steps are booked on the host and do nothing once the
 * model is gone.
 */
#include "fight/logic/fight_logic.h"

#include <sstream>

#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "engine/action/perform_with_delay.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/node.h"
#include "engine/text/label.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "stage/fight_data.h"
#include "stage/map_library.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

// Used while UserMapData is null, so map queries need no null case of their own; static, since a
// reference to it is returned.
const MapLibrary& emptyLibrary() {
  static const MapLibrary none;
  return none;
}

// A count or target as the tips show it: whole numbers without a fraction.
std::string showNumber(double v) {
  // Stream output gives 20 for 20.0 and 2.5 for 2.5, where std::to_string would give 20.000000.
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

FightLogic::FightLogic(eng::Random& random, eng::PlatformName platform) : random_(random), platform_(platform) {}

FightLogic::~FightLogic() = default;

// ---- deferral ----

std::function<void()> FightLogic::guarded(std::function<void()> fn) const {
  // The weak pointer expires when the model's life_ is destroyed, so a step that fires later does
  // nothing instead of using a dead model.
  return [life = std::weak_ptr<int>(life_), fn = std::move(fn)] {
    if (!life.expired()) fn();
  };
}

void FightLogic::nextFrame(std::function<void()> fn) {
  if (_delegate) _delegate->performWithDelay(guarded(std::move(fn)), 0);
}

void FightLogic::onGameLayer(std::function<void()> fn, double delay) {
  if (_delegate) _delegate->onGameLayer(guarded(std::move(fn)), delay);
}

// ---- start of a run ----

void FightLogic::InitData(std::optional<RunInput> input) {
  const RunInput in = input.value_or(RunInput{});
  const CopyPointRow* row = getData<CopyPointRow>(in.selectPoint.value_or(1));
  GameWinInfo = parseGoals(row);
  // A stage value of 0.5 gives a factor of 1.5; a missing row gives 1.
  EnemyAddAtkVals = 1 + (row ? row->monster_att : 0);
  EnemyAddHpVals = 1 + (row ? row->monster_hp : 0);
  // Levels {3, absent} become {3, 1, 1}; entries past the third are ignored.
  skillsInfo = {1, 1, 1};
  if (in.skillsInfo)
    for (size_t i = 0; i < skillsInfo.size() && i < in.skillsInfo->size(); ++i)
      skillsInfo[i] = (*in.skillsInfo)[i].value_or(1);

  IsGameWin = false;
  IsRunEndPoint = false;
  AllPoints = 0;
  GetPoints = 0;
  KillEnemyAddPoints = 10;
  GetYQs = 0;
  GetRCoins = 0;
  GetBigCoins = 0;
  GetPreBoxs = 0;
  GetChestsMaps = 0;
  isOpenChests = false;
  KillEnemys = 0;
  KillEnemyIdInfos.clear();
  GetObjs = 0;
  SaveObjs = 0;
  SJumpNums = 0;
  EMengKillEnemyNums = 0;
  CatchToolsInfos.clear();
  UseToolsInfos = {};
  propsInfo = {};
  GetCoinMulNum = 1;
  AttackMulNum = 1;

  InitRangeLogic();

  MulCatchNum = MulCatchTimes = MaxMulCatch = 0;
  MulFightNum = MaxMulKill = 0;
  ground = GroundBuilder{};

  DealGameTools();
}

void FightLogic::DealGameTools() {
  // Reset here as well, because this can be called alone; UseToolsInfos is not, and goes on
  // counting uses until InitData clears it.
  propsInfo = {};
  GetCoinMulNum = 1;
  AttackMulNum = 1;
  if (!_delegate || !_delegate->IsCanUseTools() || !Progress::current()) return;
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  std::vector<int64_t> tools = player.getFightToolInfos();
  // Slot 5 needs index 4, so a shorter list is padded with zeros.
  if (tools.size() < 5) tools.resize(5, 0);
  // Slot 4 is not spent here. Counts {2, 0, 1, 4, 0} become {1, 0, 0, 4, 0}, with propsInfo set
  // for slots 1 and 3 and the coin factor at 1.1.
  for (int slot : {1, 2, 3, 5}) {
    int64_t& count = tools[static_cast<size_t>(slot - 1)];
    if (count <= 0) continue;
    --count;
    propsInfo[slot] = 1;
    UseToolsInfos[slot] += 1;
    if (slot == 1) GetCoinMulNum = 1.1;
    if (slot == 2) AttackMulNum = 1.1;
  }
  player.setFightToolInfos(std::move(tools));
  player.flushData();
}

// ---- the stage's map modules ----

void FightLogic::InitUserDefineMapData(const MapLibrary* library) {
  if (!library) {
    if (FightData* data = FightData::current()) {
      data->InitAllUserDefineMapData();
      library = &data->FightMapUserDefineData();
    }
  }
  // Still null when none was given and no FightData is current. The model does not own the
  // library, which must outlive its use here.
  UserMapData = library;
}

int FightLogic::GetMapUnitNum(const std::vector<int64_t>& ids) {
  const MapLibrary& lib = UserMapData ? *UserMapData : emptyLibrary();
  if (platform_ == eng::PlatformName::Windows && _delegate)
    for (int64_t id : missingModules(lib, ids)) _delegate->toast("地图模块编号：" + std::to_string(id) + "不存在！");
  return countGroundPieces(lib, ids);
}

double FightLogic::GetMapUnitDisNum(const std::vector<int64_t>& ids) const {
  return runLength(UserMapData ? *UserMapData : emptyLibrary(), ids);
}

ModuleRead FightLogic::ReadUserDefineMapData(int64_t id, std::optional<eng::Vec2> shift) const {
  return readModule(UserMapData ? *UserMapData : emptyLibrary(), id, shift);
}

// ---- goals ----

void FightLogic::isGameOver() {
  const GoalCounters counters{
      .IsRunEndPoint = IsRunEndPoint,
      .GetObjs = GetObjs,
      .SaveObjs = SaveObjs,
      .AllPoints = AllPoints,
      .kills = [this](int id) -> std::optional<int> {
        auto it = KillEnemyIdInfos.find(id);
        return it == KillEnemyIdInfos.end() ? std::nullopt : std::optional<int>(it->second);
      },
  };
  bool all = true;
  // An empty goal list leaves `all` true, so such a run is won as soon as this is called.
  for (const GoalEntry& g : GameWinInfo) all = all && goalHolds(g, counters);
  if (all) IsGameWin = true;
}

void FightLogic::countKill(std::optional<int> enemyId) {
  KillEnemys += 1;
  // A kill without an id still raises the total and the points, but no kind's entry.
  if (enemyId) KillEnemyIdInfos[*enemyId] += 1;
  GetPoints += KillEnemyAddPoints;
}

namespace {

// The goal-progress plate: the goal's text, then the count against the target, red until it is met.
std::shared_ptr<eng::Node> goalTip(const std::optional<std::string>& text, int count, double target) {
  auto plate = ZKcreateSprite("Ui/FightLayer/FightLayer_Dialog_010.png");
  const eng::Size size = plate->contentSize();
  auto label = [](std::string_view s, eng::Color3B color) {
    auto l = eng::Node::create<eng::Label>(s, eng::LabelStyle{.size = 32, .color = color});
    l->setAnchorPoint({0, 0.5});
    return l;
  };
  auto first = label(text.value_or(""), eng::Color3B{248, 236, 224});
  first->setPosition(size.width / 2 - 150, size.height / 2);
  const bool met = count >= target;
  auto second =
      label(std::to_string(count) + "/" + showNumber(target), met ? eng::Color3B{4, 254, 1} : eng::Color3B{248, 0, 4});
  // Starts 30 past the end of the goal text, so the first label has to be placed before this one.
  second->setPosition(first->position().x + first->contentSize().width + 30, size.height / 2);
  plate->addChild(first);
  plate->addChild(second);
  return plate;
}

}  // namespace

void FightLogic::KillEnemyTips(int enemyId) {
  // Only the first Kill goal is looked at. With a target of 5, the fifth kill of its kind still
  // shows 5/5 and the sixth shows nothing.
  for (const GoalEntry& g : GameWinInfo) {
    if (g.type != static_cast<int>(GoalType::Kill)) continue;
    auto it = KillEnemyIdInfos.find(enemyId);
    if (it != KillEnemyIdInfos.end() && enemyId == static_cast<int>(g.arg) && it->second <= g.target && _delegate)
      _delegate->imageToast(goalTip(g.text, it->second, g.target));
    return;
  }
}

void FightLogic::GetObjTips() {
  for (const GoalEntry& g : GameWinInfo) {
    if (g.type != static_cast<int>(GoalType::Collect)) continue;
    // As with kills, the count that meets the target is still shown and higher ones are not.
    if (GetObjs <= g.target && _delegate) _delegate->imageToast(goalTip(g.text, GetObjs, g.target));
    return;
  }
}

// ---- contacts ----

void FightLogic::addRangeBeginLogic(CollisionType a, CollisionType b, ContactHandler handler) {
  RangeBeginLogicLists.add(a, b, std::move(handler));
}

bool FightLogic::BeginCallBack(int tagA, eng::Node* a, int tagB, eng::Node* b, std::optional<eng::Vec2> point) {
  return RangeBeginLogicLists.dispatch(tagA, a, tagB, b, point);
}

// Unpacks the physics report; a body without a node makes dispatch answer false, so that pair does
// not push.
bool FightLogic::BeginCallBack(const eng::ContactBegin& c) {
  return BeginCallBack(c.a.tag, c.a.body.node(), c.b.tag, c.b.body.node(), c.point);
}

}  // namespace game
