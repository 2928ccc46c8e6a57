/*
 * Runs the fight screen: it prepares a run behind the loading screen, drives it frame by frame,
 * and serves as the host that the rules model, hero, pet and boss call back into. The constructor
 * builds the lasting layers and schedules init, which fills run_ with everything that belongs to a
 * single run; onEnter then starts play. From there onEnterFrame moves maps, physics and HUD every
 * frame, while onLogic streams the map at the slower pace of LogicFt. A restart replaces run_, so
 * anything that can be called without a run tests it first, and IsPause and gameIsOver hold back
 * the movement.
 */
#include "run/fight_layer.h"

#include <cmath>

#include "data/counts.h"
#include "data/data_manager.h"
#include "data/rows_heroes.h"
#include "data/rows_pets.h"
#include "data/rows_stages.h"
#include "engine/action/actions.h"
#include "engine/action/perform_with_delay.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/director.h"
#include "fight/entities/boss_roles.h"
#include "fight/entities/map_units.h"
#include "fight/entities/pet_roles.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "fight/rules/collision_masks.h"
#include "fight/rules/collision_type.h"
#include "fight/rules/physics_manager.h"
#include "progress/game_set_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "run/camera_node.h"
#include "run/camera_rig.h"
#include "run/controls.h"
#include "run/death_chain.h"
#include "run/map_streamer.h"
#include "run/parallax.h"
#include "run/plot_player.h"
#include "run/run_effects.h"
#include "run/run_pages.h"
#include "run/side_maps.h"
#include "run/stage_reading.h"
#include "run/start_sequence.h"
#include "run/tutorial_guide.h"
#include "shell/my_app.h"
#include "stage/fight_themes.h"
#include "stage/tuning.h"
#include "ui/cm_mask.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

// Taken off a delay so that rounding does not push a tick due exactly on a frame to the next one;
// also the tolerance when two speed factors are compared.
constexpr double kEpsilon = 1e-6;
constexpr double kPhysicsPace = 6;     // the physics world runs six times the frame time
constexpr int kFlyToPlantTag = 0xf17;  // the landing flight after a dash, on the hero
// A hero whose centre is out past these screen lines counts as touching a kill wall.
constexpr double kOffScreenLeftX = -230;
constexpr double kOffScreenBottomY = -320;

// Pictures held for the whole run: the pick-ups and their flying icons, the flying coin, the boss
// titles, the praise plates, the power-ups' vignettes, the toast's plate and the pictures of the
// traps and machines that come on screen only when their module does. A side map's way back lets
// go of every picture nothing holds (the old theme's), and these would otherwise be read again
// mid-run.
constexpr const char* kRunPictures[] = {
    "pic/Ui/FightLayer/FightLayer_icon_010.png",
    "pic/Ui/FightLayer/FightLayer_icon_07a.png",
    "pic/Ui/FightLayer/FightLayer_icon_07b.png",
    "pic/Icon/props/Props_07.png",
    "pic/Icon/props/Props_08.png",
    "pic/Icon/props/Props_09.png",
    "pic/Icon/props/Props_010.png",
    "pic/Icon/props/Props_011.png",
    "pic/Icon/props/Props_017.png",
    "pic/Icon/props/Props_018a.png",
    "pic/Icon/props/Props_018b.png",
    "pic/Icon/props/FightLayer_icon_02a.png",
    "pic/Ui/Public/Label/Public_Label_052.png",
    "pic/Ui/Public/Label/Public_Label_053.png",
    "pic/Ui/Public/Label/Public_Label_085.png",
    "pic/Ui/Public/Label/Public_Label_086.png",
    "pic/Ui/Public/Label/Public_Label_087.png",
    "pic/Ui/Public/Label/Public_Label_089.png",
    "pic/Ui/Public/Label/Public_Label_091.png",
    "pic/Ui/Public/Label/Public_Label_092.png",
    "pic/Ui/FightLayer/FightLayer_Dialog_05a.png",
    "pic/Ui/FightLayer/FightLayer_Dialog_05b.png",
    "pic/Ui/FightLayer/FightLayer_Dialog_05c.png",
    "pic/Ui/FightLayer/FightLayer_Dialog_05d.png",
    "pic/Ui/Public/Dialog/Public_Dialog_05.png",
    "pic/Icon/public/Public_icon_jinbi.png",
    "pic/FightView/Tools/Fight_ltsf07.png",
    "pic/FightView/Tools/Fight_ltsf08.png",
    "pic/FightView/Tools/Fight_ltsf10.png",
};

// z-orders of the playfield's children
constexpr int kZBg1 = 2, kZBg2 = 4, kZBg3 = 6, kZBoss = 7, kZRun = 8, kZFront = 9, kZEf = 9;

// Any value other than 0 and 2 is played as an ordinary stage.
RunKind kindOf(int64_t gameType) {
  if (gameType == 0) return RunKind::Tutorial;
  if (gameType == 2) return RunKind::Endless;
  return RunKind::Stage;
}

// Anchor and position at zero make the layer's coordinates equal to its parent's, so children can
// move between such layers without conversion.
std::shared_ptr<eng::Node> layerNode(eng::Node& parent, int z) {
  auto n = eng::Node::create();
  n->setAnchorPoint({0, 0});
  n->setPosition(0, 0);
  parent.addChild(n, z);
  return n;
}

}  // namespace

// No value is a case of its own, the hero's death, and must be tested before the flag is read;
// false means that he got through the run but missed its finish.
RunEnd runEndOf(std::optional<bool> won) {
  if (!won) return RunEnd::Death;
  return *won ? RunEnd::Won : RunEnd::FinishMissed;
}

// Takes the number of revives left, so the price doubles as they are used up: 20, 40, then 80. Any
// other count gives 0, which canPayRevive accepts from an empty purse, so 0 must not be taken for
// a refusal.
int revivePrice(int left) {
  switch (left) {
    case 3:
      return 20;
    case 2:
      return 40;
    case 1:
      return 80;
    default:
      return 0;
  }
}

