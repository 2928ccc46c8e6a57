/*
 * Runs the title screen as a chain of delayed calls: cover animation, login, loading, logo, and
 * finally the tap that leaves the screen. Login repeats until it is answered with 1, and then two
 * loops run side by side. initStep does the loading and raises loadMax_ after each step, while
 * onLoad counts loadNum_ up to that limit, so the bar cannot overtake the work. At 100 the logo
 * animation starts and ends in BeginClick. With SkipType 1 no cover is built and the first entry
 * opens the run directly.
 */
#include "shell/title_loading_layer.h"

#include <fmt/format.h>

#include "data/data_manager.h"
#include "engine/action/actions.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "shell/load_scene.h"
#include "shell/loading_tips.h"
#include "shell/my_app.h"
#include "ui/effects.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

using eng::DelayTime;
using eng::FadeIn;
using eng::FadeOut;
using eng::MoveBy;
using eng::Sequence;
using eng::Spawn;

constexpr eng::Vec2 kCentre{640, 360};

// Back to front; xiaoq and laotou stand on one level.
constexpr struct {
  const char* picture;
  int z;
  eng::Vec2 place;
  // Seconds until the sprite grows and flies to its place. Any value but 0 must be at least 0.2,
  // because TitleAnimation takes the 0.2 s before the sprite is shown out of it.
  double enterAt;
  eng::Vec2 drift;
  // In each row enterAt, the 0.2 s flight and driftTime add up to 2.2 s, for example 0.4 + 0.2 +
  // 1.6, so the whole cast comes to rest together. Keep the sum when changing a row.
  double driftTime;
} kCast[] = {
    {"Ui/fengmian/dapang.png", 5, {870, 400}, 0.0, {40, 0}, 2.0},
    {"Ui/fengmian/nvzhu.png", 2, {735, 480}, 0.4, {10, 0}, 1.6},
    {"Ui/fengmian/xiaoge.png", 4, {585, 405}, 0.5, {10, 0}, 1.5},
    {"Ui/fengmian/xiaomao.png", 1, {445, 500}, 0.8, {-10, 0}, 1.2},
    {"Ui/fengmian/xiaoq.png", 3, {285, 330}, 1.0, {20, 0}, 1.0},
    {"Ui/fengmian/laotou.png", 3, {1045, 445}, 1.0, {-10, 0}, 1.0},
};

// Pages that only runs draw, and of them only some: the ground of the themes, and each hero's
// attacks (but hero 1's, which every hero falls back on), berserk form and burst into it. Their
// frames are known from the title on and their pictures are read when shown; a run reads and holds
// the ones it draws while it is prepared (readRunPages). The stage map's chapter page is read when
// shown too, as its description says: the screens that lead to the stage map read it ahead.
eng::PageReading readingOf(std::string_view atlas) {
  // These are prefixes. The closing dot ends the number, so "Particle2." would not also take in a
  // Particle20, while FightMap has no dot and covers every page of that name.
  constexpr std::string_view kRunPages[] = {"FightView/Maps/FightMap", "Particle/Particle2.",  "Particle/Particle3.",
                                            "Particle/Particle4.",     "Particle/Particle6.",  "Particle/Particle7.",
                                            "Particle/Particle8.",     "Particle/ParticleHd2."};
  for (std::string_view page : kRunPages)
    if (atlas.starts_with(page)) return eng::PageReading::WhenShown;
  return eng::PageReading::AsDescribed;
}

// The pictures the logo and the touch prompt show once the bar is full.
std::vector<std::string> logoPictures() {
  // The list has to match what TitleAnimation(2) and BeginClick draw; a picture left out here is
  // not prefetched.
  std::vector<std::string> out = {"Ui/fengmian/guang01.png", "Ui/fengmian/logo2.png", "Ui/fengmian/logo_guang_01.png",
                                  "Ui/Public/Label/Public_Label_019.png"};
  for (int i = 1; i <= 16; ++i) out.push_back(fmt::format("Ui/fengmian/logo1/logo1_{:02}.png", i));
  return out;
}

