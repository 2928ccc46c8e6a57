// The run's cues on a stand-in fight screen: what shows where, what never shows, and the cues that
// hold state (the power warning, the chest keys).

#include "run/run_effects.h"

#include <gtest/gtest.h>

#include "run/results_host.h"

namespace game::run_test {
namespace {

// The chest key rules read and write the fixture's own counters, so a test sets keys or armed
// directly and sees the effect of arming at once.
class RunEffectsTest : public ResultsHostTest {
 protected:
  void SetUp() override {
    start();
    // The hero is looked up through a function for each cue rather than stored, so a cue can tell
    // that he has left the scene.
    effects = std::make_unique<RunEffects>(
        host(),
        RunEffectNodes{
            .hero = [this] { return host().hero.get(); }, .hudRoot = host().UIBg, .chestKeys = host().keySlots},
        ChestKeyRules{.GetChestsMaps = [this] { return keys; },
                      .isOpenChests = [this] { return armed; },
                      .armTreasure =
                          [this] {
                            // Arming uses up the whole set of keys.
                            keys = 0;
                            armed = true;
                            ++armings;
                          }});
  }
  size_t children(eng::Handle<eng::Node>& layer) { return layer->children().size(); }

  std::unique_ptr<RunEffects> effects;
  int keys = 0;
  bool armed = false;
  int armings = 0;
};

TEST(RunEffectsPicturesTest, BossTitlesAndPraisePlates) {
  struct Boss {
    int number;
    const char* title;
  };
  // Numbers 7 and 100012 have no title of their own here and share picture 085 with boss 2.
  for (const Boss& b :
       {Boss{1, "092"}, Boss{2, "085"}, Boss{100003, "086"}, Boss{100006, "089"}, Boss{7, "085"}, Boss{100012, "085"}})
    EXPECT_EQ(RunEffects::bossTitlePicture(b.number), std::string("Ui/Public/Label/Public_Label_") + b.title + ".png")
        << b.number;
  struct Plate {
    int count;
    const char* plate;
  };
  // The limits belong to the higher plate: 19 still gets 054 and 20 gets 053, 49 still gets 053
  // and 50 gets 052.
  for (const Plate& p : {Plate{1, "054"}, Plate{19, "054"}, Plate{20, "053"}, Plate{49, "053"}, Plate{50, "052"}})
    EXPECT_EQ(RunEffects::praisePlate(p.count), std::string("Ui/Public/Label/Public_Label_") + p.plate + ".png")
        << p.count;
}

TEST_F(RunEffectsTest, NothingShowsWithoutAHeroOrOnceTheRunIsOver) {
  // Counts the nodes in the four places where cues can land, so one comparison covers them
  // together.
  auto before = [&] {
    return std::array<size_t, 4>{children(host().mapRunRes), children(host().mapEfRes), children(host().MpView),
                                 host().children().size()};
  };
  const auto empty = before();
  // The hero is still there, so only the finished run can hold these two cues back.
  host().gameIsOver = true;
  effects->PlayCartoonByType(13);
  effects->PlayCartoonByType(4, 1);
  host().gameIsOver = false;
  // The parent held the hero, so the handle goes empty here. Even the cue below that brings its
  // own position then shows nothing.
  host().hero->removeFromParent();
  effects->PlayCartoonByType(0, nullptr, eng::Vec2{10, 10});
  effects->PlayCartoonByType(8, 30);
  effects->PlayCartoonByType(14);
  EXPECT_EQ(before(), empty);
}

TEST_F(RunEffectsTest, CuesLandOnTheirLayersAndTheSilentCodesShowNothing) {
  const size_t ground = children(host().mapRunRes), effectsLayer = children(host().mapEfRes);
  const size_t screen = host().children().size();
  for (int code : {5, 6, 7, 9, 10, 12, 15, -1}) effects->PlayCartoonByType(code);
  // A number passed along does not wake a silent code either.
  for (int code : {9, 12}) effects->PlayCartoonByType(code, 3);
  EXPECT_EQ(children(host().mapRunRes), ground);
  EXPECT_EQ(children(host().mapEfRes), effectsLayer);

  effects->PlayCartoonByType(0, nullptr, eng::Vec2{100, 100});
  EXPECT_EQ(children(host().mapRunRes), ground + 1);
  EXPECT_EQ(host().mapRunRes->children().back()->position(), (eng::Vec2{100, 100}));
  // Jump dust only over ground.
  host().ShowYinzi = false;
  effects->PlayCartoonByType(3, host().hero.get());
  EXPECT_EQ(children(host().mapRunRes), ground + 1);
  host().ShowYinzi = true;
  effects->PlayCartoonByType(3, host().hero.get());
  EXPECT_EQ(children(host().mapRunRes), ground + 2);

  effects->PlayCartoonByType(13);
  // This one cue adds four nodes at once, which together make the vignette.
  EXPECT_EQ(children(host().mapEfRes), effectsLayer + 4);
  effects->PlayCartoonByType(8, 20);
  EXPECT_EQ(children(host().mapEfRes), effectsLayer + 5);
  effects->PlayCartoonByType(4, 100002);
  // The boss banner hangs from the screen itself, not from the effects layer.
  EXPECT_EQ(host().children().size(), screen + 1);
  // Vignette, praise and banner all go by themselves.
  d().stepSeconds(2.8);
  EXPECT_EQ(children(host().mapEfRes), effectsLayer);
  EXPECT_EQ(host().children().size(), screen);
}

TEST_F(RunEffectsTest, ASideMapTakesTheSparkleOnItsOwnGround) {
  auto side = eng::Node::create();
  host().mapMainRes->addChild(side);
  host().preciousMap = side;
  host().MapPlayType = MapPlay::Nightmare;
  const size_t ground = children(host().mapRunRes);
  effects->PlayCartoonByType(0, host().hero.get());
  effects->PlayCartoonByType(2, host().hero.get());
  // Both cues were given a hero who stands outside the side map, yet they land on the side map
  // because it is the one in play.
  EXPECT_EQ(side->children().size(), 2u);
  EXPECT_EQ(children(host().mapRunRes), ground);
}

TEST_F(RunEffectsTest, OnePowerWarningAtATime) {
  // The cues come at 0, 0.2 and 0.4 s. The first warning is still up at 0.6 s, so the later two
  // add nothing, and it has gone by 1.0 s.
  for (int i = 0; i < 3; ++i) {
    effects->PlayCartoonByType(14);
    d().stepSeconds(0.2);
  }
  EXPECT_EQ(children(host().MpView), 1u);
  d().stepSeconds(0.4);
  EXPECT_EQ(children(host().MpView), 0u);
  // The handle empties along with the picture, and the next cue can show a new warning.
  EXPECT_FALSE(effects->MpViewWarnPic);
  effects->PlayCartoonByType(14);
  EXPECT_EQ(children(host().MpView), 1u);
}

TEST_F(RunEffectsTest, ThreeKeysFillTheSlotsAndArmTheTreasureOnce) {
  auto key = eng::Node::create();
  key->setPosition(700, 300);
  host().mapRunRes->addChild(key);
  for (int k = 1; k <= 3; ++k) {
    // The count goes up before the cue, because it picks the slot: with k keys held, slot k - 1
    // fills.
    ++keys;
    effects->PlayCartoonByType(11, key.get());
    // The key takes time to reach its slot, which becomes visible only on arrival.
    d().stepSeconds(1.3);
    EXPECT_TRUE(host().keySlots[static_cast<size_t>(k - 1)]->isVisible()) << k;
  }
  EXPECT_EQ(armings, 1);
  EXPECT_EQ(keys, 0);
  // Armed already: a full set does not arm it again; a fourth key held shows nothing at all.
  for (auto& slot : host().keySlots) slot->setVisible(false);
  // Set by hand, since arming put the count back to 0.
  keys = 3;
  effects->PlayCartoonByType(11, key.get());
  d().stepSeconds(1.3);
  EXPECT_TRUE(host().keySlots[2]->isVisible());
  EXPECT_EQ(armings, 1);
  // Counted just before the cue and compared without stepping a frame, so even a short-lived
  // picture would be noticed.
  const size_t hud = children(host().UIBg);
  keys = 4;
  effects->PlayCartoonByType(11, key.get());
  EXPECT_EQ(children(host().UIBg), hud);
}

}  // namespace
}  // namespace game::run_test