// A player who holds the price exactly may pay it.
bool canPayRevive(int64_t diamonds, int price) { return diamonds >= price; }

// The timers node is a child of the screen, not of the run, so it has to be taken out of the tree
// here or it would stay behind with its actions.
Run::~Run() {
  if (eng::Node* n = timers.get()) n->removeFromParent();
}

// Only the lasting layers exist when this returns. There is no run yet, so run_ is null until init
// fires.
FightLayer::FightLayer(const ScreenArg& arg) {
  setContentSize({1280, 720});
  // An argument of another kind leaves InputInfo at its defaults.
  if (auto* a = std::get_if<FightArgs>(&arg)) InputInfo = *a;

  auto add = [this](int z) { return layerNode(*this, z); };
  TouchMask = eng::Node::create<CMMask>(MaskOptions{});
  addChild(TouchMask.lock(), 3);
  auto game = add(1);
  gameBg = game;
  // A sibling of gameBg and not its child: GamePause holds gameBg with all below it, while the
  // resume countdown and its timer keep running here.
  pauseBg = add(3);
  auto ui = add(2);
  ui->setVisible(false);
  UIBg = ui;
  TaskBg = add(3);
  PlotBg = add(4);
  GuidBg = add(5);
  auto timers = eng::Node::create();
  addChild(timers, -1000);
  fallbackTimers_ = timers;

  // Worked out before either delayed call, because the read-ahead and init both choose their
  // picture pages by this list.
  bosses_ = bossesOfRun(InputInfo.selectPoint, InputInfo.GameType);

  // Preparation waits behind the loading screen; the handles cancel it with the screen. The run's
  // pages are asked for once the screen that led here has gone with its pictures, so that the two
  // do not stand in memory together.
  if (auto* d = eng::Director::current()) {
    readAhead_ = d->scheduler().performWithDelayGlobal([this] { readRunPagesAhead(); }, kReadAheadDelay);
    prepare_ = d->scheduler().performWithDelayGlobal([this] { init(); }, kPrepareDelay);
  }
}

// Does nothing once a run exists, since init reads the same pages itself; this call only gives the
// reading a head start.
void FightLayer::readRunPagesAhead() {
  auto* textures = eng::TextureCache::current();
  if (!textures || run_) return;
  // Must choose the hero that makeHero will ask for, the tutorial's fixed 4 included, or the wrong
  // pages would be read ahead.
  const int hero =
      FightLogic::heroOf(kindOf(InputInfo.GameType) == RunKind::Tutorial ? std::optional<int>(4) : std::nullopt);
  std::vector<std::string> ahead(std::begin(kRunPictures), std::end(kRunPictures));
  for (std::string& file : runPageFiles(hero, bosses_)) ahead.push_back(std::move(file));
  // Kept in a member so that the request stays held until init has the pages in run_->warmed.
  ahead_ = textures->prefetch(ahead);
}

// Defined here and not inline, so that the members are destroyed where the included headers have
// made their types complete.
FightLayer::~FightLayer() = default;

// Prefers the run's own timers node, whose actions dropRun stops, so that a delay of an old run
// does not fire in the next. The screen's fallback node serves while there is no run.
eng::Node& FightLayer::hostNode() {
  if (run_)
    if (eng::Node* n = run_->timers.get()) return *n;
  return *fallbackTimers_.get();
}

// Null before the first run, and again once dropRun has reset the model, so callers test the
// result.
FightLogic* FightLayer::logic() const { return run_ ? run_->logic.get() : nullptr; }
PlayerRoles* FightLayer::hero() const { return playerInfo.get(); }
// mapMainRes is kept as a plain node; the cast succeeds because initRes puts a CameraNode there,
// and gives null before that.
CameraNode* FightLayer::camera() const { return dynamic_cast<CameraNode*>(mapMainRes.get()); }

void FightLayer::later(double seconds, std::function<void()> fn) {
  EntityHost::performWithDelay(std::move(fn), seconds);
}

// ---- preparation ----

void FightLayer::warmRun() {
  // The tables the factories read when an element first comes on screen.
  getData<EnemyRow>();
  getData<EnemyAiRow>();
  getData<TrapRow>();
  getData<SkillRow>();
  getData<PetSkillRow>();
  getData<PetUpRow>();
  auto* textures = eng::TextureCache::current();
  if (!textures) return;
  // A picture that fails to load is passed over. The others are held in run_->warmed and so live
  // as long as the run.
  for (const char* picture : kRunPictures)
    if (auto texture = textures->load(picture)) run_->warmed.push_back(std::move(texture));
}

