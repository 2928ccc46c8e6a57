#pragma once
// The desktop editors in the real application through the driver, on scratch copies of the shipped
// stage files, with the helpers that work them by mouse and keys: buttons found by their caption,
// inputs by where they stand, drags that take hold of an object where no control covers it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/text_field.h"
#include "shell/my_app.h"
#include "stage/fight_data.h"
#include "support/driver.h"
#include "ui/dialog_child_layer.h"

namespace game::editor_test {

class EditorGame : public ::testing::Test {
 protected:
  // Copies the shipped stage files into a scratch folder (once per test) and starts a desktop game
  // on them that opens `screen`; skips without the asset build.
  void open(const char* screen);
  // Starts a desktop game on the scratch folder with `extra` registering more screens, and nothing
  // opened yet; false when the asset build is missing.
  bool startGame(const std::function<void(MyApp&)>& extra = {});
  // The scratch folder with copies of the shipped stage files; false without the asset build.
  bool makeScratch();
  // Lets the log pass but for what a test of the editors need not fail on: pictures not drawn yet, unregistered
  // armatures and the texts in `quiet_`.
  void quietenLog();
  // Starts the whole desktop game on the scratch folder's stage files and on a player's save that
  // is at the hub (kept in the scratch folder from one game to the next), and taps the title until
  // the hub shows; false without the asset build.
  bool startWholeGame();
  bool atHub();
  // Ends the running game; the scratch folder stays for the next one.
  void endGame();
  void TearDown() override;

  ::test::Driver& d() { return *driver_; }
  MyApp& app() { return *app_; }
  std::filesystem::path modulesFile() const { return folder_ / "GuanKaUserDefineModel.txt"; }
  std::filesystem::path patternsFile() const { return folder_ / "CoinTypeDefine.txt"; }
  void shot(const char* name);

  template <class T>
  T* screen() {
    return dynamic_cast<T*>(app_->getRunningLayer().get());
  }
  // Every node of type T in the running scene, in drawing order.
  template <class T>
  std::vector<T*> find() {
    std::vector<T*> out;
    walk(*d().director().runningScene(), [&](eng::Node& n) {
      if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
    });
    return out;
  }

  // The centre of the caption that reads exactly `text` (the last drawn, when there are several).
  eng::Vec2 button(std::string_view text);
  // The input whose box holds the point (design coordinates), else nullptr.
  eng::TextField* fieldAt(eng::Vec2 design);
  // The nearest input right of a caption, on its row.
  eng::TextField* fieldRightOf(eng::Vec2 caption);
  // The dialog on top and its one input.
  DialogChildLayer* dialog();
  eng::TextField* dialogField();
  // A tap on a push button.
  void press(eng::Button* button);
  // Opens the number dialog of the caption, types the number and confirms.
  void viaDialog(const char* caption, std::string_view number);
  // Clicks into the input, deletes its text, types `text` and presses return.
  void enter(eng::TextField& field, std::string_view text);
  void enterAt(eng::Vec2 design, std::string_view text);
  // A point of the node's box, children included, that lies between the bottom row of controls and
  // the left column (60 to 240 high) where it can, else its centre.
  eng::Vec2 grab(const eng::Node& node);
  // The box of the node and its children in design coordinates.
  eng::Rect designBox(const eng::Node& node);

  std::filesystem::path folder_;
  MyApp* app_ = nullptr;
  FightData* data_ = nullptr;
  std::unique_ptr<::test::Driver> driver_;
  // Logged texts that a test expects before its game has a driver to be told.
  std::vector<std::string> quiet_;

 private:
  static void walk(eng::Node& node, const std::function<void(eng::Node&)>& visit);
  eng::LogSink sink_;
};

}  // namespace game::editor_test
