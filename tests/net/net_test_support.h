#pragma once
// A stand-in for the application under the network layer: it keeps the overlays, toasts, boxes
// and reconnects it was asked for, and an HTTP transport whose replies the test hands in.

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "net/http_transport.h"
#include "net/net_host.h"

namespace game::test {

struct FakeNetHost : NetHost {
  std::shared_ptr<eng::Node> root = eng::Node::create();
  int overlaysShown = 0;
  std::vector<std::string> toasts;
  int reconnects = 0;
  int busyBoxes = 0;
  int accountBoxes = 0;
  std::function<void()> onReconnect;

  eng::Handle<eng::Node> showWaitOverlay() override {
    ++overlaysShown;
    auto overlay = eng::Node::create();
    root->addChild(overlay, 999);
    return overlay;
  }
  void toast(std::string_view text) override { toasts.emplace_back(text); }
  void reconnect() override {
    ++reconnects;
    if (onReconnect) onReconnect();
  }
  void showBusyBox() override { ++busyBoxes; }
  void showAccountBox() override { ++accountBoxes; }
  // The overlays standing now.
  size_t overlays() const { return root->children().size(); }
};

// The bodies sent, and replies handed in by the test.
struct ScriptedHttp : HttpTransport {
  struct Sent {
    std::string body, url;
  };
  std::vector<Sent>* sent;
  std::vector<std::string>* replies;
  ScriptedHttp(std::vector<Sent>* s, std::vector<std::string>* r) : sent(s), replies(r) {}
  void send(std::string body, std::string url) override { sent->push_back({std::move(body), std::move(url)}); }
  std::vector<std::string> takeReceived() override { return std::exchange(*replies, {}); }
};

}  // namespace game::test