// Called by the constructor's timer and again by ClickRestart after dropRun. The order matters
// throughout: run_ first, then the rules, the layers, the HUD, the map streamer, and last the map
// with its hero, each step using what those before it left.
void FightLayer::init() {
  isLoading_ = true;
  auto run = std::make_unique<Run>();
  auto timers = eng::Node::create();
  addChild(timers, -1000);
  run->timers = timers;
  run->GameType = kindOf(InputInfo.GameType);
  // A missing GuidType counts as 1, the part of the tutorial that InitUI starts without the jump
  // and attack buttons.
  run->GuidType = InputInfo.GuidType.value_or(1);
  run->selectPoint = InputInfo.selectPoint;
  // Handed over before the helpers below are made: they get *this, and from here on hostNode and
  // the other accessors answer for the new run.
  run_ = std::move(run);
  run_->start = std::make_unique<StartSequence>(*this);
  run_->death = std::make_unique<DeathChain>(*this);
  if (run_->GameType == RunKind::Tutorial) run_->guide = std::make_unique<TutorialGuide>(*this);
  warmRun();

  // Shared fields of the host start afresh with every run.
  gameIsOver = false;
  isGuid = run_->GameType == RunKind::Tutorial;
  MapPlayType = MapPlay::Main;
  PlayerSaveHp = 0;
  BossRoles.reset();
  IsBossDie = false;
  JumpDelay = 0;
  // About ten map ticks a second. FlyToPlant lowers it to 0.06 and a dash to 0.03, since faster
  // ground needs pieces sooner.
  LogicFt = 0.1;
  ShowPlantY = 0;
  ShowYinzi = false;
  flyTools.clear();
  playerInfo.reset();
  // initWorld returns early while this is set, so a new run gets its contact handler only if it
  // starts from null.
  world = nullptr;
  Carmer_Default = CameraMarker{.Carmer_Follow = true};
  Carmer_Main = CameraMarker{};

  eng::App& engine = app().engine();
  run_->logic = std::make_unique<FightLogic>(engine.random(), engine.platform());
  FightLogic& rules = *run_->logic;
  rules._delegate = this;
  // A raw pointer to a model that run_ owns; dropRun therefore clears it in the same step in which
  // it frees the model.
  fightLogic = &rules;
  rules.InitData(RunInput{.selectPoint = InputInfo.selectPoint});

  // Must come before InitUI and the streamer: it creates mapRunRes, which the streamer is built
  // on, and the camera rig and parallax that InitMap uses.
  initRes();

  const CopyPointRow* row = getData<CopyPointRow>(InputInfo.selectPoint);
  // A stage with no row or no value runs at factor 1. In an endless run onLogic later replaces the
  // factor as the metres grow.
  run_->SpeedMulNum = row && row->levels_V ? *row->levels_V : 1;
  const int theme = themeOfRun(InputInfo.selectPoint, InputInfo.GameType, engine.random());
  // Both themes must be set before InitMap, because the parallax fetches its theme through a
  // callback when it builds its views.
  MapViewInfo = fightTheme(theme);
  MapPreViewInfo = fightTheme(kSideMapTheme);

  InitUI();
  run_->streamer = std::make_unique<MapStreamer>(*this, *mapRunRes.get(), run_->GameType, engine.random());
  // The piece data has to be read before InitMap asks the streamer for its first pieces.
  run_->streamer->ReadFightData();
  run_->side = std::make_unique<SideMaps>(*this, engine.random());
  InitMap();
  // Held in warmed before ahead_ is let go, so there is no moment at which nothing holds the
  // pages.
  for (auto& page : readRunPages(rules.PlayerRoleInd, bosses_)) run_->warmed.push_back(std::move(page));
  ahead_.reset();
  rules.startGame();
  isLoading_ = false;
}

// Builds the playfield's layers under gameBg. The ground hangs inside the camera node, as hero,
// pet and shadow do later, so a camera move carries them together; the scenery strips and the
// boss's layer are outside it and keep their own place.
void FightLayer::initRes() {
  eng::Node& game = *gameBg.get();
  mapResEnd = layerNode(game, kZBg1);
  mapResEnd2 = layerNode(game, kZBg2);
  mapResEnd3 = layerNode(game, kZBg3);
  mapResFirst = layerNode(game, kZFront);
  mapResFirst2 = layerNode(game, kZFront);
  auto camera = eng::Node::create<CameraNode>();
  game.addChild(camera, kZRun);
  mapMainRes = camera;
  auto ground = eng::Node::create();
  // At 8 inside the camera node the ground draws under the shadow at 9 and the hero and pet at 10.
  camera->addChild(ground, kZRun);
  mapRunRes = ground;
  mapEfRes = layerNode(game, kZEf);
  auto boss = layerNode(game, kZBoss);
  boss->setContentSize({1280, 720});
  BossRes = boss;
  m_LayerOrder = {};

  eng::App& engine = app().engine();
  // Camera and scenery draw from cosmeticRandom. Keep decoration off random(), which the rules,
  // theme choice, streamer and side maps share: one more draw there would shift the results of all
  // that follow.
  run_->camera = std::make_unique<CameraRig>(*run_->timers.get(), *camera, *this, engine.cosmeticRandom());
  // The strips are passed in the order End, End2, End3, Fir, Fir2. The theme is chosen anew at
  // each call, so a change of MapPlayType takes effect the next time a view is built; a nightmare
  // map keeps the main theme.
  run_->parallax = std::make_unique<Parallax>(
      std::array<eng::Handle<eng::Node>, 5>{mapResEnd, mapResEnd2, mapResEnd3, mapResFirst, mapResFirst2},
      [this]() -> const FightTheme& { return MapPlayType == MapPlay::Treasure ? MapPreViewInfo : MapViewInfo; },
      engine.cosmeticRandom());

  // The kill walls come a second after the screen shows.
  later(1, [this] { addKillWalls(); });
}

void FightLayer::addKillWalls() {
  eng::Node* game = gameBg.get();
  if (!game) return;
  // Fixed on the screen: the left wall beside it, the bottom wall under it. The corner they leave
  // open below the left edge is closed by the hero's own off-screen test.
  const KillWall walls[] = {kLeftWall, kBottomWall};
  for (const KillWall& w : walls) {
    auto node = eng::Node::create();
    node->setPosition(w.at);
    auto body = std::make_shared<eng::PhysicsBody>(eng::BodyType::Static);
    // The offset of half the size puts the box's lower-left corner, not its centre, on the node's
    // position.
    body->addShape({.geometry = eng::edgeBox(w.size, {w.size.width / 2, w.size.height / 2}),
                    .tag = static_cast<int>(CollisionType::kCollisionTypeMapDieUnit),
                    .masks = kDeathStripMasks});
    node->addComponent(body);
    game->addChild(node, 0);
    // heroOffScreenCheck stays idle while this list is empty, and takes the first entry, the left
    // wall, as the one to report.
    killWalls.push_back(node);
  }
}

void FightLayer::initWorld() {
  // A repeated call keeps the world in use. dropRun and onExit clear the pointer, so the next run
  // attaches again.
  if (world) return;
  world = PhysicsManager::getInstance();
  if (!world) return;
  world->Resume();
  if (eng::PhysicsWorld* w = world->world()) {
    // The model is looked up at every contact instead of being captured, because a restart frees
    // it; with no model the answer is false.
    w->setContactBeginHandler([this](const eng::ContactBegin& c) {
      FightLogic* rules = logic();
      return rules ? rules->BeginCallBack(c) : false;
    });
  }
}

