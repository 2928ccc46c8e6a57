// The fight screen's own rules and the faults it mends: the revive price, the camera given back
// before a dying hero goes, the power bar and charge pips of a new hero, the time scale after a
// restart or leaving, the start-dash offer outside play, a boss death without a hero, the kill
// walls and their lower-left corner, the air jump's kick, the sound after a pause and a pause that
// calls a resume off.

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "fight/entities/boss_roles.h"
#include "fight/entities/pet_roles.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "fight/rules/collision_type.h"
#include "progress/player_info_logic.h"
#include "run/camera_node.h"
#include "run/camera_rig.h"
#include "run/controls.h"
#include "run/death_chain.h"
#include "run/fight_layer.h"
#include "run/hud.h"
#include "run/map_streamer.h"
#include "run/run.h"
#include "run/run_fixture.h"
#include "run/side_maps.h"

namespace game::run_test {
namespace {

TEST(RevivePrice, ThePriceItselfPays) {
  struct Case {
    int left;
    int64_t diamonds;
    int price;
    bool pays;
  };
  // The price doubles with each revive used: 20 with 3 left, 40 with 2, 80 with 1. Holding exactly
  // the price is enough and one diamond less is not. With none left the price is 0, which any
  // balance pays, so being able to pay does not tell whether a revive is left.
  for (const Case& c : {Case{3, 20, 20, true}, Case{3, 19, 20, false}, Case{2, 40, 40, true}, Case{1, 80, 80, true},
                        Case{1, 79, 80, false}, Case{0, 100, 0, true}}) {
    EXPECT_EQ(revivePrice(c.left), c.price) << c.left;
    EXPECT_EQ(canPayRevive(c.diamonds, revivePrice(c.left)), c.pays) << c.left << " " << c.diamonds;
  }
}

TEST(SecondChances, ADeathTakesTheFirstChanceLeft) {
  // The starting point of an endless death: the pet's skill is unused and the hero is not in a
  // dash yet, so the pet comes first.
  const DeathFacts endless{.kind = RunKind::Endless, .petPresent = true, .toolsApply = true};
  struct Case {
    const char* what;
    DeathFacts facts;
    SecondChance chance;
  };
  // The first chance that fits wins, and facts left out keep their defaults, under which the pet
  // is the dashing one. A hero who dies inside the pet's dash gets no second dash, so a stage is
  // lost there, while pet 4 revives even him. In an endless run a free revive goes before the
  // item, and the paid offer comes last. A stage never reaches the offer in these cases.
  const Case cases[] = {
      {"stage, pet 1", {.kind = RunKind::Stage, .petPresent = true}, SecondChance::PetDeathDash},
      {"stage, the pet's dash hero dies",
       {.kind = RunKind::Stage, .petPresent = true, .heroInDeathDash = true},
       SecondChance::StageLost},
      {"stage, pet 4", {.kind = RunKind::Stage, .petPresent = true, .petSkill = 4}, SecondChance::PetRevive},
      {"stage, pet 4 of a dash hero",
       {.kind = RunKind::Stage, .petPresent = true, .petSkill = 4, .heroInDeathDash = true},
       SecondChance::PetRevive},
      {"stage without a pet", {.kind = RunKind::Stage}, SecondChance::StageLost},
      {"endless, talent left",
       {.kind = RunKind::Endless,
        .petPresent = true,
        .petSkillUsed = true,
        .freeRevives = 1,
        .toolsApply = true,
        .deathDashItem = 1},
       SecondChance::TalentRevive},
      // The item serves the hero of the pet's death dash: with the default pet it would never act.
      {"endless, item after the pet's dash",
       {.kind = RunKind::Endless, .petPresent = true, .heroInDeathDash = true, .toolsApply = true, .deathDashItem = 1},
       SecondChance::DeathDashItem},
      {"endless, item spent",
       {.kind = RunKind::Endless, .petPresent = true, .petSkillUsed = true, .toolsApply = true},
       SecondChance::ReviveOffer},
      {"endless, pet's dash first", endless, SecondChance::PetDeathDash},
  };
  for (const Case& c : cases) EXPECT_EQ(nextChance(c.facts), c.chance) << c.what;
}

TEST(CameraSteps, BandsStepByDistance) {
  struct Case {
    double distance, up, down;
  };
  // The lower limit belongs to the band: 29.9 steps up by 5 and 30 by 10. Between 30 and 110 the
  // step down is 5 smaller than the step up. The step up stops growing at 30, while the step down
  // catches up at 130 and goes on to 40 from 160.
  for (const Case& c : {Case{0, 5, 5}, Case{29.9, 5, 5}, Case{30, 10, 5}, Case{49, 10, 5}, Case{50, 15, 10},
                        Case{90, 25, 20}, Case{110, 30, 25}, Case{130, 30, 30}, Case{159, 30, 30}, Case{160, 30, 40}}) {
    EXPECT_EQ(CameraRig::stepUp(c.distance), c.up) << c.distance;
    EXPECT_EQ(CameraRig::stepDown(c.distance), c.down) << c.distance;
  }
}

// Ground alone, with no enemies or pick-ups, so nothing but the test itself disturbs the hero.
ModuleTable flatStage() {
  EditorModule m;
  for (int i = 0; i < 80; ++i) m.ground.push_back(flat());
  return ModuleTable{{3, m}, {1, m}};
}

// A run in play on flat ground, one second in, so that tests start from a hero who is already
// running.
class PlayingStage : public RunTest {
 protected:
  void SetUp() override {
    startRun(flatStage(), FightArgs{.selectPoint = 2, .GameType = 1});
    // A failed ASSERT returns only from startRun itself, so it has to be asked about here, or
    // startPlay would go on with a run that was never set up.
    if (HasFatalFailure() || IsSkipped()) return;
    startPlay();
    d().stepSeconds(1);
  }
};

TEST_F(PlayingStage, ADeathWhileTheCameraFollowsGivesItBackAtOnce) {
  FightLayer* f = fight();
  PlayerRoles* h = f->hero();
  ASSERT_TRUE(h);
  // Thrown into the air by a spring, the hero takes the camera.
  f->ClickJump(false);
  d().step(4);
  // Called a few frames after the jump, when the hero is already off the ground.
  f->StarPlayerCamera();
  d().step(26);
  // These two checks make sure the camera really has been taken and zoomed out. Otherwise the
  // checks after the death would pass without proving anything.
  ASSERT_FALSE(f->Carmer_Default.Carmer_Follow);
  ASSERT_LT(f->camera()->viewScale(), 1);
  // Emptying the health is enough to kill the hero: the death is noticed on the next frame.
  h->HpVal = 0;
  d().step();
  EXPECT_TRUE(f->Carmer_Default.Carmer_Follow);
  EXPECT_FALSE(f->Carmer_Main.Carmer_Follow);
  d().step(30);
  // Exact comparison is meant: within half a second the zoom has to land on 1 and the shift on 0,
  // not merely close to them.
  EXPECT_EQ(f->camera()->viewScale(), 1);
  EXPECT_EQ(f->camera()->position().x, 0);
}

TEST_F(PlayingStage, ANewHeroPlaysWithThePowerBarAndTheHudsPips) {
  FightLayer* f = fight();
  FightChildLayer& ui = f->state().hud->layout();
  // Two charges light both pips on the next frame, so the later check that they are dark shows a
  // real change.
  f->hero()->MpPoint = 2;
  d().step();
  EXPECT_TRUE(f->state().hud->pips[0]->isVisible());
  EXPECT_TRUE(f->state().hud->pips[1]->isVisible());
  // The hero died in berserk form: the bars stay as that form left them.
  ui.MpView->setVisible(false);
  ui.BzView->setVisible(true);
  // Puts a new hero into the run. He starts without charges, whatever the old one held.
  f->savePlayer();
  d().step();
  ASSERT_TRUE(f->hero());
  EXPECT_TRUE(ui.MpView->isVisible());
  EXPECT_FALSE(ui.BzView->isVisible());
  EXPECT_EQ(f->hero()->MpPoint, 0);
  EXPECT_FALSE(f->state().hud->pips[0]->isVisible());
  // The pips stand on the power bar, in its own frame.
  EXPECT_EQ(f->state().hud->pips[0]->parent(), ui.MpView.get());
  // The pips stand 35 apart, at 275 and 310, measured from the bar and not from the screen.
  EXPECT_EQ(f->state().hud->pips[0]->position(), (eng::Vec2{275, 15}));
  EXPECT_EQ(f->state().hud->pips[1]->position(), (eng::Vec2{310, 15}));
}

TEST_F(PlayingStage, LeavingSetsTheTimeScaleBack) {
  // The director outlives the fight screen, so a slow motion left on would go on in the menu.
  eng::Director::current()->setTimeScale(0.2);
  fight()->ClickBack(true);
  d().step(2);
  EXPECT_EQ(standInName(), "MainLayer");
  EXPECT_EQ(eng::Director::current()->timeScale(), 1);
}

TEST_F(PlayingStage, ABossDeathWithoutAHeroOnlyForgetsTheBoss) {
  FightLayer* f = fight();
  f->createBoss(BossRecord{.BossInd = 1, .BossBloodNum = 100});
  d().step();
  ASSERT_TRUE(f->BossRoles);
  // Only the handle is emptied, which makes hero() come back empty for the two calls below.
  f->playerInfo.reset();
  // Kept to show that resetting the map speed without a hero leaves the logic's step alone.
  const double ft = f->LogicFt;
  f->KillBoss();
  f->reSetMapSpeed();
  EXPECT_FALSE(f->BossRoles);
  EXPECT_FALSE(f->state().hud->layout().BossViewBg->isVisible());
  EXPECT_EQ(f->LogicFt, ft);
}

TEST_F(PlayingStage, TheBossWarningShowsAboveThePlayfield) {
  FightLayer* f = fight();
  auto onTop = [f] {
    size_t n = 0;
    // Both conditions are needed: order 12 picks out the warning's level, and the comparison
    // proves that this level lies above the playfield.
    for (const auto& c : f->children())
      if (c->localZOrder() > f->gameBg->localZOrder() && c->localZOrder() == 12) ++n;
    return n;
  };
  const size_t before = onTop();
  f->createBoss(BossRecord{.BossInd = 1, .BossBloodNum = 100});
  // The warning is there as soon as the boss is made, before any frame is stepped.
  EXPECT_EQ(onTop(), before + 1);
  d().stepSeconds(2.7);
  EXPECT_EQ(onTop(), before);
}

TEST_F(PlayingStage, TheKillWallsStandBesideAndUnderTheScreen) {
  FightLayer* f = fight();
  ASSERT_EQ(f->killWalls.size(), 2u);
  struct Rect {
    double x, y, w, h;
  };
  // Left of the screen, as high as it; under it, as wide as it. The camera does not carry them.
  f->mapMainRes->setPosition(-400, 150);
  // In the playfield's own frame the left wall covers x from -230 to -130 and the screen's full
  // height, and the bottom wall covers y from -320 to -170 and its full width. Both stand clear of
  // the visible area, so a hero has to be well outside before he touches one.
  const Rect expected[] = {{-230, 0, 100, 720}, {0, -320, 1280, 150}};
  for (size_t i = 0; i < 2; ++i) {
    eng::Node* wall = f->killWalls[i].get();
    ASSERT_TRUE(wall);
    auto* body = wall->component<eng::PhysicsBody>();
    ASSERT_TRUE(body);
    const std::vector<eng::ShapeId> shapes = body->shapeIds();
    ASSERT_EQ(shapes.size(), 1u);
    const eng::ShapeDef* shape = body->shape(shapes[0]);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->tag, static_cast<int>(CollisionType::kCollisionTypeMapDieUnit));
    const auto* box = std::get_if<eng::BoxShape>(&shape->geometry);
    ASSERT_TRUE(box);
    // A box's offset is its centre, so half the size is taken off to get the lower left corner.
    // The corner then goes through world space into the playfield's frame. Walls hanging from the
    // camera would show the shift of -400 and 150 made above.
    const eng::Vec2 lowLeft = f->gameBg->convertToNodeSpace(
        wall->convertToWorldSpace(box->offset - eng::Vec2{box->size.width / 2, box->size.height / 2}));
    SCOPED_TRACE(i);
    EXPECT_NEAR(lowLeft.x, expected[i].x, 1e-6);
    EXPECT_NEAR(lowLeft.y, expected[i].y, 1e-6);
    EXPECT_EQ(box->size.width, expected[i].w);
    EXPECT_EQ(box->size.height, expected[i].h);
  }
}

TEST_F(PlayingStage, AHeroOutPastTheWallsCornerDies) {
  FightLayer* f = fight();
  PlayerRoles* h = f->hero();
  ASSERT_TRUE(h);
  // Watches this one hero, since the fight may have none or a new one after his death.
  eng::Handle<PlayerRoles> first = f->playerInfo;
  // Left of the bottom wall's old end and below the left wall's old foot.
  eng::Node* cam = f->mapMainRes.get();
  // The spot is given in the playfield's frame and turned into that of the camera node, because a
  // position counts from the parent. At (-100, -60) he is left of x 0, where the bottom wall
  // begins, and below y 0, where the left wall ends.
  h->setPosition(cam->convertToNodeSpace(f->gameBg->convertToWorldSpace({-100, -60})));
  // Stops any motion left over, so that he does not drift back over the ground.
  h->physicsBody()->setVelocity({0, 0});
  // The hero may already be removed, be out of health or have ended the run by the time it is
  // checked, and each of these counts as his death.
  ASSERT_TRUE(stepUntil([&] { return !first || first->HpVal <= 0 || f->gameIsOver; }, 3));
}

TEST_F(PlayingStage, ResumeGoesOnWithTheHeldEffectsAlsoWithTheMusicOff) {
  FightLayer* f = fight();
  app().sound().stopMusic();
  eng::AudioEngine* audio = eng::AudioEngine::current();
  ASSERT_TRUE(audio);
  // Played straight through the audio engine, which returns the voice whose state is followed
  // below.
  const eng::VoiceId voice = audio->playEffect("sound/mainBg.mp3");  // long enough to outlast the pause
  if (!voice) GTEST_SKIP() << "no sound device";
  f->ClickPause();
  d().step();
  EXPECT_EQ(audio->voiceState(voice), eng::VoiceState::Held);
  f->ClickResume();
  d().step();
  // Resuming has to release the held effects by itself, not as a side effect of starting the music
  // again.
  EXPECT_EQ(audio->voiceState(voice), eng::VoiceState::Sounding);
  EXPECT_FALSE(audio->isMusicPlaying()) << "the music switched off stays off";
  EXPECT_FALSE(app().sound().IsMusicOn());
}

TEST_F(PlayingStage, APauseOfThePlayfieldCallsTheResumeAndItsCountdownOff) {
  FightLayer* f = fight();
  f->ClickPause();
  d().step();
  f->ClickResume();
  d().stepSeconds(0.5);
  ASSERT_TRUE(f->runState()->StartTimesLabel) << "digit 3 shows";
  f->GamePause();
  // The digit goes within the call, with no frame stepped in between.
  EXPECT_FALSE(f->runState()->StartTimesLabel);
  // Four seconds outlast the whole countdown of 2.8 s, so a step of it left behind would show up.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    d().step();
    ASSERT_TRUE(f->pauseBg->children().empty()) << "no later digit, frame " << frame;
  }
  EXPECT_TRUE(f->runState()->IsPause) << "the resume was called off";
  EXPECT_TRUE(f->gameBg->isPaused());
}

