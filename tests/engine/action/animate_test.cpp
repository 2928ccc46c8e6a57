// Frame animations on sprites and the cache that names them.
#include <algorithm>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "engine/base/log.h"
#include "engine/render/sprite.h"

namespace eng::test {
namespace {

// Plays frame animations on sprites and reads back which frame shows from the sprite's width. The
// sprite tests build an Animation by value, adjust it where needed, share it as const with an
// Animate action, then step the fixture's director and sample the sprite. The rest cover a
// one-shot effect that removes its sprite, a node that is not a sprite, and the name cache, which
// needs no scene.
class FrameAnimation : public ActionTest {
 protected:
  // Frames told apart by their width: 10, 20, 30, ...
  static SpriteFrame frame(double width) { return {.rect = {{0, 0}, {width, 5}}, .originalSize = {width, 5}}; }

  // No animation frame is 99 wide, so a reading of 99 means the original frame is showing.
  std::shared_ptr<Sprite> addSprite() {
    auto s = Sprite::createWithFrame(frame(99));
    scene->addChild(s);
    return s;
  }

  static Animation threeFrames(double delay) {
    return {.frames = {frame(10), frame(20), frame(30)}, .delayPerFrame = delay};
  }

  // Reads after each step, so entry i is the state at step i + 1 and the frame at time zero is not
  // sampled. That is why a first frame lasting three steps appears twice in the result.
  std::vector<double> widthsOver(Sprite& s, int n) {
    std::vector<double> w;
    for (int i = 0; i < n; ++i) {
      steps(1);
      w.push_back(s.contentSize().width);
    }
    return w;
  }
};

TEST_F(FrameAnimation, ShowsEachFrameForItsDelayAndStaysOnTheLast) {
  auto sprite = addSprite();
  auto anim = std::make_shared<const Animation>(threeFrames(0.05));  // three steps a frame
  EXPECT_DOUBLE_EQ(Animate::create(anim)->duration(), 0.15);
  sprite->runAction(Animate::create(anim));
  // Frame k shows from k delays on: 0.05 s is reached at the third step.
  EXPECT_EQ(widthsOver(*sprite, 12), (std::vector<double>{10, 10, 20, 20, 20, 30, 30, 30, 30, 30, 30, 30}));
}

TEST_F(FrameAnimation, FrameChangesFallOnWholeStepsOfTheirDelay) {
  // At 10 frames a second each frame shows six steps, never seven.
  auto sprite = addSprite();
  Animation a = threeFrames(0.1);
  sprite->runAction(Animate::create(std::make_shared<const Animation>(a)));
  auto w = widthsOver(*sprite, 19);
  EXPECT_EQ(std::count(w.begin(), w.end(), 10.0), 5);
  EXPECT_EQ(w[5], 20);
  EXPECT_EQ(w[11], 30);
  EXPECT_EQ(w[18], 30);
}

TEST_F(FrameAnimation, LoopsAndRestoresTheOriginalFrameWhenAsked) {
  auto sprite = addSprite();
  Animation a = threeFrames(1.0 / 60);
  a.loops = 2;
  a.restoreOriginalFrame = true;
  sprite->runAction(Animate::create(std::make_shared<const Animation>(a)));
  // At one step a frame, step 1 already shows the second frame, step 3 wraps to 10 for the second
  // loop, and step 6 ends the action and restores 99.
  EXPECT_EQ(widthsOver(*sprite, 7), (std::vector<double>{20, 30, 10, 20, 30, 99, 99}));
  // Stopped early, it gives the frame back too.
  sprite->runAction(Animate::create(std::make_shared<const Animation>(a)));
  steps(2);
  EXPECT_EQ(sprite->contentSize().width, 30);
  sprite->stopAllActions();
  EXPECT_EQ(sprite->contentSize().width, 99);
}

TEST_F(FrameAnimation, PlaysOnceAndRemovesItselfThenCallsBack) {
  // The shape of a one-shot effect: animate, remove, then the caller's completion.
  auto sprite = addSprite();
  Handle<Sprite> handle(sprite);
  bool completed = false;
  sprite->runAction(Sequence::create({Animate::create(std::make_shared<const Animation>(threeFrames(0.05))),
                                      RemoveSelf::create(), CallFunc::create([&] { completed = !handle; })}));
  sprite.reset();
  steps(9);
  EXPECT_TRUE(completed);
}

TEST_F(FrameAnimation, OnANodeThatIsNotASpriteItDoesNothingButReport) {
  std::vector<std::string> errors;
  LogSink previous = setLogSink({.message = [&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  }});
  auto node = addNode();
  node->runAction(Animate::create(std::make_shared<const Animation>(threeFrames(0.05))));
  steps(12);
  // The sink writes to the local vector, so it has to be swapped out before that vector goes out
  // of scope.
  setLogSink(previous);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(AnimationCacheTest, ReplacingANameLeavesThePlayingAnimationWhole) {
  AnimationCache cache;
  EXPECT_EQ(AnimationCache::current(), &cache);
  EXPECT_EQ(cache.find("spark"), nullptr);
  cache.add("spark", {.frames = {{}, {}}, .delayPerFrame = 0.04});
  auto playing = cache.find("spark");
  ASSERT_NE(playing, nullptr);
  cache.add("spark", {.frames = {{}}, .delayPerFrame = 0.5});
  // The held pointer keeps the replaced animation: still two frames here, and 2 * 0.04 = 0.08 s
  // even after the name is removed.
  EXPECT_EQ(playing->frames.size(), 2u);
  EXPECT_EQ(cache.find("spark")->frames.size(), 1u);
  cache.remove("spark");
  EXPECT_EQ(cache.find("spark"), nullptr);
  EXPECT_DOUBLE_EQ(playing->duration(), 0.08);
}

}  // namespace
}  // namespace eng::test