void FightLayer::InitUI() {
  eng::Node& ui = *UIBg.get();
  auto root = layerNode(ui, 0);
  mapUIRes = root;
  // The HUD hangs under mapUIRes, which goes with UIBg's children in dropRun, so a restart builds
  // it anew.
  run_->hud = std::make_unique<Hud>(*root, run_->GameType, InputInfo.selectPoint);
  FightChildLayer& layout = run_->hud->layout();
  MpView = layout.MpView;
  BzView = layout.BzView;

  const int scheme = static_cast<int>(GameSetLogic::getInstance().getControlType());
  const bool tutorial = run_->GameType == RunKind::Tutorial;
  run_->controls = std::make_unique<Controls>(*root, scheme, tutorial,
                                              ControlHandlers{
                                                  .jump = [this] { ClickJump(false); },
                                                  .fight = [this] { ClickFight(false, std::nullopt); },
                                                  .baoz = [this] { ClickBaoz(false); },
                                                  .pause = [this] { ClickPause(); },
                                                  .skip =
                                                      [this] {
                                                        // Only a run that goes on is skipped.
                                                        if (gameIsOver || !hero()) return;
                                                        // The skip is counted and written out first, then
                                                        // the run ends as a win: GameOver gets true.
                                                        PlayerInfoLogic& p = PlayerInfoLogic::getInstance();
                                                        p.setNewGuidSkipNum(gainCount(p.getNewGuidSkipNum(), 1));
                                                        p.flushData();
                                                        GameOver(true);
                                                      },
                                              },
                                              10);
  // Only the tutorial's first part begins without these two buttons; GuidType 2 has them from the
  // start.
  if (tutorial && run_->GuidType == 1) {
    if (auto* n = run_->controls->JumpBtn.get()) n->setVisible(false);
    if (auto* n = run_->controls->FightBtn.get()) n->setVisible(false);
  }
  // Needs mapUIRes, which was set at the top of this method; without it the panel would silently
  // not be built.
  buildPausePanel();

  RunEffectNodes nodes{.hudRoot = mapUIRes, .screen = handle()};
  for (size_t i = 0; i < 3; ++i) nodes.chestKeys[i] = layout.ChestsView[i];
  ChestKeyRules keys{
      .GetChestsMaps = [this] { return logic() ? logic()->GetChestsMaps : 0; },
      .isOpenChests = [this] { return logic() && logic()->isOpenChests; },
      .armTreasure =
          [this] {
            // The count returns to 0 in the same step that raises the flag, so the two readers
            // above never see one changed without the other. With no model they answer 0 and
            // false.
            if (FightLogic* l = logic()) {
              l->GetChestsMaps = 0;
              l->isOpenChests = true;
            }
          },
  };
  run_->effects = std::make_unique<RunEffects>(*this, nodes, keys);

  // Given the run's timers node as its screen, so an action it starts there ends when the run is
  // dropped.
  auto plot =
      eng::Node::create<PlotPlayer>(PlotPlayerNodes{.screen = run_->timers, .hudRoot = UIBg}, InputInfo.selectPoint);
  PlotBg->addChild(plot, 0);
  run_->plot = plot;
}

// Fills the playfield back to front in time as well: scenery, the first stretch of ground, the
// hero, his shadow, the pet, and at last the camera, which is set up once they are in the tree.
void FightLayer::InitMap() {
  run_->parallax->CreateBgFgView();
  MapStreamer& map = *run_->streamer;
  map.createFMap();
  for (int i = 0; i < MapStreamer::kFirstPieces; ++i) map.createMap();

  FightLogic& rules = *run_->logic;
  if (auto made = makeHero(true)) {
    PlayerRoles* h = made.get();
    h->setPosition(GuanKaBaseSet::m_PlayerStartPos);
    mapMainRes->addChild(made, 10);
    // The hero is put into his run and stopped at once, so he waits at the start place in a
    // running pose's state; he is hidden below until the start shows him.
    h->doEvent(RoleEvent::beRun);
    h->doEvent(RoleEvent::stop);
    heroEntered(*h);
    h->setVisible(false);
  }
  auto shadow = ZKcreateSprite("Ui/FightLayer/yingzi.png");
  shadow->setVisible(false);
  mapMainRes->addChild(shadow, 9);
  run_->playerYinzi = shadow;
  placePet(false);

  run_->camera->InitCarmer();
  // Holding entry 14 gives one free save for the whole run, not one for each death.
  run_->chances.freeSavePlayerNum = rules.HeroSkillInfos.contains(14) ? 1 : 0;
}

// Every new hero: the screen is its host, it plays in normal form, and the HUD shows its charges.
void FightLayer::heroEntered(PlayerRoles& h) {
  h._delegate = this;
  if (run_ && run_->hud) {
    run_->hud->showNormalForm();
    run_->hud->setPips(h.MpPoint);
  }
}

// Points playerInfo at the new hero before the caller has put him into the tree, so hero() can
// answer with one who has no parent; followHero tests for that. Returns null when there is no
// model.
std::shared_ptr<PlayerRoles> FightLayer::makeHero(bool withPet) {
  FightLogic* rules = logic();
  if (!rules) return nullptr;
  auto made = rules->InitPlayerData(run_->GameType == RunKind::Tutorial ? std::optional<int>(4) : std::nullopt);
  playerInfo = made.hero;
  // A pet made beside a hero that does not show it is freed here; the pet on screen (a death
  // dash keeps it where it is) stays the run's pet.
  if (withPet) run_->pet = made.pet;
  return made.hero;
}

void FightLayer::placePet(bool visible) {
  if (!run_) return;
  std::shared_ptr<PetRoles> pet = run_->pet;
  if (!pet) return;
  // Parent, place, host and first state are set once, on the first call. Later calls change only
  // the visibility, so the pet stays where it has got to.
  if (!pet->parent()) {
    pet->setAnchorPoint({0.5, 0});
    pet->setPosition(400, 430);
    mapMainRes->addChild(pet, 10);
    pet->doEvent(RoleEvent::beRun);
    pet->_delegate = this;
    pet->runType(1);
  }
  pet->setVisible(visible);
}