TEST_F(PlayingStage, AResumeInsideABossSlowMotionCountsDownInRealTimeAndTheSlowMotionPlaysOut) {
  FightLayer* f = fight();
  eng::Director* director = eng::Director::current();
  f->createBoss(BossRecord{.BossInd = 1, .BossBloodNum = 100});
  d().step();
  ASSERT_TRUE(f->BossRoles);
  // Far more than the boss's 100 health, so one hit starts the death and its slow motion.
  f->BossRoles->ToHitForced(1e6);
  ASSERT_TRUE(stepUntil([&] { return director->timeScale() < 1; }, 1)) << "the death's slow motion";
  // At 60 frames a second 30 frames are 0.5 s of real time, and a scale of 0.2 makes that 0.1 s of
  // game time.
  d().step(30);  // 0.1 s of the 0.4 s slow motion gone
  f->ClickPause();
  d().step();
  f->ClickResume();
  // The countdown and the resume go at normal speed: 3, 2, 1 and play again after 2.8 s.
  std::vector<int> digitsAt;
  // A digit is told from the one before by its node alone: the pointer is compared and never
  // followed.
  const eng::Node* digit = nullptr;
  int frames = 0;
  // The limit of 600 frames ends the loop when the resume never comes. A countdown slowed to 0.2
  // would need 2.8 / 0.2 = 14 s, or 840 frames, and would fail here too.
  for (; frames < 10 * 60 && f->runState()->IsPause; ++frames) {
    if (const eng::Node* now = f->runState()->StartTimesLabel.get(); now && now != digit) digitsAt.push_back(frames);
    digit = f->runState()->StartTimesLabel.get();
    d().step();
  }
  // 2.8 s at 60 frames a second make 168 frames, with one to spare for rounding.
  EXPECT_NEAR(frames, 168, 1);
  ASSERT_EQ(digitsAt.size(), 3u);
  EXPECT_LT(digitsAt[2], 2 * 60);
  // What was left of the slow motion (0.3 s of game time) plays out, then the boss hands over.
  EXPECT_DOUBLE_EQ(director->timeScale(), 0.2);
  EXPECT_FALSE(f->IsBossDie);
  // The 0.3 s of game time left take 0.3 / 0.2 = 1.5 s of real time. So after 1.4 s the scale is
  // still 0.2, and after 1.6 s it is back at 1.
  d().stepSeconds(1.4);
  EXPECT_DOUBLE_EQ(director->timeScale(), 0.2);
  d().stepSeconds(0.2);
  EXPECT_DOUBLE_EQ(director->timeScale(), 1);
  EXPECT_TRUE(f->IsBossDie);
}

