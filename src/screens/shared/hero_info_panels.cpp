/*
 * Builds and fills two views of a hero: a card with portrait, badge and description, and a panel
 * with talent icons and rows of stars. The two Public_Add functions create the nodes with starting
 * contents and keep handles to the parts that change; the fill functions then write a hero's data
 * through those handles and can run again for another hero. Null rows and nodes that are gone are
 * skipped. The talent icons open and close their own tips on touch, with the texts the fill has
 * left in them.
 */
#include "screens/shared/hero_info_panels.h"

#include <algorithm>

#include "data/data_manager.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Color3B kTextColour{248, 236, 224};

eng::Vec2 centreOf(const eng::Node& n) { return {n.contentSize().width / 2, n.contentSize().height / 2}; }

std::shared_ptr<eng::Sprite> addPicture(eng::Node& parent, const std::string& path, eng::Vec2 at, int z = 0) {
  auto s = ZKcreateSprite(path);
  s->setPosition(at);
  parent.addChild(s, z);
  return s;
}

}  // namespace

// Hero 3 gets B, heroes 4 and 5 get A, and any other id, unknown ones included, gets C.
const char* heroQualityBadge(int64_t hero) {
  switch (hero) {
    case 3:
      return "Ui/Public/Label/Public_Label_B.png";
    case 4:
    case 5:
      return "Ui/Public/Label/Public_Label_A.png";
    default:
      return "Ui/Public/Label/Public_Label_C.png";
  }
}

std::string heroPortrait(int64_t hero) {
  // An id outside 1 to 5 falls back to hero 1, so the path names one of five pictures.
  return "Icon/roles/Rloes_banshen_0" + std::to_string(hero >= 1 && hero <= 5 ? hero : 1) + ".png";
}

// The card has no root node of its own: frame, badge, skill frame and text are added to `parent`
// separately and placed around its origin. Moving the card as a whole therefore means moving the
// parent.
HeroInfoCard Public_AddHeroInfoView(eng::Node& parent) {
  HeroInfoCard card;
  auto frame = eng::Node::create<MyImage>();
  frame->setSprite("Ui/Public/Dialog/Public_Dialog_013.png");
  parent.addChild(frame);
  auto head = eng::Node::create<MyImage>();
  head->setSprite(heroPortrait(1));
  // Inside the frame's window (its face sits a little above the picture's middle, over the
  // shadow), so that no prop of the portrait reaches over the gold rim.
  head->setScale(0.93);
  head->setPosition(0, 3);
  frame->addChild(head);
  card.HeroHead = head;

  // The badge stands at the frame's upper left, over everything else of the card.
  const eng::Size fs = frame->getSpContentSize();
  auto badge = eng::Node::create<MyImage>();
  badge->setSprite(heroQualityBadge(1));
  // Offsets count from the frame's middle, so half its size reaches an edge: a frame of 200 by 240
  // would put the badge at -70, 90.
  badge->setPosition(-fs.width / 2 + 30, fs.height / 2 - 30);
  parent.addChild(badge, 10);
  card.HeroHeadPz = badge;

  auto skillFrame = eng::Node::create<MyImage>();
  skillFrame->setSprite("Ui/Public/Dialog/Public_Dialog_015.png");
  skillFrame->setPosition(fs.width / 2 - 40, -fs.height / 2 + 40);
  // The skill picture is a child of this frame and is hidden along with it.
  skillFrame->setVisible(false);
  parent.addChild(skillFrame, 5);
  auto skill = eng::Node::create<MyImage>();
  skill->setSprite("Icon/skills/Skill_01.png");
  skillFrame->addChild(skill);
  card.HeroSkill = skill;

  auto text = eng::Node::create<eng::Label>(
      kHeroOneDescription,
      eng::LabelStyle{.size = 24, .color = kTextColour, .align = eng::TextAlign::Left, .dimensions = {300, 0}});
  // Anchored at its top left corner, the text grows downward from just below the frame; -150 is
  // half its width of 300 and centres it.
  text->setAnchorPoint({0, 1});
  text->setPosition(-150, -fs.height / 2 - 12);
  parent.addChild(text, 5);
  card.HeroLabel = text;
  return card;
}