void addNumbered(std::vector<TitleAtlas>& out, std::string_view base, int from, int to) {
  for (int i = from; i <= to; ++i) {
    std::string name = fmt::format("{}{}.plist", base, i);
    // The reading is worked out before the name is moved into the entry, as the string's content
    // is not to be relied on afterwards.
    const eng::PageReading reading = readingOf(name);
    out.push_back({.name = std::move(name), .reading = reading});
  }
}

}  // namespace

// Both readAhead and initStep take their atlases from here, so what is prefetched is what is later
// added, with the same reading. Steps 4 to 9 get an empty list.
std::vector<TitleAtlas> titleStepAtlases(int step) {
  std::vector<TitleAtlas> a;
  switch (step) {
    case 1:
      addNumbered(a, "FightView/Maps/FightView", 0, 1);
      addNumbered(a, "FightView/Maps/FightMap", 0, 1);
      addNumbered(a, "Particle/Particle", 0, 7);
      break;
    case 2:
      a.push_back({.name = "FightView/JpgRes0.plist", .reading = readingOf("FightView/JpgRes0.plist")});
      addNumbered(a, "Particle/ParticleHd", 0, 4);
      break;
    case 3:
      addNumbered(a, "Particle/Particle", 8, 14);
      break;
    default:
      break;
  }
  return a;
}

TitleLoadingLayer::TitleLoadingLayer(const ScreenArg& arg) {
  // Any other argument leaves info_ at its default, SkipType 0, which is the ordinary title.
  if (auto* t = std::get_if<TitleArgs>(&arg)) info_ = *t;
  setContentSize({1280, 720});
  // Without the cover the handles to it, the bar and the label stay empty.
  if (info_.SkipType != 1) buildCover();
}

void TitleLoadingLayer::readAhead() {
  // While the cover plays, one description or armature file a frame is read and its picture
  // handed to the decoding threads, so that the loading steps find their pictures ready; what
  // is not ready by then is read by the step itself, as it would be without this.
  ahead_ = std::make_shared<eng::PictureSet>();
  for (int step = 1; step <= 3; ++step)
    for (auto& atlas : titleStepAtlases(step))
      aheadJobs_.push_back(
          [this, atlas] { app().engine().spriteFrames().prefetchAtlas(atlas.name, atlas.reading, ahead_); });
  // Step 3 loads fight data group 1; step 4 on the desktop build groups 2 to 5 as well.
  const int lastGroup = app().engine().platform() == eng::PlatformName::Windows ? 5 : 1;
  for (int group = 1; group <= lastGroup; ++group)
    aheadJobs_.push_back([this, group] { app().prefetchFightData(group, ahead_); });
  aheadJobs_.push_back([this] {
    for (const std::string& picture : logoPictures()) app().engine().textures().prefetch(ahead_, picture);
  });
  // The timer belongs to this screen, as do the jobs that capture it, and it stops itself on the
  // first call that finds the queue empty.
  aheadTimer_ = schedule(
      [this](double) {
        if (aheadJobs_.empty()) {
          unschedule(aheadTimer_);
          return;
        }
        // The job leaves the queue before it runs, so the queue is already up to date while it
        // works.
        auto job = std::move(aheadJobs_.front());
        aheadJobs_.erase(aheadJobs_.begin());
        job();
      },
      0);
}

void TitleLoadingLayer::onEnter() {
  Screen::onEnter();
  // A node can be entered more than once; a second pass would start another login and queue the
  // prefetch jobs again.
  if (entered_) return;
  entered_ = true;
  if (info_.SkipType == 1) {
    // The switch waits until onEnter has returned, so the screen is not replaced in the middle of
    // being entered.
    eng::performWithDelay(this, 0, [] {
      app().gotoLayer("FightLayer", FightArgs{.selectPoint = 1000000, .GameType = 0, .GuidType = 2});
    });
    return;
  }
  readAhead();
  TitleAnimation(1);
}