TEST_F(PlayingStage, TheDebugBossButtonsTitleGrowsWhileHeld) {
  fight()->Test();
  eng::Label* title = nullptr;
  // Keeps the last label that matches.
  for (eng::Label* l : d().texts("Boss")) title = l;
  ASSERT_TRUE(title);
  const eng::Vec2 at = d().designCenter(*title);
  EXPECT_EQ(title->style().size, 32);
  // The size changes within the press itself, to one and a half times 32, and letting go brings it
  // back.
  d().press(at);
  EXPECT_EQ(title->style().size, 48);
  d().release(at);
  EXPECT_EQ(title->style().size, 32);
  // The boss comes on the release, before the next frame.
  EXPECT_TRUE(fight()->BossRoles) << "the click made a boss";
}

TEST(AirJump, TheRopesSlopeAndTheAirAttacksDecideTheKick) {
  struct Case {
    const char* what;
    std::optional<double> rope;
    int attacks, attacksMax;
    double vy, force;
  };
  // No rope and a flat rope are different cases: an empty value goes by the air attacks, while 0
  // is a slope. On a rope the attacks do not matter, and a slope of 0.12187 still counts as flat
  // while 0.1222 is steep. A limit on the tangent, about 0.1228, would call both flat. Without a
  // rope, as many attacks left as the maximum gives 205, and fewer gives 195, so 2 of 3 acts like
  // 1 of 2.
  const Case cases[] = {
      {"steep rope", 0.2, 2, 2, 209, -60},
      {"rope just above sin 7 degrees, below tan 7 degrees", 0.1222, 2, 2, 209, -60},
      {"rope at sin 7 degrees", 0.12187, 2, 2, 190, -65},
      {"flat rope", 0, 0, 2, 190, -65},
      {"an air attack used", std::nullopt, 1, 2, 195, -60},
      {"three jumps", std::nullopt, 2, 3, 195, -60},
      {"no air attack used", std::nullopt, 2, 2, 205, -60},
  };
  for (const Case& c : cases) {
    const AirJumpKick k = airJumpKick(c.rope, c.attacks, c.attacksMax);
    EXPECT_NEAR(k.vy, c.vy, 1e-9) << c.what;
    EXPECT_EQ(k.force, (eng::Vec2{0, c.force})) << c.what;
  }
}

