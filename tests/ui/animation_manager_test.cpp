/*
 * Checks the effect registry as data, then the manager that turns its entries into animations and
 * nodes. The registry tests compare names, kinds, frame patterns and the documented table without
 * starting the toolkit. The manager tests share a fixture that calls InitFileName after the base
 * setup, then request effects, attach them to the screen and advance time through d(). Playback is
 * judged by node state after a given time, such as visibility, scale or disposal, so the waits
 * depend on the frame counts and speeds in the registry.
 */
#include "ui/animation_manager.h"

#include <fstream>
#include <set>
#include <sstream>

#include "ui_fixture.h"

namespace game::testing {
namespace {

class AnimationManagerTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    effects().InitFileName();
  }
  // Gives null when the node is not a sprite, which lets a test tell a real frame effect from the
  // plain placeholder node.
  eng::Sprite* sprite(const std::shared_ptr<eng::Node>& node) { return dynamic_cast<eng::Sprite*>(node.get()); }
};

TEST(AnimationRegistry, HoldsEveryNameWithTheKindItsCallersNeed) {
  const auto& registry = animationRegistry();
  ASSERT_EQ(registry.size(), 112u);
  std::set<std::string_view> names, particles;
  for (const auto& e : registry) {
    names.insert(e.name);
    if (e.type == EffectKind::Particle) {
      particles.insert(e.name);
      // Particle entries have no numbered frames, so the pattern and speed checks below do not
      // apply to them.
      continue;
    }
    const auto pattern = std::get<std::string_view>(e.AniName);
    ASSERT_TRUE(formatFrameName(pattern, e.starInd)) << e.name << " " << pattern;
    // The still picture has to be the first frame of the sequence, with a leading "#". Pattern
    // bushujia/bushujia%04d.png with start 1 gives #bushujia/bushujia0001.png.
    EXPECT_EQ(e.PicName, "#" + *formatFrameName(pattern, e.starInd)) << e.name;
    EXPECT_GT(e.maxInd, 0) << e.name;
    EXPECT_GT(e.framSpeed, 0) << e.name;
  }
  // A set drops repeats, so matching the registry size proves that no name is registered twice.
  EXPECT_EQ(names.size(), 112u);
  EXPECT_EQ(particles,
            (std::set<std::string_view>{"GnGuidEf1", "GnGuidEf2", "HeroLvEf2", "OpenBoxLight1Ef", "OpenBoxLight2Ef",
                                        "OpenBoxLight3Ef", "OpenBoxLight4Ef", "OpenPetEgg1Ef", "OpenPetEgg2Ef",
                                        "OpenPoker3Ef", "PetEgg1Ef", "PetLvUp1Ef", "PetLvUp2Ef", "PetLvUp3Ef",
                                        "PinzhiEf", "ResultLight1Ef", "StarDown1Ef", "StarDown2Ef"}));
  for (auto frames : {"moguView", "mFengChild", "TrapAm", "PrickAm", "magnetEf", "StarFightEf"})
    EXPECT_FALSE(particles.contains(frames)) << frames;

  // An empty eftype or scale means the registry leaves that value unset, which is distinct from
  // zero or one.
  struct Fixed {
    std::string_view name, pic, pattern;
    int start, count;
    double fps;
    std::optional<int> eftype;
    std::optional<double> scale;
  } fixed[] = {
      {"StarFightEf", "#Particle/kaichangbaozha/kaichangbaozha_001.png",
       "Particle/kaichangbaozha/kaichangbaozha_%03d.png", 1, 23, 15, 2, 2.5},
      {"magnetEf", "#Particle/citie/citie_00000.png", "Particle/citie/citie_%05d.png", 0, 19, 25, {}, 2.5},
      {"shieldEf", "#Particle/wudi/wudi_00000.png", "Particle/wudi/wudi_%05d.png", 0, 25, 20, {}, 2.5},
      {"parkourEf", "#Particle/feixing/feixing_00000.png", "Particle/feixing/feixing_%05d.png", 0, 9, 15, 2, 2.5},
      {"PrickAm", "#Bard/Bard0001.png", "Bard/Bard%04d.png", 1, 5, 10, {}, {}},
      {"TrapAm", "#bushujia/bushujia0001.png", "bushujia/bushujia%04d.png", 1, 5, 20, 2, {}},
  };
  for (const auto& f : fixed) {
    auto it = std::find_if(registry.begin(), registry.end(), [&](auto& e) { return e.name == f.name; });
    ASSERT_NE(it, registry.end());
    EXPECT_EQ(it->PicName, f.pic);
    EXPECT_EQ(std::get<std::string_view>(it->AniName), f.pattern);
    EXPECT_EQ(it->starInd, f.start);
    EXPECT_EQ(it->maxInd, f.count);
    EXPECT_EQ(it->framSpeed, f.fps);
    EXPECT_EQ(it->Eftype, f.eftype) << f.name;
    EXPECT_EQ(it->ScaleVal, f.scale) << f.name;
  }
}