// Ends a dash: the ground stops, and the hero flies by an action, not by physics, to a spot above
// the landing piece, after which FlyOnPlant puts him back into play. It needs a dash effect on the
// hero and a physics world, and otherwise does nothing.
void FightLayer::FlyToPlant() {
  PlayerRoles* h = hero();
  if (!h || !h->parkourEf || !world || !run_) return;
  // The dash lands on the map that plays, a side map's too.
  MapStreamer& map = activeMap();
  BasicMapUnits* piece = map.landingPiece();
  if (!piece) {
    // No piece to land on yet, so it asks again every half second for as long as the turn number
    // stays the one taken here.
    later(0.5, [this, turn = run_->flyToPlantTurn] {
      if (run_ && run_->flyToPlantTurn == turn) FlyToPlant();
    });
    return;
  }
  CameraNode* cam = camera();
  eng::PhysicsBody* heroBody = h->physicsBody();
  eng::PhysicsBody* pieceBody = piece->physicsBody();
  if (!cam || !heroBody) return;
  // Brings the scenery back from dash speed but also starts the ground, so the ground must be
  // stopped after this line and not before.
  reSetMapSpeed();
  LogicFt = 0.06;
  h->IsFlyToPlant = true;
  stopMapSpeed(map.layer.node.get());
  StarPlayerCamera(false);
  // A piece without a body is located by its node's origin instead.
  const eng::Vec2 pieceAt = pieceBody ? pieceBody->position() : piece->convertToWorldSpace({0, 0});
  const eng::Vec2 target = cam->convertToNodeSpace(pieceAt) + eng::Vec2{0, 150};
  eng::Vec2 move = target - cam->convertToNodeSpace(heroBody->position());
  // A climb is flown in full, a drop only by a quarter: -200 becomes -50, which leaves the hero
  // above his target.
  if (move.y < 0) move.y /= 4;
  eng::Handle<PlayerRoles> who = playerInfo;
  // The time grows with the distance across: 0 takes 0.5 s, 400 takes 0.75 s, 800 takes 1 s.
  auto flight =
      eng::Sequence::create({eng::MoveBy::create((move.x / 800 + 1) * 0.5, move), eng::CallFunc::create([this, who] {
                               // The flight may end after the hero has been replaced, so he is
                               // looked up again through the handle.
                               PlayerRoles* p = who.get();
                               if (!p) return;
                               p->IsFlyToPlant = false;
                               p->FlyOnPlant(true);
                               StopPlayerCamera(true, false, false);
                             })});
  // The tag lets CancelFlyToPlant stop this flight without touching the hero's other actions.
  flight->setTag(kFlyToPlantTag);
  h->runAction(flight);
}

void FightLayer::CancelFlyToPlant() {
  if (!run_) return;
  run_->flyToPlantTurn += 1;  // a pending retry finds it is no longer wanted
  PlayerRoles* h = hero();
  if (!h) return;
  h->stopActionByTag(kFlyToPlantTag);
  // A stopped action never reaches its closing call, so the flag and the camera have to be put
  // right here. FlyOnPlant is left out, because the hero has not landed.
  if (h->IsFlyToPlant) {
    h->IsFlyToPlant = false;
    StopPlayerCamera(true, false, false);
  }
}

// True only while the main map rolls with a hero who just runs: a dash, a landing flight, a
// following camera, a side map in any phase, or a finished run all make it false.
bool FightLayer::isOrdinaryMapSpeed() const {
  const PlayerRoles* h = hero();
  if (!run_ || !h || gameIsOver || h->IsParkour || h->IsFlyToPlant || h->IsCarmerFollow) return false;
  if (run_->side && run_->side->phase() != SidePhase::Main) return false;
  return run_->streamer->layer.IsRun;
}

// ---- entering and leaving ----

void FightLayer::onEnter() {
  Screen::onEnter();
  // Later entries end here, so the music, the start and the two loops are set up a single time.
  if (entered_) return;
  entered_ = true;
  if (auto* p = Progress::current()) p->setShowSceneInd(ShowSceneInd::Fight);
  scheduleUpdate([this](double dt) { onEnterFrame(dt); });
  SoundManager& sound = app().sound();
  if (!run_) return;
  // A stage opens through InitTask; the tutorial and the endless run go straight to a countdown
  // from 3.
  switch (run_->GameType) {
    case RunKind::Stage:
      sound.PlayBgSound("GBg1");
      InitTask(false);
      break;
    case RunKind::Tutorial:
      sound.PlayBgSound("GBg1");
      run_->guide->InitGuid();
      if (run_->GuidType == 2) {
        run_->isControlLock = false;
        toast("英雄，你已完成教学关卡所有内容，快去战场上小试身手吧！");
      }
      startGame(3);
      break;
    case RunKind::Endless:
      sound.PlayBgSound("GBg2");
      startGame(3);
      break;
  }
  // A frame of no length: it sets hero, bars and distances before the first real one, so the HUD
  // does not show its starting values.
  onEnterFrame(0);
  scheduleLogic();
}

void FightLayer::onExit() {
  Screen::onExit();
  if (auto* p = Progress::current()) p->setShowSceneInd(ShowSceneInd::Main);
  // A slow motion of a dying boss must not outlive the run.
  if (auto* d = eng::Director::current()) d->setTimeScale(1);
  // The pointer is cleared together with the manager it came from, which also lets initWorld
  // attach afresh.
  PhysicsManager::purgeInstance();
  world = nullptr;
  unscheduleUpdate();
}

// Stores the hero's charges and power as ClickBack does on leaving, since closing the game does
// not pass through there.
void FightLayer::gameClosing() { saveBerserk(); }

void FightLayer::GameOver(std::optional<bool> won) {
  if (run_) run_->death->GameOver(won);
}

void FightLayer::savePlayer(std::optional<double> hpFactor, std::optional<double> dashTime, bool keepPlace) {
  if (run_) run_->death->savePlayer(hpFactor, dashTime, keepPlace);
}

void FightLayer::ExitFight(bool win) {
  if (run_) run_->death->ExitFight(win);
}