void fillHeroInfoCard(const HeroInfoCard& card, int64_t hero, const RoleRow* row) {
  if (auto* head = card.HeroHead.get()) head->setSprite(heroPortrait(hero));
  if (auto* badge = card.HeroHeadPz.get()) badge->setSprite(heroQualityBadge(hero));
  // Without a row the old description stays, while portrait and badge have already changed.
  if (auto* label = card.HeroLabel.get(); label && row) label->setText(row->role_describe);
}

void TalentIcon::showTip() {
  // DisPic remembers a single tip. A second one opened over it would leave the first with no
  // handle, and hideTip could not remove it.
  if (DisPic.get()) return;
  auto tip = eng::Node::create<MyImage>();
  tip->setSprite("pic/Ui/Public/Dialog/Public_Dialog_033.png");
  tip->setPosition(0, 130);
  const eng::Size ts = tip->getSpContentSize();
  auto strip = eng::Node::create<MyImage>();
  strip->setSprite("pic/Ui/Public/Dialog/Public_Dialog_028.png");
  strip->setPosition(0, ts.height / 2 - 28);
  tip->addChild(strip);
  auto title = eng::Node::create<eng::Label>(
      SkillTitle.value_or(kNoTitle),
      eng::LabelStyle{.size = 30, .color = {255, 222, 89}, .align = eng::TextAlign::Center});
  strip->addChild(title);
  auto text = eng::Node::create<eng::Label>(
      SkillDsp.value_or(kNoText),
      eng::LabelStyle{.size = 24, .color = kTextColour, .align = eng::TextAlign::Left, .dimensions = {280, 0}});
  text->setAnchorPoint({0, 1});
  // Half the text's width of 280, which centres the block under the title strip.
  text->setPosition(-140, ts.height / 2 - 56);
  tip->addChild(text);
  // As a child of the icon the tip moves and goes with it; 100 puts it above the icon's cover at 1
  // and lock at 2.
  addChild(tip, 100);
  DisPic = tip;
}

void TalentIcon::hideTip() {
  if (auto* tip = DisPic.get()) tip->removeFromParent();
  // Clearing the handle lets the next touch open a new tip. With no tip open the whole call
  // changes nothing.
  DisPic = {};
}

std::shared_ptr<HeroInfoPanel> Public_AddHeroInfolayer() {
  auto panel = eng::Node::create<HeroInfoPanel>();
  constexpr std::array<const char*, 3> kCaptions = {"pic/Ui/Public/Label/Public_Label_170.png",
                                                    "pic/Ui/Public/Label/Public_Label_171.png",
                                                    "pic/Ui/Public/Label/Public_Label_172.png"};
  for (int i = 0; i < 3; ++i) {
    // The slots stand at 170, 266 and 362 across.
    const eng::Vec2 at{170.0 + 96 * i, 396};
    auto slot = addPicture(*panel, "pic/Ui/Public/Dialog/Public_Dialog_018.png", at);
    // Children of the slot are placed from its corner, so its middle is half its size. The cover
    // and lock below sit at 0, 0 of the icon instead.
    const eng::Vec2 c = centreOf(*slot);
    addPicture(*slot, "pic/Ui/Public/Dialog/Public_Dialog_015.png", c);
    auto icon = eng::Node::create<TalentIcon>();
    icon->setSprite("pic/Icon/skills/Skill_0" + std::to_string(i + 1) + ".png");
    icon->setPosition(c);
    slot->addChild(icon, 1);
    auto cover = addPicture(*icon, "pic/Icon/skills/Skill_anse.png", {0, 0}, 1);
    auto lock = addPicture(*icon, "pic/Icon/skills/Skill_suo.png", {0, 0}, 2);
    addPicture(*panel, kCaptions[size_t(i)], at + eng::Vec2{0, -52});
    // Cover and lock are kept beside the icon because the fill shows or hides them by level.
    panel->HeroSkillInfo[size_t(i)] = {.bg = icon, .mk = cover, .lk = lock};

    // The listener holds a handle and not the shared pointer, so that it does not keep its own
    // icon alive; once the icon is gone it reports the touch as not handled.
    eng::Handle<TalentIcon> h = icon;
    addImageTouch(icon, {.callBackType = CallBackType::Raw, .raw = [h](const ImageTouchEvent& e) {
                           auto* t = h.get();
                           if (!t) return false;
                           if (e.phase == ImageTouchPhase::Began) t->showTip();
                           // Each way a touch can finish has to close the tip, or it would stay
                           // open after the finger has left.
                           if (e.phase == ImageTouchPhase::Ended || e.phase == ImageTouchPhase::Celled ||
                               e.phase == ImageTouchPhase::Cancelled)
                             t->hideTip();
                           return true;
                         }});
  }

  constexpr std::array<const char*, HeroInfoPanel::kRows> kRowCaptions = {
      "pic/Ui/Public/Label/Public_Label_167.png", "pic/Ui/Public/Label/Public_Label_168.png",
      "pic/Ui/Public/Label/Public_Label_169.png", "pic/Ui/Public/Label/Public_Label_175.png"};
  for (int r = 0; r < HeroInfoPanel::kRows; ++r) {
    const double y = 292.0 - 36 * r;
    auto caption = addPicture(*panel, kRowCaptions[size_t(r)], {150, y});
    caption->setScale(0.8);
    panel->HeroStarLabelInfo[size_t(r)] = caption;
    for (int k = 1; k <= HeroInfoPanel::kStars; ++k) {
      // 38 apart, each then moved left by 8 times its position: 30 apart.
      const eng::Vec2 at{190.0 + 38 * k - 8 * k, y};
      auto empty = addPicture(*panel, "pic/Ui/MainLayer/MainLayer_icon_xingxing_06.png", at);
      empty->setScale(0.9);
      // Lies over the empty star at the same place, so hiding it uncovers the empty one.
      auto full = addPicture(*panel, "pic/Ui/MainLayer/MainLayer_icon_xingxing_0" + std::to_string(k) + ".png", at, 1);
      full->setScale(0.9);
      panel->HeroStarBgInfo[size_t(r)][size_t(k - 1)] = empty;
      panel->HeroStarInfo[size_t(r)][size_t(k - 1)] = full;
    }
  }
  return panel;
}