TEST(AnimationRegistry, TheArtistsListNamesEveryFrameRangeAndFile) {
  // Located from the path this source was compiled under, so the source tree must still be there
  // when the test runs.
  const auto docs = std::filesystem::path(__FILE__).parent_path() / "../../docs/effects.md";
  std::ifstream in(docs);
  ASSERT_TRUE(in) << "docs/effects.md";
  std::stringstream text;
  text << in.rdbuf();
  for (const auto& e : animationRegistry()) {
    std::string row = "| `" + std::string(e.name) + "` | ";
    if (e.type == EffectKind::Particle) {
      row += "`" + std::string(std::get<std::string_view>(e.AniName)) + ".particle`";
    } else {
      // The bracketed range is inclusive: start 1 with 23 frames reads "23 (1-23)", and start 0
      // with 19 frames reads "19 (0-18)". Spacing and backquotes must match the document exactly,
      // while columns after these are free.
      row += "`" + std::string(e.PicName) + "` | `" + std::string(std::get<std::string_view>(e.AniName)) + "` | " +
             std::to_string(e.maxInd) + " (" + std::to_string(e.starInd) + "-" +
             std::to_string(e.starInd + e.maxInd - 1) + ") | ";
    }
    EXPECT_NE(text.str().find(row), std::string::npos) << row;
  }
}

TEST(AnimationRegistry, FormatsFramePatternsWithOneNumber) {
  EXPECT_EQ(formatFrameName("a/b_%05d.png", 7), "a/b_00007.png");
  EXPECT_EQ(formatFrameName("Bard%04d.png", 12345), "Bard12345.png");
  EXPECT_EQ(formatFrameName("x_%d.png", 3), "x_3.png");
  // Rejected in turn: no placeholder, a string placeholder, two placeholders, a width without zero
  // padding, and a placeholder with no closing d. A number wider than its padding is accepted
  // above and printed in full.
  for (auto bad : {"plain.png", "x_%s.png", "x_%05d_%d.png", "x_%5d.png", "x_%05"})
    EXPECT_EQ(formatFrameName(bad, 1), std::nullopt) << bad;
}

TEST_F(AnimationManagerTest, BuildsEveryFrameAnimationAtOnce) {
  // Particle effects must report as not loaded, since only frame animations are prepared in
  // advance.
  for (const auto& e : animationRegistry())
    EXPECT_EQ(effects().isLoaded(e.name), e.type == EffectKind::Frames) << e.name;
  auto burst = effects().getAnimation("StarFightEf");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->frames.size(), 23u);
  EXPECT_DOUBLE_EQ(burst->delayPerFrame, 1.0 / 15);
  // 23 frames at 15 a second last 23 / 15, about 1.533 seconds.
  EXPECT_NEAR(burst->duration(), 1.53, 0.01);
  EXPECT_EQ(effects().getAnimation("magnetEf")->frames.size(), 19u);
  EXPECT_EQ(effects().getAnimationCache("TrapAm"), effects().getAnimation("TrapAm"));
}

TEST_F(AnimationManagerTest, UnregisteredNamesGiveNothingOrAnEmptyNode) {
  EXPECT_EQ(effects().getAnimation("Nothing"), nullptr);
  EXPECT_EQ(effects().getAnimationCache("Nothing"), nullptr);
  EXPECT_EQ(effects().getParticleEffect("Nothing"), nullptr);
  // The play calls return a childless node instead of null, so a caller can attach the result
  // without checking the name first.
  auto once = effects().playAnimationOnce("Nothing");
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(sprite(once), nullptr);
  EXPECT_TRUE(once->children().empty());
  EXPECT_NE(effects().playAnimationForever("Nothing"), nullptr);
  // The expected error has to be announced before the call that reports it.
  d().expectError("particle effect");
  EXPECT_EQ(effects().getAnimation("PinzhiEf"), nullptr);  // a particle effect is no animation
}