void TitleLoadingLayer::buildCover() {
  // The cover and its cast move as one when the cover shakes.
  auto cover = eng::Node::create();
  cover->setContentSize({1280, 720});
  auto picture = ZKcreateSprite(LoadScene::kCover);
  picture->setPosition(kCentre);
  cover->addChild(picture);
  addChild(cover);
  cover_ = cover;
  for (const auto& c : kCast) {
    auto sprite = ZKcreateSprite(c.picture);
    // TitleAnimation(1) finds each sprite again by this name and gives it its place and scale, so
    // neither is set here.
    sprite->setName(c.picture);
    cover->addChild(sprite, c.z);
  }

  auto label = makeTipsLabel(kWaitText);
  addChild(label, 10);
  tipsLabel_ = label;

  auto holder = eng::Node::create();
  holder->setPosition(640, 70);
  auto bar = eng::Node::create<CMBlood>(BloodOptions{.bgName = "Ui/Public/Dialog/Public_Dialog_09a.png",
                                                     .fgName = "Ui/Public/Dialog/Public_Dialog_09b.png",
                                                     .size = eng::Size{892, 25}});
  if (auto* bg = bar->BloodBg.get()) {
    const eng::Size s = bg->contentSize();
    // The bar is moved back by half its background, which makes the holder's position the bar's
    // centre. A background of 892 by 25 gives (-446, -12.5).
    bar->setPosition(-s.width / 2, -s.height / 2);
  }
  bar->setProgress(0);
  holder->addChild(bar);
  addChild(holder, 10);
  barHolder_ = holder;
  mapProgress_ = bar;
}

std::function<void(std::optional<int>)> TitleLoadingLayer::loginHandler() {
  // The answer may come after the screen is gone, and the handle then turns it into nothing.
  // shared_from_this needs a shared owner, so this cannot be called from the constructor.
  eng::Handle<TitleLoadingLayer> self = std::static_pointer_cast<TitleLoadingLayer>(shared_from_this());
  return [self](std::optional<int> answer) {
    if (auto* s = self.get()) s->doLogin(answer);
  };
}

// An empty answer equals neither 1 nor 0 and falls to the last branch, as does the -1 with which
// the cover animation starts the first login. A refusal shows its text and waits 0.4 s before the
// next try; ReConnectNet takes the same way by passing 0.
void TitleLoadingLayer::doLogin(std::optional<int> answer) {
  if (answer == 1) {
    Init();
  } else if (answer == 0) {
    app().addTextDialog(std::string(kRefusedText));
    eng::performWithDelay(this, 0.4, [this] { app().SDK_Login(loginHandler()); });
  } else {
    app().SDK_Login(loginHandler());
  }
}

void TitleLoadingLayer::Init() {
  // Further successful logins, for example after a reconnect, must not start the two loops a
  // second time.
  if (IsInit_) return;
  IsInit_ = true;
  eng::performWithDelay(this, 0.1, [this] {
    if (auto* label = tipsLabel_.get()) showTips(*this, *label);
    onLoad();
  });
  // The counting starts at 0.1 s while loadMax_ is still 0, so the bar stands at 0 until this
  // raises the limit to 10; the first step follows at 0.2 s.
  eng::performWithDelay(this, 0.15, [this] { loadMax_ = 10; });
  eng::performWithDelay(this, 0.2, [this] { initStep(1); });
}

// Each step does its work in one call and then queues the next 0.02 s later, which lets onLoad run
// in between and move the bar.
void TitleLoadingLayer::initStep(int step) {
  StepAllNum_ = step;
  if (step == 1) app().sound().InitFileName();
  if (step == 3) app().loadFightData(1);
  if (step == 4) {
    // On other platforms the title leaves these groups out; SkipLoadingLayer loads the same ones
    // before a run.
    if (app().engine().platform() == eng::PlatformName::Windows) {
      for (int group = 2; group <= 6; ++group) app().loadFightData(group);
    }
    app().animations().InitFileName();
  }
  for (const auto& atlas : titleStepAtlases(step)) app().engine().spriteFrames().addAtlas(atlas.name, atlas.reading);
  // The limit rises only after the step's work is done: step 1 allows 20, step 9 allows 100. Steps
  // 5 to 9 load nothing and only open the rest of the bar, so a change of kLastStep must still end
  // at 100 or onLoad never finishes.
  loadMax_ = 10 + 10 * step;
  if (step < kLastStep) eng::performWithDelay(this, 0.02, [this, step] { initStep(step + 1); });
}

