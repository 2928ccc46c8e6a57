/*
 * Runs the stage map, from showing its pages to paying for a stage and opening the fight. Entering
 * fills the title, dots, hero card and gift button at once, while the paged list and the tutorial
 * spotlight follow in a delayed call. initLogic turns the reached stages into PointBtns, which the
 * newest mark and the spotlight then index, so it has to run before GuidLogic. Taps and the
 * spotlight's callback both go through ClickPoint to StartGame, which takes the payment. The
 * starting_ flag then holds off a second start and the back button.
 */
#include "screens/stage_map/copy_map_layer.h"

#include <algorithm>
#include <array>

#include "engine/action/perform_with_delay.h"
#include "engine/widget/button.h"
#include "progress/copy_map_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "screens/shared/run_start.h"
#include "screens/shared/selected_hero_card.h"
#include "screens/stage_map/copy_map_child_layer.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "stage/stage_list.h"
#include "ui/animation_manager.h"
#include "ui/cm_mask.h"
#include "ui/common_list_layer.h"
#include "ui/effects.h"
#include "ui/guid_view.h"
#include "ui/sound_manager.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// Relative to the stage's button, because the mark is added as its child.
constexpr eng::Vec2 kNewestMarkSpot{0, 60};

// The tutorial's stage steps: the step, the spot on the stage's button on page 1, the stage.
struct GuideStage {
  int64_t step;
  eng::Vec2 spot;
  int64_t stage;
};
// Step and stage numbers part after 3: step 6 spotlights stage 4 and step 7 stage 5. A step
// without a row, such as 4, gets no spotlight.
constexpr std::array<GuideStage, 5> kGuideStages = {{
    {1, {530, 318}, 1},
    {2, {650, 371}, 2},
    {3, {774, 436}, 3},
    {6, {900, 320}, 4},
    {7, {1015, 430}, 5},
}};

void playSound(std::string_view key) {
  if (auto* sound = SoundManager::current()) sound->PlayEfSound(key);
}

// Hands the list's settled page to the screen, which owns it and so outlives its calls.
class PageListener : public CommonListDelegate {
 public:
  explicit PageListener(CopyMapLayer& screen) : screen_(screen) {}
  void showIndex(int index) override { screen_.showIndex(index); }

 private:
  CopyMapLayer& screen_;
};

}  // namespace

CopyMapLayer::CopyMapLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  childLayer = eng::Node::create<CopyMapChildLayer>();
  childLayer->initUI();
  addChild(childLayer, 1);
  pageListener_ = std::make_shared<PageListener>(*this);
  MapShowInd = CopyMapLogic::getInstance().getShowIndex();
  addImageTouch(std::shared_ptr<eng::Node>(childLayer->StarGiftBtn.lock()),
                {.listener = [this](int) { ClickStarGift(); }});
}

CopyMapLayer::~CopyMapLayer() = default;

void CopyMapLayer::onEnter() {
  Screen::onEnter();
  // The rest is done once, so entering again neither builds a second list nor loads the gift row
  // anew.
  if (entered_) return;
  entered_ = true;
  if (auto* scene = dynamic_cast<MainScene*>(app().getRunningScene())) scene->ShowHeroType(1);
  FlushHero();
  GetAllStarNum = CopyMapLogic::getInstance().starTotal();
  loadStarGift();
  showIndex(MapShowInd);
  // GuidLogic looks its button up in PointBtns, so it shares this callback with initLogic and
  // comes second.
  eng::performWithDelay(this, 0, [this] {
    initLogic();
    GuidLogic();
  });
}

void CopyMapLayer::ClickBack() {
  // Once a start is paid for, going back would cost the stamina point without a fight.
  if (IsGuid || starting_) return;
  app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1});
}

// ---- pages ----