// An endless run on the same flat ground, where a death can lead to a paid revive and the dash
// offer exists.
class EndlessRun : public RunTest {
 protected:
  void SetUp() override {
    startRun(flatStage(), FightArgs{.selectPoint = 100001, .GameType = 2});
    if (HasFatalFailure() || IsSkipped()) return;
    // Waits for the run's own start signal instead of a fixed time, for at most 6 s.
    ASSERT_TRUE(stepUntil([this] { return fight()->runState() && fight()->runState()->GameStar; }, 6));
  }
  // Spends the second chances that come before the paid revive.
  void onlyPaidRevivesLeft() {
    // The pet's skill and a free revive are taken before the paid offer, so either one left over
    // would keep the offer from showing.
    FightLogic* l = fight()->logic();
    l->PetSkillInfos.done = true;
    l->propsInfo[5] = 0;
    fight()->state().chances.freeSavePlayerNum = 0;
  }
};

TEST_F(EndlessRun, APlayerHoldingExactlyThePriceRevives) {
  onlyPaidRevivesLeft();
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  // The player's data lives on between tests, so the difference to 20 is added, which may be
  // negative, to end at exactly 20.
  player.addDiamonds(20 - player.getDiamonds());
  ASSERT_EQ(player.getDiamonds(), 20);
  fight()->hero()->HpVal = 0;
  d().step();
  EXPECT_FALSE(fight()->hero());
  // The offer does not follow the death at once, so the test waits until its mask is up.
  d().stepSeconds(2.6);
  eng::Node* mask = fight()->state().reviveMask.get();
  ASSERT_TRUE(mask && mask->isVisible());
  // The point is counted from the middle of the screen and comes to (780, 190). A tap there pays
  // for the revive.
  d().tap({640 + 140, 360 - 270 + 100});
  d().step(3);
  EXPECT_EQ(player.getDiamonds(), 0);
  EXPECT_TRUE(fight()->hero());
  // One of three revives is used. The next would cost 40.
  EXPECT_EQ(fight()->state().chances.EndLessSaveNum, 2);
  EXPECT_FALSE(fight()->state().reviveMask);
}