void TitleLoadingLayer::onLoad() {
  // At the limit the number stands still: with 20 of 20 the result is min(21, 20) = 20, and the
  // loop keeps asking every 0.01 s until a step raises loadMax_.
  loadNum_ = std::min(loadNum_ + 1, loadMax_);
  SetProgress(loadNum_);
  if (loadNum_ < 100) {
    eng::performWithDelay(this, 0.01, [this] { onLoad(); });
    return;
  }
  if (auto* label = tipsLabel_.get()) label->setVisible(false);
  if (auto* holder = barHolder_.get()) holder->setVisible(false);
  TitleAnimation(2);
}

void TitleLoadingLayer::SetProgress(int progress) {
  if (auto* bar = mapProgress_.get()) bar->setProgress(progress / 100.0);
}

// Phase 1 brings in the cast and starts the login; any other value plays the logo. Both need the
// cover, so nothing happens on a screen opened with SkipType 1.
void TitleLoadingLayer::TitleAnimation(int phase) {
  eng::Node* cover = cover_.get();
  if (!cover) return;
  if (phase == 1) {
    for (const auto& c : kCast) {
      auto* sprite = static_cast<eng::Sprite*>(cover->getChildByName(c.picture));
      if (!sprite) continue;
      // The flight starts a tenth of the way from the centre to the sprite's place: for (870, 400)
      // the offset is (230, 40) and the start (663, 364).
      const eng::Vec2 start = kCentre + (c.place - kCentre) * 0.1;
      sprite->setPosition(start);
      auto enter = Sequence::create({Spawn::create({eng::ScaleTo::create(0.2, 1), eng::MoveTo::create(0.2, c.place)}),
                                     MoveBy::create(c.driftTime, c.drift)});
      if (c.enterAt == 0) {
        sprite->setScale(0.3);
        sprite->runAction(enter);
      } else {
        sprite->setScale(0.1);
        sprite->setVisible(false);
        // Later sprites appear at 0.2 s, small and near the centre, and wait there until enterAt
        // before they fly out.
        sprite->runAction(
            Sequence::create({DelayTime::create(0.2), eng::Show::create(), DelayTime::create(c.enterAt - 0.2), enter}));
      }
    }
    // The login begins while the cast is still drifting, which ends at 2.2 s.
    eng::performWithDelay(this, 1.5, [this] { doLogin(-1); });
    return;
  }

  auto ray = ZKcreateSprite("Ui/fengmian/guang01.png");
  ray->setPosition(640, 600);
  ray->setScale(2);
  ray->setOpacity(0);
  addChild(ray, 6);
  ray->runAction(
      Sequence::create({DelayTime::create(0.2), Spawn::create({FadeIn::create(0.75), MoveBy::create(0.75, {0, -108})}),
                        Spawn::create({FadeOut::create(0.75), MoveBy::create(0.75, {0, -108})})}));
  auto ray2 = ZKcreateSprite("Ui/fengmian/guang01.png");
  ray2->setPosition(800, 820);
  ray2->setRotation(180);
  ray2->setScale(2);
  ray2->setOpacity(0);
  addChild(ray2, 6);
  ray2->runAction(
      Sequence::create({DelayTime::create(1.2), Spawn::create({FadeIn::create(0.5), MoveBy::create(0.5, {0, -198})}),
                        Spawn::create({FadeOut::create(0.5), MoveBy::create(0.5, {0, -198})})}));

  auto logo = ZKcreateSprite("Ui/fengmian/logo2.png");
  logo->setPosition(640, 430);
  logo->setVisible(false);
  addChild(logo, 7);
  logo_ = logo;
  auto glint = ZKcreateSprite("Ui/fengmian/logo_guang_01.png");
  // The glint starts at 373 and moves 268 and then 266 to the right, ending at 907, as far right
  // of the logo's centre as it began left of it.
  glint->setPosition(640 - 267, 430);
  glint->setScale(2);
  glint->setOpacity(0);
  addChild(glint, 8);

  auto frames = std::make_shared<eng::Animation>();
  for (int i = 1; i <= 16; ++i) {
    // A picture that cannot be found is skipped, so the animation may be shorter, or empty, which
    // is checked before it is run.
    if (auto frame = eng::lookUpPicture(fmt::format("Ui/fengmian/logo1/logo1_{:02}.png", i))) {
      frames->frames.push_back(*frame);
    }
  }
  // Sixteen frames of 0.0625 s make one turn of the animation last a second.
  frames->delayPerFrame = 0.0625;
  frames->restoreOriginalFrame = true;

  // The logo and the glint are looked up again through handles when the delay ends, and either may
  // be gone by then.
  eng::performWithDelay(this, 2, [this, frames, glint = eng::Handle<eng::Sprite>(glint)] {
    eng::Sprite* logo = logo_.get();
    if (!logo) return;
    playGZEffect(logo, 0.2, 1.6);
    if (auto* g = glint.get()) {
      g->runAction(Sequence::create({Spawn::create({FadeIn::create(0.75), MoveBy::create(0.75, {268, 0})}),
                                     Spawn::create({FadeOut::create(0.75), MoveBy::create(0.75, {266, 0})})}));
    }
    playViewShakeEffect(cover_.get(), 0.2);
    if (!frames->frames.empty()) logo->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
  });
  // The logo's 0.7 s move to the corner and BeginClick start together, so touches are accepted
  // from 3.5 s on, slightly before the logo arrives.
  eng::performWithDelay(this, 3, [this] {
    if (auto* logo = logo_.get()) {
      logo->runAction(Spawn::create({eng::MoveTo::create(0.7, {180, 600}), eng::ScaleTo::create(0.7, 0.8)}));
    }
    BeginClick();
  });
}