// `current` gives the stars and the level that opens talents, `highest` the list of talents, so a
// talent can be shown before it is open. Without `highest` the icons and their texts stay as they
// were.
void fillHeroInfoPanel(HeroInfoPanel& panel, const RoleRow* current, const RoleRow* highest) {
  // The step below only turns stars on, so all go off first; otherwise a row that had 4 stars
  // would still show 4 when refilled with 2.
  for (auto& row : panel.HeroStarInfo)
    for (auto& star : row)
      if (auto* s = star.get()) s->setVisible(false);
  if (current) {
    const std::array<int64_t, HeroInfoPanel::kRows> counts = {current->star_attack, current->star_hp,
                                                              current->star_super, current->star_grow};
    for (size_t r = 0; r < counts.size(); ++r) {
      // Keeps a count from the table inside the row's array: a negative one shows no star, one too
      // large shows a full row.
      const int64_t n = std::clamp<int64_t>(counts[r], 0, HeroInfoPanel::kStars);
      for (int64_t k = 0; k < n; ++k)
        if (auto* s = panel.HeroStarInfo[r][size_t(k)].get()) s->setVisible(true);
    }
  }

  if (highest) {
    size_t slot = 0;
    for (int64_t id : highest->role_talent.ids) {
      // A zero id takes up no slot: the ids 0, 12, 15 fill the first and second slot.
      if (id == 0) continue;
      if (slot >= panel.HeroSkillInfo.size()) break;
      // The slot is used up before the checks, so an id without a skill row leaves its slot
      // unchanged and the next talent does not move into it.
      auto* icon = panel.HeroSkillInfo[slot++].bg.get();
      const SkillRow* skill = getData<SkillRow>(id);
      if (!icon || !skill) continue;
      if (!skill->skill_icon.empty()) icon->setSprite("pic/Icon/skills/" + skill->skill_icon + ".png");
      if (!skill->skill_name.empty()) icon->SkillTitle = skill->skill_name;
      if (!skill->skill_des.empty()) icon->SkillDsp = skill->skill_des;
    }
  }

  // No current row counts as level 0.
  const int64_t level = current ? current->role_level : 0;
  for (size_t i = 0; i < panel.HeroSkillInfo.size(); ++i) {
    // Reaching the level exactly is enough. Cover and lock switch together, and each slot goes by
    // its own entry in kTalentLevels.
    const bool open = level >= HeroInfoPanel::kTalentLevels[i];
    if (auto* mk = panel.HeroSkillInfo[i].mk.get()) mk->setVisible(!open);
    if (auto* lk = panel.HeroSkillInfo[i].lk.get()) lk->setVisible(!open);
  }
}

}  // namespace game
