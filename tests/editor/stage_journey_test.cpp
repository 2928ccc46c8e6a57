// The editors as a level designer uses them, by mouse and keys in the whole desktop game on scratch
// copies of the stage files: from the hub's top bar a coin pattern is drawn, moved and saved; a
// module with every kind of element is built with it, previewed, saved and loaded again; at the
// next start of the game a stage that lays that module is played to its end by the test bot.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "editor/edit_map_layer.h"
#include "editor/test_layer.h"
#include "editor_fixture.h"
#include "engine/text/label.h"
#include "fight/entities/enemy_roles.h"
#include "fight/entities/machines.h"
#include "fight/entities/map_units.h"
#include "fight/entities/pitfalls.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/tools.h"
#include "fight/logic/fight_logic.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/run.h"
#include "screens/results/game_result_layer.h"
#include "shell/main_scene.h"
#include "stage/stage_files.h"
#include "support/run_bot.h"

namespace game::editor_test {
namespace {

constexpr int64_t kPattern = 150;  // a free pattern number
constexpr int64_t kModule = 3;     // the module of stage 2
constexpr int64_t kStage = 2;      // a stage of that one module, no story and no boss

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a module file but that of one module.
std::vector<std::string> linesBut(const std::string& text, int64_t id) {
  std::vector<std::string> out;
  std::istringstream in(text);
  const std::string skipped = "FightMapUserDefine[" + std::to_string(id) + "]";
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with(skipped)) out.push_back(line);
  return out;
}

// What the run made of an element node, by the kind number the module file gives it.
std::optional<ElementKind> kindOf(eng::Node* n) {
  if (dynamic_cast<CoinTools*>(n)) return ElementKind::Coins;
  if (dynamic_cast<GameTools*>(n) || dynamic_cast<PreciousTools*>(n) || dynamic_cast<ChestsTools*>(n))
    return ElementKind::PickUp;
  if (dynamic_cast<BasicPitfalls*>(n)) return ElementKind::Trap;
  if (dynamic_cast<EnemyRoles*>(n)) return ElementKind::Enemy;
  if (dynamic_cast<BasicMachines*>(n)) return ElementKind::Machine;
  if (dynamic_cast<BasicTargets*>(n)) return ElementKind::Goal;
  return std::nullopt;
}

class StageJourney : public EditorGame {
 protected:
  MainScene* hub() { return dynamic_cast<MainScene*>(d().director().runningScene()); }

  // ---- the module editor ----
  EditMapLayer& editor() { return *screen<EditMapLayer>(); }
  eng::Node* node(int id) {
    auto it = editor().objectNodes.find(id);
    return it == editor().objectNodes.end() ? nullptr : it->second.get();
  }
  // Scrolls the map by dragging the top strip until map x `mapX` shows at screen x 640.
  void scrollTo(double mapX) {
    for (int i = 0; i < 10; ++i) {
      const double want = 640 - mapX - editor().map.get()->position().x;
      if (std::abs(want) < 0.5) return;
      const double step = std::clamp(want, -900.0, 900.0);
      const double from = step < 0 ? 1100 : 200;
      d().swipe({from, 695}, {from + step, 695});
    }
    FAIL() << "the top strip did not scroll the map to " << mapX;
  }
  // Types the type into the input beside the add button, adds the object and drags it by mouse so
  // that it stands at `at` on the map; the id of the new object.
  int add(const char* caption, int tp, eng::Vec2 at) {
    const eng::Vec2 b = button(caption);
    eng::TextField* field = fieldRightOf(b);
    if (!field) {
      ADD_FAILURE() << "no input beside " << caption;
      return 0;
    }
    if (field->text() != std::to_string(tp)) enter(*field, std::to_string(tp));
    const size_t before = editor().doc.objects.size();
    d().tap(b);
    if (editor().doc.objects.size() != before + 1) {
      ADD_FAILURE() << caption << " " << tp << " added nothing";
      return 0;
    }
    const int id = editor().doc.objects.back().id;
    dragTo(id, at);
    return id;
  }
  // Drags an object by the finger so that its record's position becomes `at`.
  void dragTo(int id, eng::Vec2 at) {
    eng::Node* n = node(id);
    ASSERT_TRUE(n);
    eng::Node* handle = n;
    if (auto* spring = dynamic_cast<SpringMachines*>(n)) handle = spring->MoveNode.get();
    if (!n->children().empty() && editor().doc.find(id)->record.uTp == ElementKind::Coins)
      handle = n->children().front().get();
    const eng::Vec2 from = grab(*handle);
    const eng::Vec2 move = at - editor().doc.find(id)->record.offset;
    d().swipe(from, from + move);
    EXPECT_NEAR(editor().doc.find(id)->record.offset.x, at.x, 1) << "object " << id;
    EXPECT_NEAR(editor().doc.find(id)->record.offset.y, at.y, 1) << "object " << id;
  }
  // The input that stands on an entity at `offset` from its origin.
  eng::TextField* inputOn(int id, eng::Vec2 offset) {
    eng::Node* n = node(id);
    if (!n) return nullptr;
    for (eng::TextField* f : find<eng::TextField>())
      if (f->parent() == n && std::abs(f->position().x - offset.x) < 1 && std::abs(f->position().y - offset.y) < 1)
        return f;
    return nullptr;
  }

