/*
 * Sets up the scene that a run's rules act on and makes the model over it on demand. The
 * constructor nests the layers under the host and steps the director once after handing it the
 * scene. logic() goes through progress(), which builds the data manager over the test's folder, so
 * tables have to be written before the first call to either. Later calls return the same objects.
 */
#include "logic_fixture.h"

#include <algorithm>

namespace game::test {

namespace {

std::string testName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string("fight_logic_") + info->test_suite_name() + "_" + info->name();
}

}  // namespace

LogicTest::LogicTest() : folder_(testName()) {
  clock_.initGlobalTime();
  auto layer = [](eng::Node& parent) {
    auto node = eng::Node::create();
    parent.addChild(node);
    return node;
  };
  auto bg = layer(*host_);
  auto main = layer(*bg);
  host_->gameBg = bg;
  host_->mapMainRes = main;
  host_->mapRunRes = layer(*main);
  host_->mapEfRes = layer(*bg);
  scene_->addChild(host_);
  director_.replaceScene(scene_);
  director_.step();
}

LogicTest::~LogicTest() = default;

Progress& LogicTest::progress() {
  if (!progress_) {
    if (!data_) data_ = std::make_unique<DataManager>(folder_.files());
    progress_ = std::make_unique<Progress>(gameData_, *data_, clock_, random_, feedback_);
    progress_->startUp();
  }
  return *progress_;
}

FightLogic& LogicTest::logic() {
  if (!logic_) {
    progress();
    logic_ = std::make_unique<FightLogic>(random_, platform_);
    // Model and host point at each other through raw pointers; the fixture owns both.
    logic_->_delegate = host_.get();
    host_->fightLogic = logic_.get();
  }
  return *logic_;
}

void LogicTest::steps(int n) {
  for (int i = 0; i < n; ++i) director_.step();
}

bool LogicTest::toasted(const std::string& text) const {
  return std::ranges::find(host_->toasts, text) != host_->toasts.end();
}

}  // namespace game::test
