/*
 * Passes the requests of the dialog, network and progress code on to the one MyApp it refers to,
 * adding the z order and the content of the boxes. It keeps no state of its own, so the
 * application object must outlive it.
 */
#include "shell/shell_hosts.h"

#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "shell/net_boxes.h"
#include "shell/reward_views.h"

namespace game {

void ShellHosts::addDialogLayer(std::shared_ptr<eng::Node> layer, int z, int tag) {
  app_.addDialogLayer(std::move(layer), z, tag);
}

eng::Handle<eng::Node> ShellHosts::showWaitOverlay() {
  // Without a running scene no overlay is built, and the caller gets an empty handle.
  if (!app_.getRunningScene()) return {};
  auto overlay = makeWaitOverlay();
  app_.addDialogLayer(overlay, kWaitOverlayZ);
  return overlay;
}

void ShellHosts::toast(std::string_view text) { app_.addTextDialog(std::string(text)); }

void ShellHosts::reconnect() { app_.doReConnectNet(); }

void ShellHosts::showBusyBox() {
  app_.addDialogLayer(makeNetMessageBox("网络繁忙", "请重新登录！", [] { app().cancelGame(); }), kNetBoxZ);
}

void ShellHosts::showAccountBox() {
  app_.addDialogLayer(makeNetMessageBox("网络异常", "账号异常！", [] { app().exitGame(); }), kNetBoxZ);
}

void ShellHosts::toast(const std::string& text, int z) { app_.addTextDialog(text, {.z = z}); }

void ShellHosts::playSound(std::string_view name) { app_.sound().PlayEfSound(name); }

void ShellHosts::coinsChanged() {
  // In any other scene there is no coin display to refresh here, and the call does nothing.
  if (auto* hub = dynamic_cast<MainScene*>(app_.getRunningScene())) hub->FlushCoin();
}

void ShellHosts::openShop(ShopPage page) {
  app_.gotoLayer("RechargeLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 3});
  // The layer is fetched after the switch, since the page is chosen on the new one. Screen's own
  // click methods do nothing, so a layer without these pages ignores the call.
  Screen* shop = app_.getRunningLayer().get();
  if (!shop) return;
  if (page == ShopPage::Stamina) {
    shop->clickPower();
  } else {
    shop->clickCoin();
  }
}

void ShellHosts::showRewardDialog(const std::vector<RewardItem>& items) {
  app_.addDialogLayer(makeRewardDialog(items), kRewardDialogZ);
}

void ShellHosts::mainTaskComplete(const MainTaskCompletion& completion) {
  if (app_.mainTaskView_) app_.mainTaskView_(completion);
}

}  // namespace game