TEST_F(EndlessRun, TheStartDashOfferSpendsOnlyOnADashThatCanBegin) {
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  // Entry 3 holds the start dash, here two of them.
  player.setFightToolInfos({0, 0, 0, 2, 0});
  FightLayer* f = fight();
  f->ClickPause();
  d().step();
  f->ClickGameTools(1);
  EXPECT_EQ(player.getFightToolInfos()[3], 2) << "paused";
  f->ClickResume();
  // Three seconds outlast the countdown of a resume, so the game is running again.
  d().stepSeconds(3);
  f->hero()->BeginParkour();
  f->ClickGameTools(1);
  EXPECT_EQ(player.getFightToolInfos()[3], 2) << "already dashing";
  // The first dash has to be over, or it would still be the reason for the refusal that follows.
  f->hero()->StopParkour(true);
  d().step();
  // While a side map is entered the hero is in the vortex; once it runs, the dash serves there.
  ASSERT_TRUE(f->state().side->StartNMareMap());
  f->ClickGameTools(1);
  EXPECT_EQ(player.getFightToolInfos()[3], 2) << "entering a side map";
  // Entering takes a while. Only from this phase on can the same call begin a dash and take an
  // item.
  ASSERT_TRUE(stepUntil([&] { return f->state().side->phase() == SidePhase::Side; }, 5));
  f->ClickGameTools(1);
  EXPECT_EQ(player.getFightToolInfos()[3], 1);
  ASSERT_TRUE(f->hero());
  EXPECT_TRUE(f->hero()->IsParkour);
  // The use is counted at index 4 although the stock lies at index 3: the two lists are not
  // numbered alike.
  EXPECT_EQ(f->logic()->UseToolsInfos[4], 1);
}

}  // namespace
}  // namespace game::run_test