void CopyMapLayer::initLogic() {
  PointBtns.clear();
  const std::vector<int64_t>& reached = CopyMapLogic::getInstance().getCopyPointList();
  const guanka stages;

  CommonListLayer::Items pages;
  for (int64_t p = 1; p <= kChapterCount; ++p) {
    auto page = CopyMapChildLayer::createCopyList(p);
    for (int64_t k = 1; k <= kStagesPerChapter; ++k) {
      const int64_t s = firstStageOf(p) + k - 1;
      const StagePoint& point = page->points[size_t(k - 1)];
      eng::Button* button = point.button.get();
      // Stages count from 1 while reached is indexed from 0. With seven entries, stages 1 to 7 get
      // a live button and stage 8 is disabled.
      if (s <= static_cast<int64_t>(reached.size())) {
        // A stored 5 lights three stars and a negative value none, so the loop index stays at 2 or
        // below.
        const int64_t lit = std::clamp<int64_t>(reached[size_t(s - 1)], 0, 3);
        for (int64_t i = 0; i < lit; ++i)
          if (auto* star = point.stars[size_t(i)].get()) star->setPicture(CopyMapChildLayer::kStarLit);
        // Pushed in stage order without gaps, so the button of stage s is PointBtns[s - 1]. The
        // newest mark and the tutorial rely on this.
        PointBtns.push_back(point.button);
        // The listener belongs to the button, so it captures a handle: a shared pointer would make
        // the button keep itself alive.
        eng::Handle<eng::Button> self = point.button;
        addButtonTouch(point.button.lock(), {.listener = [this, s, self](int) { ClickPoint(s, self.get()); }});
        addListLayerBtn(page.get(), button);
      } else {
        button->setEnabled(false);
      }
      // Applied to reached and disabled stages alike, so a boss can be told before it is unlocked.
      if (auto entry = stages.data.find(s); entry != stages.data.end() && entry->second.boss)
        CopyMapChildLayer::setBossLook(*button);
    }
    pages.push_back(std::move(page));
  }

  auto list = CommonListLayer::createWithNodes(std::move(pages), CommonListLayer_listType::CommonList_Move_TYPE_H,
                                               {0, 0}, CopyMapChildLayer::kPageSize, ListGrid{1, 1}, true);
  list->SetScrollMode(CommonListLayer_scrollMode::CommonList_MoveMode_ONEPAGE);
  list->setDelegate(pageListener_);
  const int64_t saved = CopyMapLogic::getInstance().getShowIndex();
  list->setShowIndex(static_cast<int>(saved));
  // The list takes the touches that begin on its node's box, so the node itself goes to the corner.
  list->setPosition(-CopyMapChildLayer::kPageSize.width / 2, -CopyMapChildLayer::kPageSize.height / 2);
  childLayer->ListBg->addChild(list, 1);
  ListLayer = list;
  MapShowInd = saved;
  for (int64_t p = 1; p <= kChapterCount; ++p)
    if (auto* dot = childLayer->SelectPointView[size_t(p - 1)].get()) dot->setVisible(p == saved);

  // The newest stage: the first reached one without stars. The entry after stage 60 has no button.
  for (size_t i = 0; i < reached.size() && i < PointBtns.size(); ++i) {
    // With reached at {3, 2, 0} the third button gets the mark. When every button's stage has
    // stars, the loop runs out and nothing is marked.
    if (reached[i] != 0) continue;
    auto* button = PointBtns[i].get();
    auto* effects = AnimationManager::current();
    if (!button || !effects) break;
    auto mark = effects->playAnimationForever("guanKaEf");
    mark->setPosition(kNewestMarkSpot);
    button->addChild(mark, 3);
    newestMark_ = mark;
    playSound("ReLockGk");
    break;
  }
}

void CopyMapLayer::showIndex(int64_t page) {
  // A page outside the range falls back to the first: 0 and 13 both show page 1.
  if (page < 1 || page > kChapterCount) page = 1;
  for (int64_t p = 1; p <= kChapterCount; ++p)
    if (auto* dot = childLayer->SelectPointView[size_t(p - 1)].get()) dot->setVisible(p == page);
  if (auto* title = childLayer->CopyTitle.get()) title->setText(chapterTitle(page));
  MapShowInd = page;
}

// ---- starting a stage ----

void CopyMapLayer::ClickPoint(int64_t stage, eng::Node* button) {
  // An empty handle from the spotlight ends here, before anything is paid.
  if (!button) return;
  // The button lies in the scrolled list: its place on the frame goes through the list.
  const eng::Vec2 point = convertToNodeSpace(button->convertToWorldSpace({0, 0}));
  StartGame(stage, point);
}