void FightLayer::InitTask(bool skipPlot) {
  if (run_) run_->start->InitTask(skipPlot);
}

void FightLayer::startGame(std::optional<int> digits) {
  if (run_) run_->start->startGame(digits);
}

// GameResume uses the same countdown with an empty callback, because a resume must not start the
// run a second time.
void FightLayer::ReadyCartoon(std::function<void()> callback) {
  if (run_) run_->start->ReadyCartoon(std::move(callback));
}

// ---- loops ----

void FightLayer::scheduleLogic() {
  // Arms one tick only; onLogic arms the next as its last act, so a new LogicFt counts from the
  // following tick. Calling this while a tick is pending would leave two chains running side by
  // side.
  if (!run_) return;
  eng::Handle<eng::Node> self = handle();
  eng::performWithDelay(run_->timers.get(), std::max(0.0, LogicFt - kEpsilon), [this] { onLogic(); });
}

// The order within a frame is fixed: maps move, physics steps over them, the active map looks at
// its ground, and flushPlayer then puts the hero's node where his body ended up.
void FightLayer::onEnterFrame(double dt) {
  // Frees the runs that dropRun put aside, now that the click which dropped them is over. It
  // stands before the tests so that it also happens during a pause.
  retired_.clear();
  if (!run_ || run_->IsPause) return;
  // After the end the bodies still move, so a fall plays out, while maps and HUD stand still.
  if (gameIsOver) {
    if (world) world->DoStep(kPhysicsPace * dt);
    return;
  }
  if (world) {
    moveMap(dt);
    world->DoStep(kPhysicsPace * dt);
  }
  activeMap().getPlant();
  flushPlayer();
}

std::optional<FollowHero> FightLayer::followHero() const {
  PlayerRoles* h = hero();
  eng::Node* game = gameBg.get();
  if (!h || !game || !h->parent()) return std::nullopt;
  // Gives two places: screen is the hero in gameBg's frame, after the camera's transform, while x
  // is his place inside the camera node.
  return FollowHero{.screen = game->convertToNodeSpace(h->parent()->convertToWorldSpace(h->position())),
                    .x = h->position().x,
                    .state = h->getState(),
                    .dashing = h->IsParkour,
                    .cameraFollow = h->IsCarmerFollow,
                    .flyToPlant = h->IsFlyToPlant};
}

void FightLayer::moveMap(double dt) {
  if (!run_ || !run_->GameStar || run_->IsPause || gameIsOver) return;
  std::optional<FollowHero> followed = followHero();
  // The camera moves before the physics step, so it is told how far the step is about to carry the
  // hero: a velocity of 10 over 1/60 s gives 10 * 6 / 60 = 1.
  if (PlayerRoles* h = hero(); followed && h && h->physicsBody())
    followed->flightStep = h->physicsBody()->velocity().x * kPhysicsPace * dt;
  run_->camera->follow(followed);
  run_->streamer->layer.advance(dt);
  if (MapStreamer* side = run_->side ? run_->side->streamer() : nullptr) side->layer.advance(dt);
}

// Copies the hero's state to his node and the HUD once per frame, then decides on his death. As
// the death test is in here, a loss of hit points takes effect at the next frame that gets this
// far.
void FightLayer::flushPlayer() {
  PlayerRoles* h = hero();
  if (!h || !run_) return;
  FightLogic& rules = *run_->logic;
  if (world)
    if (eng::PhysicsBody* body = h->physicsBody()) body->placeNodeOnBody();

  Hud& hud = *run_->hud;
  // Guards the two divisions below against a maximum of zero. Power and berserk bars share this
  // maximum.
  const double mpMax = h->MpMaxVal > 0 ? h->MpMaxVal : 1;
  hud.setBars(h->HpMaxVal > 0 ? h->HpVal / h->HpMaxVal : 0, h->MpVal / mpMax, h->BzVal / mpMax);
  if (EnemyBossRoles* boss = BossRoles.get())
    if (boss->Hp && boss->HpMax > 0) hud.setBossBar(*boss->Hp / boss->HpMax);
  hud.setPips(h->MpPoint);
  // Offered only in normal form, with at least one full charge and outside a dash; checked every
  // frame, so no other code has to hide the button.
  if (auto* b = run_->controls->BaoZBtn.get())
    b->setVisible(h->RoleType == RoleForm::Normal && h->MpPoint >= 1 && !h->IsParkour);

  // Added up first and cut to a whole number afterwards, so fractions count together: 10.6 + 3.6 +
  // 100 gives 114, not 113.
  rules.AllPoints =
      static_cast<long long>(std::trunc(rules.GetRCoins + rules.GetYQs + static_cast<double>(rules.GetPoints)));
  hud.setScore(rules.AllPoints);

  // How far the hero has fallen behind his start place: 30 to the left gives 30, 30 to the right
  // gives -30. While the camera follows him the start place's own x is used.
  h->MoveDisPos =
      h->IsCarmerFollow ? GuanKaBaseSet::m_PlayerStartPos.x : GuanKaBaseSet::m_PlayerStartPos.x - h->position().x;

  MapStreamer& map = *run_->streamer;
  const double groundX = mapRunRes ? mapRunRes->position().x : 0;
  if (run_->GameType == RunKind::Stage) {
    // The ground's x falls below zero as it rolls left, and 100 units make a metre: with a length
    // of 50000 and x at -12345.6 the result is 37655 / 100, cut to 376. Past the end it stays at
    // 0.
    const double left = std::trunc((map.MaxMapDisNum + std::trunc(groundX)) / 100);
    run_->MapRunDisNum = static_cast<long long>(std::max(0.0, left));
    hud.setMetresLeft(run_->MapRunDisNum);
  } else if (run_->GameType == RunKind::Endless) {
    endlessBossCheck(groundX);
  }

  // Zero hit points end the run only on ordinary ground. The tutorial fills them up again, and a
  // nightmare map gives back those saved on entry and sends the hero home. After a real death the
  // rest of this frame's work is skipped.
  if (h->HpVal <= 0) {
    if (run_->GameType == RunKind::Tutorial) {
      h->HpVal = h->HpMaxVal;
    } else if (MapPlayType == MapPlay::Nightmare) {
      // The way back stops the camera layer's actions itself; a death while the map is still
      // being entered keeps the 20 s timer that takes the hero back later.
      h->HpVal = PlayerSaveHp;
      StopNMareMap();
    } else {
      GameOver();
      return;
    }
  }

  if (eng::Node* shadow = run_->playerYinzi.get()) {
    const eng::Vec2 p = h->position();
    if (ShowYinzi && p.y > ShowPlantY + 20) {
      // The shadow keeps full size up to 105 above the ground and then shrinks: at 205 it is 0.75,
      // and from 305 upwards it stays at 0.5.
      const double above = p.y - ShowPlantY - 105;
      shadow->setVisible(true);
      shadow->setPosition(p.x - 20, ShowPlantY + 30);
      shadow->setScale(above > 0 ? 1 - std::min(above / 400, 0.5) : 1);
    } else {
      shadow->setVisible(false);
    }
  }
  heroOffScreenCheck();
}