namespace game::run_test {
namespace {

TEST_F(PlayingStage, ADashEndsFlyingOntoGroundAndTheRunGoesOn) {
  FightLayer* f = fight();
  PlayerRoles* h = f->hero();
  ASSERT_TRUE(h);
  h->BeginParkour(0.5);
  // The test sets the dash's map speed itself: 3 * -600 = -1800, negative because the map moves
  // left beneath the hero.
  f->setMapSpeed(3 * -600);
  ASSERT_TRUE(stepUntil([&] { return h->IsFlyToPlant; }, 3)) << "the dash's end asks for the flight to ground";
  // During the flight to ground the default camera does not follow. It takes over again once the
  // hero is down.
  EXPECT_FALSE(f->Carmer_Default.Carmer_Follow);
  ASSERT_TRUE(stepUntil([&] { return !h->IsFlyToPlant; }, 3));
  d().step(2);
  EXPECT_TRUE(f->Carmer_Default.Carmer_Follow);
  EXPECT_FALSE(h->IsParkour);
  EXPECT_EQ(f->LogicFt, 0.06);
  // The map scrolls towards smaller x, so a lower value half a second later means that the run
  // goes on.
  const double ground = f->mapRunRes->position().x;
  d().stepSeconds(0.5);
  EXPECT_LT(f->mapRunRes->position().x, ground) << "the map scrolls again";
  EXPECT_GT(h->HpVal, 0);
}

}  // namespace
}  // namespace game::run_test

