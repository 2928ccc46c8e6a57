#include "screens/tutorial/edit_name_child_layer.h"

#include "data/data_manager.h"
#include "data/rows_misc.h"
#include "engine/platform/random.h"
#include "progress/banned_words.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "shell/my_app.h"
#include "ui/dialog_child_layer.h"
#include "ui/pop_in.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Size kFieldBox{242, 54};
constexpr eng::Vec2 kFieldAt{10, 55};

std::shared_ptr<MyImage> image(const char* path, eng::Vec2 at) {
  auto node = eng::Node::create<MyImage>();
  node->setSprite(path);
  node->setPosition(at);
  return node;
}

// The text of a random row of a gapless name table, empty when the table is.
template <class Row, class Field>
std::string randomPart(eng::Random& random, Field field) {
  const auto& table = getData<Row>();
  if (table.empty()) return {};
  const Row* row = table.find(random.range(1, static_cast<int64_t>(table.size())));
  return row ? row->*field : std::string();
}

}  // namespace

std::shared_ptr<eng::Node> makeEditNameDialog() {
  auto dialog = eng::Node::create<EditNameChildLayer>();
  dialog->initUI(2);
  return dialog;
}

void EditNameChildLayer::initUI(int) {
  auto shade = eng::Node::create<CMMask>(MaskOptions{.haveBg = true});
  addChild(shade);
  mask = shade;

  auto panel = image("pic/Ui/Public/Dialog/Public_Dialog_023.png", {640, 360});
  addChild(panel, 1);
  ViewBg = panel;

  const double fieldLeft = kFieldAt.x - kFieldBox.width / 2;
  auto title = image("pic/Ui/Public/Label/Public_Label_192.png", {fieldLeft - 90, kFieldAt.y});
  panel->addChild(title, 1);
  panel->addChild(image("pic/Ui/Public/Dialog/Public_Dialog_030.png", kFieldAt), 1);

  auto field = eng::Node::create<eng::TextField>(kFieldBox, eng::TextFieldStyle{.size = 32, .color = {255, 244, 222}});
  field->setPosition(kFieldAt);
  field->setText(kFirstText);
  // The text is checked whenever the player changes it, leaves the field or presses return.
  field->addEventListener([this](eng::TextField&, eng::TextFieldEvent e) {
    if (e != eng::TextFieldEvent::Began) checkName();
  });
  panel->addChild(field, 2);
  NameInput = field;

  auto random =
      addButtonTouch({.n = "pic/Ui/Public/Btn/Public_Btn_017a.png", .p = "pic/Ui/Public/Btn/Public_Btn_017b.png"},
                     {.listener = [this](int) { ClickRandomName(); }});
  random->setPosition(kFieldAt.x + kFieldBox.width / 2 + 60, kFieldAt.y);
  panel->addChild(random, 2);
  RandomBtn = random;

  auto hint = eng::Node::create<eng::Label>(kHint, eng::LabelStyle{.size = 20, .color = {217, 57, 54}});
  hint->setAnchorPoint({0, 0.5});
  hint->setPosition(fieldLeft, kFieldAt.y - 52);
  panel->addChild(hint, 2);
  // The red hint on a slip of parchment, which it reads on; the panel's wood is too dark for it.
  auto slip =
      image("pic/Ui/Public/Dialog/Public_Dialog_031.png", {fieldLeft + hint->contentSize().width / 2, kFieldAt.y - 50});
  panel->addChild(slip, 1);
  HintText = hint;

  auto sure = makeLayoutButton("pic/Ui/Public/Btn/Public_Btn_011a.png", "pic/Ui/Public/Btn/Public_Btn_011b.png",
                               "pic/Ui/Public/Label/Public_Label_063.png");
  addButtonTouch(sure, {.listener = [this](int) { ClickSure(); }});
  sure->setPosition(0, -110);
  panel->addChild(sure, 2);
  SureBtn = sure;

  ClickRandomName();
}

void EditNameChildLayer::onEnter() {
  MyBaseUI::onEnter();
  if (entered_) return;
  entered_ = true;
  if (auto* panel = ViewBg.get()) playPopIn(*panel);
}

void EditNameChildLayer::ClickRandomName() {
  eng::Random& random = Progress::instance().random();
  std::string name = randomPart<Xing1Row>(random, &Xing1Row::xing);
  name += randomPart<Ming1Row>(random, &Ming1Row::ming);
  Name = name;
  if (auto* field = NameInput.get()) field->setText(Name);
}

void EditNameChildLayer::checkName() {
  auto* field = NameInput.get();
  if (!field) return;
  if (isBannedName(field->text())) {
    field->setText(Name);
    app().addTextDialog(std::string(kRefused));
    return;
  }
  Name = field->text();
}

void EditNameChildLayer::ClickSure() {
  // A composition still open goes into the text, and through the check, first.
  if (auto* field = NameInput.get()) field->commitComposition();
  PlayerInfoLogic& player = Progress::instance().player();
  player.setName(Name);
  if (player.getNewGuidSkipNum() < 2) player.setNewGuidStep(1);
  // Saved in every case, so that the name survives the game ending before another save.
  player.flushData();
  app().gotoLayer("MainLayer");
}

}  // namespace game