// The kill walls' corners left open a gap; a hero out past either wall's line dies as if he met it.
void FightLayer::heroOffScreenCheck() {
  PlayerRoles* h = hero();
  // Waits for the physics world and the walls, so a hero still being placed is not reported, and
  // skips one who already was.
  if (!h || gameIsOver || !world || killWalls.empty() || run_->offScreen == playerInfo) return;
  auto at = followHero();
  if (!at || (at->screen.x >= kOffScreenLeftX && at->screen.y >= kOffScreenBottomY)) return;
  FightLogic* rules = logic();
  eng::Node* wall = killWalls.front().get();
  if (!rules || !wall) return;
  run_->offScreen = playerInfo;  // reported once for each hero
  // The left wall is passed even if he left at the bottom, with an empty contact, because the
  // callback needs a wall node and no real contact took place.
  rules->PlayerJumpToDieUnitCallBack(*h, *wall, ContactInfo{});
}

void FightLayer::endlessBossCheck(double groundX) {
  Run& r = *run_;
  // Whole metres from the ground's roll to the left: x at -50050 gives 500, and a ground still
  // right of zero gives 0.
  const long long d = static_cast<long long>(std::trunc(std::abs(std::min(groundX, 0.0)) / 100));
  const bool bossLives = static_cast<bool>(BossRoles);
  // Metres run while a boss lives go into the offset, so neither the shown distance nor the way to
  // the next boss grows meanwhile. It compares with the previous frame's value and must stand
  // before the line that overwrites it.
  if (bossLives) r.MapRunDisOffsetNum += d - r.MapRunDisNum;
  r.MapRunDisNum = d;
  // With CreateBossInd at 0 and 60 metres set aside, the next boss comes at 560 metres. A living
  // boss holds back another.
  if (d - r.MapRunDisOffsetNum >= static_cast<long long>(r.CreateBossInd + 1) * 500 && !bossLives) {
    r.CreateBossInd += 1;
    PlannedBoss boss = endlessBossOf(InputInfo.selectPoint, r.CreateBossInd);
    r.BossInd = boss.BossInd;
    r.BossBloodNum = boss.BossBloodNum;
    // Set before createBoss, so the model already has the new attack level when it makes the boss.
    if (FightLogic* rules = logic()) rules->BossAtkLv = boss.bossAtkLv;
    createBoss(BossRecord{.BossInd = static_cast<int>(boss.BossInd), .BossBloodNum = boss.BossBloodNum});
  }
  r.hud->setMetresRun(d - r.MapRunDisOffsetNum);
}

void FightLayer::onLogic() {
  Run* r = run_.get();
  if (!r) return;
  if (r->GameStar && !r->IsPause) {
    MapStreamer& map = *r->streamer;
    if (!gameIsOver) {
      MapStreamer& active = activeMap();
      // Pieces and objects left behind are removed before new ones are made, on whichever map is
      // being played.
      active.removeMap();
      active.removeMapTools();
      active.createMapTools();
      r->parallax->recycle();
    }
    if (r->GameType == RunKind::Stage) r->hud->setProgress(map.MapRunNum, map.MaxMapNum);
    // The model's own end test runs only while the main map's createEndUnit is not set.
    if (!map.createEndUnit) r->logic->isGameOver();
    if (r->GameType == RunKind::Endless) {
      // One tenth faster for every full 500 metres: 499 gives 1, 1200 gives 1.2. Metres run
      // against a boss count here, unlike in the shown distance.
      const double f = 1 + 0.1 * std::trunc(static_cast<double>(r->MapRunDisNum) / 500);
      if (std::abs(f - r->SpeedMulNum) > kEpsilon) {
        toast("奔跑速度提升！");
        r->SpeedMulNum = f;
        // Storing the factor moves nothing by itself: setMapSpeed multiplies it in, so the speed
        // has to be set again.
        reSetMapSpeed();
      }
    }
  }
  // Arms the next tick also when paused or over; without it streaming would not go on after a
  // resume or a revival.
  scheduleLogic();
}

// ---- host operations ----

void FightLayer::PlayCartoonByType(int code, eng::Node* object, std::optional<eng::Vec2> point) {
  if (run_ && run_->effects) run_->effects->PlayCartoonByType(code, object, point);
}

void FightLayer::PlayCartoonByType(int code, int number) {
  if (run_ && run_->effects) run_->effects->PlayCartoonByType(code, number);
}

void FightLayer::toast(const std::string& text, double hold) { app().addTextDialog(text, {.hold = hold}); }

void FightLayer::imageToast(std::shared_ptr<eng::Node> node) { app().addImageDialog(std::move(node)); }

void FightLayer::StartCarmer(CameraMarker& marker) {
  if (run_) run_->camera->StartCarmer(marker);
}

void FightLayer::StopCarmer(CameraMarker& marker) {
  // When the rig reports that it stopped, the camera is set by the hero at once and does not wait
  // for the next frame.
  if (run_ && run_->camera->StopCarmer(marker)) run_->camera->follow(followHero());
}