namespace game::run_test {
namespace {

TEST_F(EndlessRun, TheStartDashOfferNeedsAnItemAndGoesAfterFiveSeconds) {
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  FightLayer* f = fight();
  d().stepSeconds(1.5);  // past the start's own offer
  player.setFightToolInfos({0, 0, 0, 0, 0});
  f->ShowGameTools(RunKind::Endless);
  EXPECT_FALSE(f->state().toolsOffer);
  player.setFightToolInfos({0, 0, 0, 1, 0});
  // There is an item now, so it is the kind of run that keeps the offer away.
  f->ShowGameTools(RunKind::Stage);
  EXPECT_FALSE(f->state().toolsOffer);
  f->ShowGameTools(RunKind::Endless);
  ASSERT_TRUE(f->state().toolsOffer);
  // The two waits close in on the five seconds: the offer is still up at 4.8 s and gone at 5.2 s.
  d().stepSeconds(4.8);
  EXPECT_TRUE(f->state().toolsOffer);
  d().stepSeconds(0.4);
  EXPECT_FALSE(f->state().toolsOffer);
  // An offer that runs out costs nothing.
  EXPECT_EQ(player.getFightToolInfos()[3], 1);
}

}  // namespace
}  // namespace game::run_test

namespace game::run_test {
namespace {

TEST_F(PlayingStage, ADashBegunDuringTheLandingFlightEndsOnItsOwnTime) {
  FightLayer* f = fight();
  PlayerRoles* h = f->hero();
  ASSERT_TRUE(h);
  h->BeginParkour(0.5);
  f->setMapSpeed(3 * -600);
  ASSERT_TRUE(stepUntil([&] { return h->IsFlyToPlant; }, 3));
  // A few frames in, the flight is under way but has not landed yet.
  d().step(3);
  // A second dash (a pick-up, a boss's death) while the first one's flight is under way.
  h->BeginParkour(0.5);
  f->setMapSpeed(3 * -600);
  // Checked without stepping a frame: beginning the dash has to end the old flight itself. One
  // left running could finish in the middle of the new dash.
  EXPECT_FALSE(h->IsFlyToPlant) << "the old flight is called off";
  EXPECT_TRUE(f->Carmer_Default.Carmer_Follow) << "and the camera given back";
  ASSERT_TRUE(stepUntil([&] { return !h->IsParkour; }, 5)) << "the new dash ends, with a flight of its own";
  // The new dash ends before its own landing flight does, so the two waits follow each other in
  // this order.
  ASSERT_TRUE(stepUntil([&] { return !h->IsFlyToPlant; }, 5));
  EXPECT_GT(h->HpVal, 0);
}

TEST_F(PlayingStage, TheBerserkFormSpeedsTheMapOnlyWhileItRunsAtItsOrdinarySpeed) {
  FightLayer* f = fight();
  PlayerRoles* h = f->hero();
  ASSERT_TRUE(h);
  ASSERT_TRUE(f->isOrdinaryMapSpeed());
  const double before = f->state().streamer->layer.RunSpeed;
  // Makes sure of at least one charge before the change of form.
  h->MpPoint = std::max(h->MpPoint, 1);
  h->ChangeArmature();
  // The berserk form runs at 1.3 times the speed, and changing back has to return to the starting
  // value, so that repeated changes do not add up.
  EXPECT_NEAR(f->state().streamer->layer.RunSpeed, before * 1.3, 1e-6);
  h->ChangeBackArmature();
  EXPECT_NEAR(f->state().streamer->layer.RunSpeed, before, 1e-6);

  h->BeginParkour(2);
  f->setMapSpeed(3 * -600);
  EXPECT_FALSE(f->isOrdinaryMapSpeed()) << "a dash keeps its speed";
}

}  // namespace
}  // namespace game::run_test

