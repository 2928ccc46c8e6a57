#pragma once
// The layout of the help screen: background, panel and title, the three tabs, the info panel on
// the left (attack and hit-point bars against a reference entry, the description), the name plate
// and the stand of the preview on the right, and the strip's end buttons. It also makes the strip's
// icon cells and shows the chosen enemy or trap.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_blood.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// The two pages of the strip.
enum class HelpTab { None = 0, Enemies = 1, Traps = 2, Teaching = 3 };

class HelpChildLayer : public MyBaseUI {
 public:
  static constexpr int kEnemyCount = 24;
  static constexpr int kTrapCount = 10;
  static constexpr int64_t kReferenceEnemy = 100012;
  static constexpr int64_t kReferenceTrap = 14;
  static constexpr eng::Vec2 kEnemySpot{946, 234};
  static constexpr eng::Vec2 kTrapSpot{946, 345};
  static constexpr eng::Size kCellSize{760.0 / 6, 100};
  static constexpr const char* kTabShown = "pic/Ui/Public/Btn/Public_Btn_014b.png";
  static constexpr const char* kTabOther = "pic/Ui/Public/Btn/Public_Btn_014a.png";

  // The armature of enemy entry i (1 to 24), and its movement on the stand.
  static std::string enemyArmature(int i);
  static std::string enemyMovement(int i);
  // The data id of enemy entry i: 1 to 12, then the bosses 100001 to 100012.
  static int64_t enemyDataId(int i);
  static std::string enemyIcon(int i);
  // The pictures of trap i (1 to 10) in the strip and on the stand; trap 5 is an armature.
  static std::string trapIcon(int i);
  static std::string trapPicture(int i);
  static int64_t trapDataId(int i) { return i + 6; }

  void initUI();
  // One cell of the strip for entry i of the tab; its touchable part goes into btnIcon[i].
  std::shared_ptr<eng::Node> CreateList(HelpTab tab, int i);
  void ClickEnemy(int i);
  void ClickPitfall(int i);
  // Forgets the cells of the strip that is being replaced.
  void clearCells();
  // Drops the previews of the other tab.
  void removeEnemyPreview();
  void removeTrapPreview();

  eng::Handle<eng::Button> btnBack;
  std::array<eng::Handle<eng::Button>, 3> btnTab;
  eng::Handle<CMBlood> PrsHurt;
  eng::Handle<MyImage> Hp;
  eng::Handle<CMBlood> PrsHp;
  eng::Handle<eng::Label> Skill;
  eng::Handle<eng::Label> Name;
  eng::Handle<eng::Button> btnLeft;
  eng::Handle<eng::Button> btnRight;
  // The rings and touchable parts of the cells shown now, by entry.
  std::map<int, eng::Handle<eng::Node>> Circle;
  std::map<int, eng::Handle<eng::Node>> btnIcon;
  // The entry on the stand.
  eng::Handle<eng::Node> enemyPreview;
  eng::Handle<eng::Node> trapPreview;

 private:
  void showRing(int i);
  void setBar(CMBlood* bar, double value, double reference);
};

}  // namespace game
