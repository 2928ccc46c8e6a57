#pragma once
// The nickname dialog that ends the tutorial runs: a text field proposing a random name, a button
// for another one, and confirm, which stores the name, decides whether the hub tutorial follows
// and opens the hub. A name that is a banned word is refused and the field returns to the last
// name accepted. It has no close button and no screen of its own: the run adds it to its layer.

#include <memory>
#include <string>

#include "engine/text/label.h"
#include "engine/text/text_field.h"
#include "engine/widget/button.h"
#include "ui/cm_mask.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class EditNameChildLayer : public MyBaseUI {
 public:
  static constexpr const char* kRefused = "昵称存在敏感字符，请重新输入！";
  static constexpr const char* kHint = "可输入中英文或数字,长度不超过12个字符.";
  static constexpr const char* kFirstText = "请在这里输入昵称";

  // The argument is unused; the run passes 2.
  void initUI(int kind = 2);
  void onEnter() override;

  // Puts a new random name into the field and accepts it.
  void ClickRandomName();
  // Stores the accepted name and opens the hub.
  void ClickSure();
  // The field's text checked against the banned words: accepted, or the field set back.
  void checkName();

  // The accepted nickname: what confirm stores.
  std::string Name;
  eng::Handle<eng::TextField> NameInput;
  eng::Handle<MyImage> ViewBg;
  eng::Handle<CMMask> mask;
  eng::Handle<eng::Button> RandomBtn;
  eng::Handle<eng::Button> SureBtn;
  eng::Handle<eng::Label> HintText;

 private:
  bool entered_ = false;
};

// The dialog built, for the run to add to its layer.
std::shared_ptr<eng::Node> makeEditNameDialog();

}  // namespace game
