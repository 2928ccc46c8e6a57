/*
 * Keeps one entry per screen of the layer table and moves the game between them. gotoLayer makes
 * or reuses the screen, readies the right scene, and then either attaches the screen or parks it
 * in waiting_ behind a loading cover. In the second case pollWaiting finishes the switch once the
 * screen reports that it is ready. Scenes and attached screens are held by handles that empty when
 * the object goes; only waiting_ owns its screen.
 */
#include "shell/layer_manager.h"

#include "engine/scene/director.h"
#include "shell/fight_scene.h"
#include "shell/load_scene.h"
#include "shell/main_scene.h"
#include "ui/sound_manager.h"

namespace game {

LayerManager::LayerManager(const ScreenRegistry& screens, eng::PlatformName platform,
                           std::function<void()> releaseMemory)
    : screens_(screens), platform_(platform), releaseMemory_(std::move(releaseMemory)) {
  for (const auto& e : kLayerTable) LayerData.push_back({.name = e.name, .scene = e.scene, .frame = e.frame});
}

LayerManager::~LayerManager() = default;

LayerManager::Entry* LayerManager::find(std::string_view name) {
  for (auto& e : LayerData)
    if (e.name == name) return &e;
  // Pointers returned above stay valid because LayerData is filled in the constructor and never
  // resized afterwards.
  return nullptr;
}

std::shared_ptr<GameScene> LayerManager::makeScene(SceneKind kind, int frame) const {
  switch (kind) {
    case SceneKind::LoadScene:
      return eng::Node::create<LoadScene>();
    case SceneKind::MainScene:
      return eng::Node::create<MainScene>(platform_, frame);
    case SceneKind::FightScene:
      return eng::Node::create<FightScene>(platform_);
  }
  return nullptr;
}

void LayerManager::gotoLayer(std::string_view name, const ScreenArg& arg) {
  Entry* entry = find(name);
  const ScreenFactory* factory = screens_.find(name);
  if (!entry || !factory) return;
  GameScene* scene = runningScene_.get();
  Screen* existing = entry->screen.get();
  // The screen already stands in the running scene, so asking for it again changes nothing and arg
  // is ignored.
  if (existing && scene && existing->parent() == &scene->layerRoot()) return;

  if (releaseMemory_) releaseMemory_();

  // The new screen is made while the previous one still stands.
  std::shared_ptr<Screen> screen = entry->screen.lock();
  if (!screen) {
    // Forgets the previous screen's object, so that going back to it makes a new one even if
    // something still holds the old.
    if (Entry* last = find(RunLayerName)) last->screen.reset();
    screen = (*factory)(arg);
    // Nothing has been detached yet, so a factory that returns nothing leaves the current screen
    // in place.
    if (!screen) return;
    screen->setAnchorPoint({0, 0});
    screen->setPosition(0, 0);
    entry->screen = screen;
    // Takes the table's name, not the argument: both are views, and the caller's string may not
    // outlive this call.
    RunLayerName = entry->name;
    if (auto* sound = SoundManager::current()) sound->PlayEfSound("ChangeSceen");
  }

  if (!scene || scene->kind() != entry->scene) {
    if (scene) scene->removeAllChildren();
    std::shared_ptr<GameScene> next = makeScene(entry->scene, entry->frame);
    eng::Director::current()->replaceScene(next);
    runningScene_ = next;
    scene = next.get();
  } else {
    scene->layerRoot().removeAllChildren();
  }

  if (screen->isLoading()) {
    if (!loading_) {
      if (const ScreenFactory* loading = screens_.find("SkipLoadingLayer")) {
        if (auto cover = (*loading)(arg)) {
          cover->setAnchorPoint({0, 0});
          scene->layerRoot().addChild(cover, kLoadingZ);
          loading_ = cover;
        }
      }
      poll_.reset();
      poll_ = eng::Director::current()->scheduler().scheduleGlobal([this](double) { pollWaiting(); }, kLoadingPoll);
    }
    // No parent holds the screen yet, so this is what keeps it alive. A screen that was waiting
    // before is let go here.
    waiting_ = std::move(screen);
    return;
  }
  // A newer switch wins over a screen still preparing: it must not be attached over this one later.
  poll_.reset();
  waiting_.reset();
  loading_.reset();
  scene->layerRoot().addChild(screen, 0);
  runningScreen_ = screen;
}

void LayerManager::pollWaiting() {
  // Runs every 0.1 seconds, so a screen ready after 0.25 seconds is attached at about 0.3.
  if (!waiting_ || waiting_->isLoading()) return;
  poll_.reset();
  if (auto* cover = loading_.get()) cover->removeFromParent();
  loading_.reset();
  // The loading screen's picture would otherwise stay for the whole of the covered screen.
  if (releaseMemory_) releaseMemory_();
  // Empties waiting_ before attaching, so isHandingOver is already false for code that runs as the
  // screen enters.
  std::shared_ptr<Screen> screen = std::move(waiting_);
  if (GameScene* scene = runningScene_.get()) {
    scene->layerRoot().addChild(screen, 0);
    runningScreen_ = screen;
  }
}

void LayerManager::addDialogLayer(std::shared_ptr<eng::Node> layer, int z, int tag) {
  GameScene* scene = runningScene_.get();
  if (!layer || !scene) return;
  layer->setAnchorPoint({0, 0});
  // The dialog is a child of the scene, not of the layer root, so it needs the root's offset. It
  // also survives a switch within the same scene, which clears only the root.
  layer->setPosition(scene->layerRoot().position());
  scene->addChild(std::move(layer), z, tag);
}

void LayerManager::fitChanged(const eng::Fit& fit) {
  if (GameScene* scene = runningScene_.get()) scene->fitChanged(fit);
}

}  // namespace game
