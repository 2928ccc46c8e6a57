/*
 * Keeps the hero shown on the browse screen, the hero in the team and the carousel in step. The
 * constructor builds the layout and picks the opening hero; the first entry adds the carousel,
 * whose settles come back through a small listener to showIndex. That method redraws the details,
 * stores the index in SelectHeroInd and passes it to the team, and the upgrade button later reads
 * the same index.
 */
#include "screens/heroes/select_roles_layer.h"

#include <string>

#include "engine/action/actions.h"
#include "progress/progress.h"
#include "progress/team_logic.h"
#include "shell/my_app.h"
#include "ui/animation_manager.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// Hands the carousel's settles to the screen while it exists.
class SettleListener : public CommonListDelegate {
 public:
  explicit SettleListener(eng::Handle<SelectRolesLayer> screen) : screen_(std::move(screen)) {}
  void showIndex(int index) override {
    if (auto* s = screen_.get()) s->showIndex(index);
  }

 private:
  // A handle, not a shared pointer: the screen owns this listener, so a strong pointer back would
  // keep both alive.
  eng::Handle<SelectRolesLayer> screen_;
};

}  // namespace

SelectRolesLayer::SelectRolesLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  layout_ = eng::Node::create<SelectRolesChildLayer>();
  layout_->initUI();
  addChild(layout_);
  addButtonTouch(layout_->UpLvBtn.lock(), {.listener = [this](int) { ClickUpLvBtn(); }});
  if (auto* button = layout_->UpLvBtn.get()) {
    auto fire = app().animations().playAnimationForever("FireBtnEf");
    // One and one-minus-constant-colour with the constant at zero: plain additive.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(fire.get()))
      sprite->setBlendFunc({eng::BlendFactor::One, eng::BlendFactor::One});
    button->addChild(fire, 5);
  }
  const int64_t selected = Progress::instance().team().getSelectRolesInd();
  // A stored index outside 1 to kHeroes, such as 0, opens the screen on hero 1.
  SelectHeroInd = selected >= 1 && selected <= TeamLogic::kHeroes ? selected : 1;
}

void SelectRolesLayer::onEnter() {
  Screen::onEnter();
  if (entered_) return;
  entered_ = true;
  // The carousel takes the delegate as a weak pointer, so settled_ is what keeps the listener
  // alive between settles.
  settled_ = std::make_shared<SettleListener>(handle<SelectRolesLayer>());
  layout_->addRolesList(settled_, SelectHeroInd);
  // Fills the details at once, without relying on a first settle from the carousel.
  showIndex(SelectHeroInd);
}

void SelectRolesLayer::ClickBack() { app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1}); }

void SelectRolesLayer::ClickUpLvBtn() {
  // showIndex hides the button for a hero that is not owned; this check covers direct calls too.
  if (!Progress::instance().team().IsBuyHero(SelectHeroInd)) return;
  app().gotoLayer("RolesUpLvLayer", HeroUpArgs{.isGift = false, .ind = SelectHeroInd},
                  ChangeEffect{.efInd = 1, .bgInd = 4});
}

void SelectRolesLayer::upTeamClick() { Progress::instance().team().upTeam(SelectHeroInd); }

void SelectRolesLayer::showIndex(int64_t hero) {
  if (hero < 1 || hero > TeamLogic::kHeroes) return;
  SelectRolesChildLayer& ui = *layout_;
  TeamLogic& team = Progress::instance().team();
  const bool owned = team.IsBuyHero(hero);
  if (auto* lk = ui.HeroLk.get()) lk->setVisible(!owned);
  if (auto* up = ui.UpLvBtn.get()) up->setVisible(owned);

  const RoleRow* row = team.getHeroInfo(hero);
  if (auto* text = ui.HeroLabel.get()) {
    // Only hero 1 has a built-in text to fall back on. Without a row the name is empty and the
    // level reads LV.0.
    const bool fallback = hero == 1 && (!row || row->role_describe.empty());
    text->setText(fallback ? kHeroOneDescription : row ? row->role_describe : "");
  }
  if (auto* pz = ui.HeroHeadPz.get()) pz->setSprite(heroQualityBadge(hero), 1);
  if (auto* pz = ui.HeroPz.get()) pz->setSprite(heroQualityBadge(hero), 1);
  if (auto* head = ui.HeroHead.get()) head->setSprite(heroPortrait(hero), 1);
  if (auto* name = ui.HeroName.get()) name->setText(row ? row->role_name : "");
  if (auto* lv = ui.HeroLv.get()) lv->setText("LV." + std::to_string(row ? row->role_level : 0));
  for (eng::Node* n : {static_cast<eng::Node*>(ui.HeroLabel.get()), static_cast<eng::Node*>(ui.HeroName.get()),
                       static_cast<eng::Node*>(ui.HeroLv.get())}) {
    if (!n) continue;
    // Starting from 0 lets the half-second fade replay at every change of hero.
    n->setOpacity(0);
    n->runAction(eng::FadeIn::create(0.5));
  }
  // Must be set before upTeamClick, which reads the index from this field.
  SelectHeroInd = hero;
  upTeamClick();
}

}  // namespace game