namespace game::run_test {
namespace {

TEST_F(PlayingStage, ThePetStaysThePetOfTheRunThroughADeathDash) {
  FightLayer* f = fight();
  ASSERT_TRUE(f->hero());
  ASSERT_TRUE(f->runState()->pet);
  // Kept only to compare identity after the death: a new pet that looked the same would not pass.
  PetRoles* pet = f->runState()->pet.get();
  ASSERT_EQ(f->logic()->PetSkillInfos.type, 1) << "the default pet dashes on after a death";
  f->hero()->HpVal = 0;
  ASSERT_TRUE(stepUntil([&] { return f->hero() && f->hero()->IsParkour; }, 3)) << "the death dash's new hero";
  EXPECT_EQ(f->runState()->pet.get(), pet) << "the pet on screen stays where it is, as the run's pet";
  EXPECT_EQ(f->hero()->anchorPoint(), (eng::Vec2{0.5, 0})) << "the dash hero stands on his bottom centre";
  int pets = 0;
  // Looks at the camera node's direct children, where a pet on screen hangs, and adds one for each
  // that is a pet.
  for (auto& c : f->mapMainRes->children()) pets += dynamic_cast<PetRoles*>(c.get()) != nullptr;
  EXPECT_EQ(pets, 1) << "the new hero's pet is not shown";
}

}  // namespace
}  // namespace game::run_test