TEST_F(AnimationManagerTest, TheExtraScaleComesAFrameLaterOnTheCallersScale) {
  auto effect = effects().playAnimationOnce("StarFightEf");
  // Set after creation and before the extra factor applies. The registry scale of 2.5 must
  // multiply this value, giving 2 x 2.5 = 5; applied at creation, it would be overwritten here and
  // end as 2.
  effect->setScale(2);
  screen().addChild(effect);
  EXPECT_EQ(effect->scale(), 2);
  d().step(2);
  EXPECT_EQ(effect->scaleX(), 5);
  EXPECT_EQ(effect->scaleY(), 5);
}

TEST_F(AnimationManagerTest, AOneShotRemovesItselfAndThenCallsBack) {
  bool removedFirst = false;
  eng::Handle<eng::Node> seen;
  auto holder = eng::Node::create();
  screen().addChild(holder);
  auto effect = effects().playAnimationOnce("CatchCoinEf", true, [&] {
    // The local effect pointer still holds the node at this point, so the handle must go empty
    // through disposal, not through the last reference going away.
    removedFirst = !seen;
    holder->removeFromParent();  // callers use the callback to drop the effect's parent
  });
  // Filled before time advances, so the callback looks at a handle that did refer to the effect.
  seen = effect;
  holder->addChild(effect);
  d().stepSeconds(8.0 / 24 + 0.05);
  EXPECT_TRUE(removedFirst);
  EXPECT_TRUE(holder->isDisposed());

  // Without removal, the sprite must stay on screen and rest on its last frame rather than return
  // to the first.
  auto kept = effects().playAnimationOnce("OpenBoxEf", false);
  screen().addChild(kept);
  d().stepSeconds(1);
  const auto last = effects().getAnimation("OpenBoxEf")->frames.back();
  EXPECT_FALSE(kept->isDisposed());
  EXPECT_EQ(sprite(kept)->spriteFrame()->rect, last.rect);
}

TEST_F(AnimationManagerTest, ALoopWithAPauseHidesBeforeEachPass) {
  auto glow = effects().playAnimationForever("MBtnEf", 1);
  screen().addChild(glow);
  // The pause comes first, so the effect is hidden from 0 to 1 second, plays until 1.5, hides
  // until 2.5 and plays again. The checks fall at 0.95, 1.05, 1.55 and 2.55 seconds, each just to
  // one side of a change.
  d().stepSeconds(0.95);
  EXPECT_FALSE(glow->isVisible());
  d().stepSeconds(0.1);
  EXPECT_TRUE(glow->isVisible());
  d().stepSeconds(0.5);  // the pass takes 10 frames at 20 a second
  EXPECT_FALSE(glow->isVisible());
  d().stepSeconds(1);
  EXPECT_TRUE(glow->isVisible());

  auto dust = effects().playAnimationForever("PlayerRun");
  screen().addChild(dust);
  d().stepSeconds(5);
  EXPECT_TRUE(dust->isVisible());
  // Without a pause there is one endless action; a higher count would mean that passes pile up.
  EXPECT_EQ(dust->numberOfRunningActions(), 1u);
}

TEST_F(AnimationManagerTest, ParticleEffectsAreNewAtEveryRequest) {
  auto a = effects().getParticleEffect("HeroLvEf2");
  auto b = effects().getParticleEffect("HeroLvEf2");
  ASSERT_NE(a, nullptr);
  // Each request needs its own node, unlike frame animations, where repeated lookups return the
  // same shared object.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->blendFunc(), eng::BlendFunc::additive());
  // The one-shot call also accepts a particle name and must then return a particle system, not a
  // sprite.
  auto once = effects().playAnimationOnce("StarDown1Ef", false, [] {});
  EXPECT_NE(dynamic_cast<eng::ParticleSystem*>(once.get()), nullptr);
}

}  // namespace
}  // namespace game::testing
