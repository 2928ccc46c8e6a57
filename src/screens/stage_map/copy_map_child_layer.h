#pragma once
// The stage map's layout: the hero card on the left, the chapter title, the framed window of the
// chapter pages with its row of page dots, and the star-gift button. It also makes the chapter
// pages and their stage buttons, which the screen fills from the player's progress.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "screens/shared/hero_info_panels.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// The stage map's numbers: 12 chapters of 5 stages.
inline constexpr int64_t kChapterCount = 12;
inline constexpr int64_t kStagesPerChapter = 5;
inline constexpr int64_t kStageCount = kChapterCount * kStagesPerChapter;

// The first stage of a chapter page, and the page of a stage.
constexpr int64_t firstStageOf(int64_t page) { return (page - 1) * kStagesPerChapter + 1; }
constexpr int64_t pageOfStage(int64_t stage) { return (stage - 1) / kStagesPerChapter + 1; }

// The title of chapter page 1 to 12 ("" for any other).
const char* chapterTitle(int64_t page);
// The background frame of a page: page 12 shows page 11's.
std::string chapterBackground(int64_t page);

// One stage button with its three stars and its number.
struct StagePoint {
  eng::Handle<eng::Button> button;
  std::array<eng::Handle<eng::Sprite>, 3> stars;
};

// A chapter page: its background and its five stage buttons (PointBtn), whose stars are
// PointStar.
class CopyPage : public eng::Node {
 public:
  std::array<StagePoint, kStagesPerChapter> points;
  eng::Button* PointBtn(int64_t k) const { return points[size_t(k - 1)].button.get(); }
};

class CopyMapChildLayer : public MyBaseUI {
 public:
  // The widest star count that the star-gift picture's plaque holds at full size.
  static constexpr double kStarGiftLabelWidth = 80;
  static constexpr eng::Size kPageSize{654, 392};
  // The list window's centre; the page shown has its lower-left corner at (459, 200).
  static constexpr eng::Vec2 kListCentre{786, 396};
  // Stage k of a page, from the page's lower-left corner.
  static constexpr std::array<eng::Vec2, kStagesPerChapter> kPointSpots = {
      {{80, 80}, {200, 140}, {320, 220}, {440, 100}, {560, 200}}};
  // The stars on a stage button, from its centre, and its number above it.
  static constexpr std::array<eng::Vec2, 3> kStarSpots = {{{-35, 6}, {0, -5}, {36, 6}}};
  static constexpr eng::Vec2 kNumberSpot{0, 58};
  static constexpr eng::Vec2 kStarGiftSpot{1198, 470};
  static constexpr const char* kStarLit = "Ui/CopyLayer/CopyLayer_xing_02a.png";
  static constexpr const char* kStarUnlit = "Ui/CopyLayer/CopyLayer_xing_02b.png";

  void initUI();

  // A page of chapter `page` with its background and five stage buttons, all enabled, unlit and in
  // the plain look.
  static std::shared_ptr<CopyPage> createCopyList(int64_t page);
  // Stage `stage`'s button, added to `page`.
  static StagePoint createCopyPoint(int64_t stage, eng::Node& page);
  // Gives a stage button the boss look, in all three states.
  static void setBossLook(eng::Button& button);

  HeroInfoCard card;  // HeroHead, HeroHeadPz, HeroSkill, HeroLabel
  eng::Handle<eng::Label> CopyTitle;
  eng::Handle<MyImage> CopyTitle_bg;
  eng::Handle<MyImage> ListBg;
  eng::Handle<MyImage> StarGiftBtn;
  eng::Handle<CMImageFont> StarGiftLabel;
  std::array<eng::Handle<MyImage>, kChapterCount> SelectPointView_bg;
  std::array<eng::Handle<MyImage>, kChapterCount> SelectPointView;
};

}  // namespace game