  // ---- the run ----
  FightLayer* fight() { return screen<FightLayer>(); }
};

TEST_F(StageJourney, APatternAndAModuleMadeByMouseAndKeysArePlayedInARun) {
  if (!makeScratch()) GTEST_SKIP() << "needs the asset build";
  ASSERT_TRUE(startWholeGame()) << "the title did not lead to the hub";
  const std::string shippedModules = readAll(modulesFile());

  // ---- the coin-pattern editor, from the stamina "+" ----
  ASSERT_TRUE(hub() && hub()->topBar().AddPowerBtn.get());
  d().tap(d().designCenter(*hub()->topBar().AddPowerBtn.get()));
  d().stepSeconds(1);
  TestLayer* coins = screen<TestLayer>();
  ASSERT_TRUE(coins) << "the stamina + did not open the coin-pattern editor";
  // Three coins of type 1 and one of type 3, each dragged off the spawn point to its place.
  const std::vector<eng::Vec2> places = {{300, 200}, {350, 250}, {400, 300}, {450, 250}};
  for (size_t i = 0; i < places.size(); ++i) {
    if (i == 3) enterAt({190, 620}, "3");
    d().tap(button("添加金币"));
    d().swipe({50, 50}, places[i]);
  }
  ASSERT_EQ(coins->doc.Coins.size(), 4u);
  EXPECT_EQ(coins->doc.Coins.back().coinType, 3);
  // A box over the first three; the right arrow moves them 2 px a press, a drag moves them on.
  d().swipe({260, 160}, {420, 320});
  ASSERT_EQ(coins->doc.SelectObj.size(), 3u);
  for (int i = 0; i < 5; ++i) d().pressKey(eng::Key::Right);
  d().swipe({310, 200}, {310, 230});
  EXPECT_EQ(coins->doc.Coins[0].position, (eng::Vec2{310, 230}));
  EXPECT_EQ(coins->doc.Coins[3].position, (eng::Vec2{450, 250}));
  shot("journey_coin_editor.png");
  viaDialog("保存", std::to_string(kPattern));
  const CoinPattern drawn = coins->doc.save();
  {
    CoinPatternFile file(patternsFile());
    ASSERT_TRUE(file.load());
    ASSERT_TRUE(file.content().CoinTypeDefine.count(kPattern));
    EXPECT_EQ(file.content().CoinTypeDefine.at(kPattern), drawn);
    EXPECT_EQ(data_->CoinTypeDefine().CoinTypeDefine.at(kPattern), drawn) << "the game does not use the saved pattern";
  }
  d().tap(button("返回"));
  d().stepSeconds(1);
  ASSERT_TRUE(atHub());

  // ---- the module editor, from the coin "+" ----
  d().tap(d().designCenter(*hub()->topBar().AddCoinBtn.get()));
  d().stepSeconds(2);  // the physics and the hero start 1.5 s in
  ASSERT_TRUE(screen<EditMapLayer>()) << "the coin + did not open the stage-module editor";
  ASSERT_TRUE(data_->Fight_IsEditMode);
  // The rules model's hero stands bodiless on the screen, out of the map's scroll; it is dragged.
  PlayerRoles* hero = editor().playerInfo.get();
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->parent(), &editor());
  EXPECT_FALSE(hero->physicsBody());
  EXPECT_EQ(hero->position(), (eng::Vec2{640, 380}));
  const eng::Vec2 heroAt = grab(*hero);
  d().swipe(heroAt, heroAt + eng::Vec2{-300, 0});
  EXPECT_EQ(hero->position(), (eng::Vec2{340, 380}));