void TitleLoadingLayer::BeginClick() {
  // The bar's holder was only hidden until now. Once it is removed, the reset handles make a later
  // SetProgress do nothing.
  if (auto* holder = barHolder_.get()) holder->removeFromParent();
  barHolder_.reset();
  mapProgress_.reset();

  auto layer = eng::Node::create();
  layer->setContentSize({1280, 720});
  addChild(layer, 20);
  auto prompt = ZKcreateSprite("Ui/Public/Label/Public_Label_019.png");
  prompt->setPosition(640, 60);
  prompt->setScale(1.3);
  layer->addChild(prompt);
  prompt->runAction(
      eng::RepeatForever::create(Sequence::create({eng::ScaleTo::create(0.5, 1.4), eng::ScaleTo::create(0.5, 1.3)})));

  // The save could not be read and was set aside (the log names the file): the player hears of it
  // once, on a calm screen, below the logo in its corner.
  if (app().saveFile().takeUntoldSetAside())
    app().addTextDialog(std::string(kSaveSetAsideText), {.position = {640, 300}, .hold = 3});

  eng::Node* raw = layer.get();
  // The delay runs on the layer itself, so it cannot fire after the layer is gone and the raw
  // pointer is valid inside it. Touches in the first half second do not reach startDecision, and
  // tapsOn_ turns true together with the listener.
  eng::performWithDelay(layer.get(), 0.5, [this, raw] {
    tapsOn_ = true;
    raw->setTouchListener({.onBegan =
                               [this](const eng::Touch&) {
                                 startDecision();
                                 return true;
                               },
                           .swallow = true});
  });
}

void TitleLoadingLayer::startDecision() {
  // Step 0 marks a player who has not begun the tutorial: the welcome panel comes first, and its
  // callback opens the teaching run. Any other step goes straight to the hub.
  if (Progress::instance().player().getNewGuidStep() == 0) {
    const auto& makePanel = app().welcomePanelFactory();
    // Without a panel factory the tap has no effect, and the listener stays in place for the next
    // one.
    if (!makePanel) return;
    auto panel =
        makePanel([] { app().gotoLayer("FightLayer", FightArgs{.selectPoint = 0, .GameType = 0, .GuidType = 1}); });
    app().addDialogLayer(panel, 10);
    return;
  }
  StartGame();
}

void TitleLoadingLayer::StartGame() { app().gotoLayer("MainLayer"); }

}  // namespace game