void FightLayer::CarmerScale(int kind) {
  if (!run_) return;
  run_->camera->CarmerScale(kind);
  // The view widens from this frame on (a zoom back without a zoom out jumps to the widest view):
  // what it will show is streamed in now, not at the next tick.
  if (run_->GameStar && !run_->IsPause && !gameIsOver) activeMap().coverView();
}

void FightLayer::CarmerShake(int steps) {
  if (run_) run_->camera->CarmerShake(steps);
}

void FightLayer::StarPlayerCamera(std::optional<bool> zoom) {
  if (FightLogic* l = logic()) l->StarPlayerCamera(zoom);
}

void FightLayer::StopPlayerCamera(std::optional<bool> immediate, std::optional<bool> shiftByHero,
                                  std::optional<bool> zoom) {
  if (FightLogic* l = logic()) l->StopPlayerCamera(immediate, shiftByHero, zoom);
}

void FightLayer::setMapSpeed(double v) {
  if (!run_) return;
  // The ground stands still while a side map is entered or left; the scenery keeps its speed.
  const SidePhase phase = run_->side ? run_->side->phase() : SidePhase::Main;
  // Only the ground is scaled by FightRunViewSpeed and the run's factor; the scenery gets v as it
  // came.
  if (phase != SidePhase::Entering && phase != SidePhase::Leaving)
    activeMap().layer.start(v * GuanKaBaseSet::FightRunViewSpeed.x * run_->SpeedMulNum, ScrollKind::Runner);
  run_->parallax->setSpeed(v);
}

// Only for a live hero in a run that goes on (the boss's death can come at any moment).
void FightLayer::reSetMapSpeed() {
  PlayerRoles* h = hero();
  if (!h || gameIsOver) return;
  // A berserk hero runs at 1.3 times the usual speed. A dash's factor of 3 is not known here, so
  // calling this ends the dash's pace.
  setMapSpeed(GuanKaBaseSet::FightPlayerVelocity * (h->RoleType == RoleForm::Berserk ? 1.3 : 1));
}

// Finds the roll by its node, first the two maps, then the five scenery strips; a node that is
// none of these is ignored.
void FightLayer::stopMapSpeed(eng::Node* layer) {
  if (!layer || !run_) return;
  if (run_->streamer->layer.node.get() == layer) {
    run_->streamer->layer.stop();
    return;
  }
  if (MapStreamer* side = run_->side ? run_->side->streamer() : nullptr; side && side->layer.node.get() == layer) {
    side->layer.stop();
    return;
  }
  for (Strip s : {Strip::End, Strip::End2, Strip::End3, Strip::Fir, Strip::Fir2})
    if (run_->parallax->layer(s).node.get() == layer) run_->parallax->layer(s).stop();
}

// Stops main and side map alike, whichever rolls. Nothing here remembers the speed, so whoever
// goes on must set it again, as GameResume does.
void FightLayer::StopAllMap() {
  if (!run_) return;
  run_->streamer->layer.stop();
  if (MapStreamer* side = run_->side ? run_->side->streamer() : nullptr) side->layer.stop();
  run_->parallax->stop();
}

void FightLayer::ReFlushMapView() {
  if (run_) run_->streamer->refreshPieces();
}

// Shows a value at once. flushPlayer sends the HUD the hero's own hit points each frame, so a
// fraction that differs from them does not last.
void FightLayer::setHpBar(double fraction) {
  if (run_)
    if (auto* b = run_->hud->layout().HpView.get()) b->setProgress(fraction, 1);
}

void FightLayer::showHeroHead(const std::string& path) {
  if (run_) run_->hud->showHeroHead(path);
}

void FightLayer::hideChestSlots() {
  if (run_) run_->hud->hideChestSlots();
}

void FightLayer::showCoinCombo(int count) {
  if (run_) run_->hud->showCoinCombo(count);
}

void FightLayer::hideCoinCombo() {
  if (run_) run_->hud->hideCoinCombo();
}

void FightLayer::showGuid(int kind, int step) {
  // Only the tutorial creates a guide, so in other runs the call does nothing.
  if (run_ && run_->guide) run_->guide->showGuid(kind, step);
}

// ---- the boss ----

void FightLayer::createBoss(std::optional<BossRecord> record) {
  if (!run_) return;
  // Without a record, as from the debug button, an empty one is used and the title falls back to
  // number 1.
  BossRecord r = record.value_or(BossRecord{});
  PlayCartoonByType(4, r.BossInd.value_or(1));
  BossMade made = run_->logic->createEnemyBoss(r);
  if (!made.boss) return;
  made.boss->_delegate = this;
  // Starts beyond the left edge of the screen, in a layer the camera does not move.
  made.boss->setPosition(-200, 450);
  BossRes->addChild(made.boss, 0);
  BossRoles = made.boss;
  // Called only after host, place and parent are set and BossRoles points at the boss, so his
  // logic can rely on them.
  made.boss->InitLogic();
  IsBossDie = false;
  // A boss without a level shows the bare prefix.
  run_->hud->showBoss(made.portrait, made.name, "Lv " + (made.Lv ? std::to_string(*made.Lv) : std::string()));
}

// Forgets the boss and hides his panel first, even if the run is over or the hero gone, so that
// endlessBossCheck counts metres again. Only a live run goes on to reward the hero with a dash.
void FightLayer::KillBoss() {
  BossRoles.reset();
  if (run_) run_->hud->hideBoss();
  PlayerRoles* h = hero();
  if (!h || gameIsOver || !run_) return;
  // Clears what a jump or fall left on the body, so it does not carry over into the dash.
  if (eng::PhysicsBody* body = h->physicsBody()) {
    body->resetForces();
    body->setVelocity({0, 0});
  }
  StopPlayerCamera(false);
  h->BeginParkour();
  // Set directly, since reSetMapSpeed would give the running pace and not three times it.
  setMapSpeed(3 * GuanKaBaseSet::FightPlayerVelocity);
  LogicFt = 0.03;
}

}  // namespace game