  // Ground, type by type through the input beside "添加地形"; one piece too many is deleted again.
  const std::string ground = "111112233114115511111";
  const eng::Vec2 addGround = button("添加地形");
  eng::TextField* groundType = fieldRightOf(addGround);
  ASSERT_TRUE(groundType);
  for (char c : ground) {
    const std::string tp(1, c);
    if (groundType->text() != tp) enter(*groundType, tp);
    d().tap(addGround);
  }
  ASSERT_EQ(editor().doc.ground.size(), ground.size());
  // Piece 3 tapped on its picture becomes the one to delete and to modify.
  BasicMapUnits* third = editor().mapUnits[2].get();
  ASSERT_TRUE(third && third->viewPic.lock());
  d().tap(grab(*third->viewPic.lock()));
  EXPECT_EQ(editor().DelMapsInd, 3);
  EXPECT_EQ(editor().ModMapsInd, 3);
  d().tap(button("删除地形"));
  ASSERT_EQ(editor().doc.ground.size(), ground.size() - 1);
  // The modify dialog shows the piece's own offsets: confirming with an extra parameter keeps them.
  d().tap(button("修改地形"));
  d().stepSeconds(0.5);
  shot("journey_modify_dialog.png");
  {
    DialogChildLayer* dlg = dialog();
    ASSERT_TRUE(dlg);
    // Its inputs: the x and y offsets side by side and, below them, the extra parameter.
    std::vector<eng::TextField*> inputs;
    for (eng::TextField* f : find<eng::TextField>())
      for (eng::Node* p = f->parent(); p; p = p->parent())
        if (p == dlg) inputs.push_back(f);
    ASSERT_EQ(inputs.size(), 3u);
    for (eng::TextField* f : inputs) EXPECT_EQ(f->text(), "0");
    eng::TextField* para = *std::min_element(inputs.begin(), inputs.end(), [this](auto* a, auto* b) {
      return d().designCenter(*a).y < d().designCenter(*b).y;
    });
    enter(*para, "1");
    press(dlg->LeftBtn.get());
  }
  EXPECT_EQ(editor().doc.ground[2].mapPara, 1);
  EXPECT_EQ(editor().doc.ground[2].offset, (eng::Vec2{0, 0}));

  // One object of every kind, each typed, added and dragged into its place on the map.
  std::map<std::string, int> ids;
  scrollTo(600);
  EXPECT_EQ(hero->position(), (eng::Vec2{340, 380})) << "the hero scrolled with the map";
  ids["coins"] = add("添加金币", static_cast<int>(kPattern), {400, 230});
  ids["tool"] = add("添加道具", 2, {650, 240});
  ids["monster"] = add("添加怪物", 1, {900, 215});
  ids["target"] = add("添加目标物", 2, {1150, 240});
  // A drop ID typed into the monster's own input.
  ASSERT_TRUE(inputOn(ids["monster"], {0, 0}));
  enter(*inputOn(ids["monster"], {0, 0}), "8");
  EXPECT_EQ(editor().doc.find(ids["monster"])->record.para, 8);
  scrollTo(2500);
  ids["trap"] = add("添加陷阱", 2, {2500, 145});
  const int extra = add("添加陷阱", 7, {2300, 145});
  d().tap(button("删除"));  // the trap touched last
  EXPECT_FALSE(editor().doc.find(extra));
  scrollTo(3150);
  ids["rope"] = add("添加机关", 1, {3050, 390});
  // Its end post dragged 100 on makes the rope 700 long.
  {
    auto* rope = dynamic_cast<StropMachines*>(node(ids["rope"]));
    ASSERT_TRUE(rope && rope->EndStrop.get());
    const eng::Vec2 post = d().designCenter(*rope->EndStrop.get());
    d().swipe(post, post + eng::Vec2{100, 0});
    EXPECT_NEAR(editor().doc.find(ids["rope"])->record.LineWidth.value_or(0), 700, 1);
  }
  scrollTo(4300);
  ids["spring"] = add("添加机关", 2, {4300, 250});
  enter(*inputOn(ids["spring"], {-60, 100}), "170");
  enter(*inputOn(ids["spring"], {60, 100}), "250");
  EXPECT_EQ(editor().doc.find(ids["spring"])->record.SpringImpulse, (eng::Vec2{170, 250}));
  ids["guide"] = add("添加机关", 99, {4500, 280});
  enter(*inputOn(ids["guide"], {-30, 120}), "3");
  EXPECT_EQ(editor().doc.find(ids["guide"])->record.GuidInd, 3);
  ids["flying"] = add("添加飞行道具", 2, {4700, 300});
  d().stepSeconds(0.6);
  shot("journey_module_editor.png");
  const std::string counts = editor().CopyInfos.get()->text();
  for (const char* entry : {"老鼠夹:1个", "尸蹩:1个", "吊绳:1个", "弹簧:1个"})
    EXPECT_NE(counts.find(entry), std::string::npos) << counts;