void CopyMapLayer::StartGame(int64_t stage, eng::Vec2 point) {
  // Tested before the payment, so a second tap during the run-up costs nothing. A refused payment
  // returns with the flag still clear, and the player can try again.
  if (starting_) return;
  if (!PlayerInfoLogic::getInstance().addPower(-1)) return;
  // From here until the fight screen opens nothing may leave the map: the point is paid.
  starting_ = true;
  CopyMapLogic& map = CopyMapLogic::getInstance();
  // Stored before the fight opens; the constructor and initLogic read this page back when a map is
  // next built.
  map.setShowIndex(MapShowInd);
  map.flushData();
  selectPoint = stage;
  playRunStart(*this, point, FightArgs{.selectPoint = stage, .GameType = 1});
}

// ---- the star-gift ladder ----

void CopyMapLayer::loadStarGift() {
  StarGiftInfo = CopyMapLogic::getInstance().nextStarGift();
  playSound("FunReLock");
  showStarGift();
}

void CopyMapLayer::ClickStarGift() {
  if (!StarGiftInfo) return;
  CopyMapLogic& map = CopyMapLogic::getInstance();
  // The claim decides for itself whether the stars suffice. GetAllStarNum serves only the label
  // and the swing.
  if (!map.claimStarGift()) {
    app().addTextDialog(std::string("未满足条件，请继续努力呦！"));
    return;
  }
  StarGiftInfo = map.nextStarGift();
  showStarGift();
  playSound("FunReLock");
}

void CopyMapLayer::showStarGift() {
  auto* button = childLayer->StarGiftBtn.get();
  if (!button) return;
  // No further row on the ladder: the button disappears, and ClickStarGift returns early as well.
  if (!StarGiftInfo) {
    button->setVisible(false);
    return;
  }
  // Stopping the swing freezes it mid-way: the button goes back to rest.
  button->stopAllActions();
  button->setPosition(CopyMapChildLayer::kStarGiftSpot);
  button->setRotation(0);
  if (auto* label = childLayer->StarGiftLabel.get()) {
    label->setString(std::to_string(GetAllStarNum) + "/" + std::to_string(StarGiftInfo->star_nums));
    // A long count ("177/180") is drawn smaller, so that it stays on the chest's plaque.
    const double width = label->contentSize().width;
    // A text twice as wide as the limit is drawn at 0.5. Setting 1 otherwise matters when a
    // shorter text follows a shrunk one.
    label->setScale(width > CopyMapChildLayer::kStarGiftLabelWidth ? CopyMapChildLayer::kStarGiftLabelWidth / width
                                                                   : 1);
  }
  // Started last, from the rest position, and only while the offered gift can be claimed.
  if (GetAllStarNum >= StarGiftInfo->star_nums) playShakeEffect(button);
}

// ---- hero card ----

void CopyMapLayer::FlushHero() { flushSelectedHero(childLayer->card); }

// ---- the tutorial ----

void CopyMapLayer::GuidLogic() {
  const int64_t step = PlayerInfoLogic::getInstance().getNewGuidStep();
  const auto guide =
      std::find_if(kGuideStages.begin(), kGuideStages.end(), [step](const GuideStage& g) { return g.step == step; });
  if (guide == kGuideStages.end()) return;
  // Set only when a spotlight is really shown, since it blocks ClickBack from here on.
  IsGuid = true;
  auto cover = eng::Node::create<CMMask>();
  addChild(cover, 10);
  mask = cover;
  // A save not written by the game may lack the stage: the spotlight then starts nothing.
  eng::Handle<eng::Button> button;
  if (guide->stage <= static_cast<int64_t>(PointBtns.size())) button = PointBtns[size_t(guide->stage - 1)];
  const int64_t stage = guide->stage;
  addGuidView({.spot = guide->spot,
               .kind = 2,
               .callback = [this, stage, button] { ClickPoint(stage, button.get()); },
               .screen = this});
}

}  // namespace game
