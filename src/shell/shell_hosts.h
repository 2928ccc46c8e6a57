#pragma once
// The shell's side of the interfaces that the floors below it declare: the toolkit's dialog host,
// the network layer's host and the progress models' feedback.

#include "net/net_host.h"
#include "progress/feedback.h"
#include "ui/host.h"

namespace game {

class MyApp;

class ShellHosts final : public UiHost, public NetHost, public Feedback {
 public:
  explicit ShellHosts(MyApp& app) : app_(app) {}

  // UiHost
  void addDialogLayer(std::shared_ptr<eng::Node> layer, int z, int tag) override;

  // NetHost
  eng::Handle<eng::Node> showWaitOverlay() override;
  void toast(std::string_view text) override;
  void reconnect() override;
  void showBusyBox() override;
  void showAccountBox() override;

  // Feedback
  void toast(const std::string& text, int z) override;
  void playSound(std::string_view name) override;
  void coinsChanged() override;
  void openShop(ShopPage page) override;
  void showRewardDialog(const std::vector<RewardItem>& items) override;
  void mainTaskComplete(const MainTaskCompletion& completion) override;

 private:
  MyApp& app_;
};

}  // namespace game