  // Saved as module 3 through the save dialog: "保存成功", and every other module stays as it was.
  viaDialog("保存", std::to_string(kModule));
  EXPECT_TRUE(d().seesText("保存成功"));
  const EditorModule saved = *editor().doc.buildModule();
  {
    ModuleTableFile file(modulesFile());
    ASSERT_TRUE(file.load());
    ASSERT_TRUE(file.content().count(kModule));
    EXPECT_EQ(file.content().at(kModule), saved);
    EXPECT_EQ(linesBut(readAll(modulesFile()), kModule), linesBut(shippedModules, kModule));
  }
  std::set<ElementKind> kinds;
  for (const ElementRecord& e : saved.elements) kinds.insert(e.uTp);
  EXPECT_EQ(kinds.size(), 7u);

  // The preview shows the stored module; the up and down keys move it; its "返回" closes it.
  d().tap(button("预览"));
  d().step(2);
  eng::Node* content = editor().preViewNode.get();
  ASSERT_TRUE(content);
  EXPECT_FALSE(data_->Fight_IsEditMode);
  EXPECT_EQ(content->children().size(), saved.ground.size() + saved.elements.size());
  const double y = content->position().y;
  d().pressKey(eng::Key::Up);
  EXPECT_DOUBLE_EQ(content->position().y, y + 16);
  d().pressKey(eng::Key::Down);
  d().stepSeconds(0.5);
  shot("journey_preview.png");
  d().tap({1200, 680});
  d().step(2);
  EXPECT_FALSE(editor().preViewNode.get());
  EXPECT_TRUE(data_->Fight_IsEditMode);

  // The map changed, then module 3 loaded again through the load dialog: the map is the module.
  d().tap(button("删除地形"));
  viaDialog("读取", std::to_string(kModule));
  EXPECT_EQ(editor().doc.buildModule(), saved);
  EXPECT_EQ(editor().mapUnits.size(), saved.ground.size());

  d().tap(button("返回"));
  d().stepSeconds(1);
  ASSERT_TRUE(atHub());
  EXPECT_FALSE(data_->Fight_IsEditMode);

  // ---- the next start: stage 2 lays module 3 from the saved file ----
  endGame();
  ASSERT_TRUE(startWholeGame());
  app().gotoLayer("FightLayer", FightArgs{.selectPoint = kStage, .GameType = 1});
  for (int i = 0; i < 300 && !(fight() && fight()->runState() && fight()->runState()->TaskRes); ++i) d().step();
  ASSERT_TRUE(fight());
  // The game's module reader gives what was saved, the coin group as the drawn pattern's coins.
  {
    using Placed = std::tuple<int, int, double, double>;
    auto placed = [](const ElementRecord& e) {
      return Placed{int(e.uTp), e.tp.value_or(1), std::trunc(e.offset.x), std::trunc(e.offset.y)};
    };
    std::multiset<Placed> read, expected;
    for (const ElementRecord& e : data_->ReadUserDefineMapDataByInd(kModule).mapToolsData) read.insert(placed(e));
    for (const ElementRecord& e : saved.elements) {
      if (e.uTp != ElementKind::Coins) {
        expected.insert(placed(e));
        continue;
      }
      EXPECT_EQ(e.tp, kPattern);
      for (const CoinPattern::value_type& item : drawn) {
        const CoinPoint& p = std::get<CoinPoint>(item);
        expected.insert(Placed{int(ElementKind::Coins), p.tp.value_or(1), e.offset.x + p.x, e.offset.y + p.y});
      }
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(data_->ReadUserDefineMapDataByInd(kModule).mapData.size(), saved.ground.size());
  }

  d().stepSeconds(0.6);
  d().tap({640, 360});  // the task card
  ::test::RunBot bot(d(), *fight());
  std::set<ElementKind> made;
  bool won = false, ended = false;
  for (int frame = 0; frame < 90 * 60 && !ended; ++frame) {
    FightLayer* f = fight();
    if (!f) {
      ended = true;
      break;
    }
    for (const auto& h : f->runState()->streamer->CreatedMapToolsUnits)
      if (auto kind = kindOf(h.get())) made.insert(*kind);
    if (FightLogic* rules = f->logic()) won = rules->IsRunEndPoint;
    bot.step();
  }
  EXPECT_TRUE(ended) << "the run did not end";
  EXPECT_TRUE(won) << "the bot did not reach the finish of the module";
  for (ElementKind k : {ElementKind::Coins, ElementKind::PickUp, ElementKind::Trap, ElementKind::Enemy,
                        ElementKind::Machine, ElementKind::Goal})
    EXPECT_TRUE(made.count(k)) << "the run made no element of kind " << int(k);
}

}  // namespace
}  // namespace game::editor_test
