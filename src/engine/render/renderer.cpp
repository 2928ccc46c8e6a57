/*
 * Wraps backend texture handles in shared Texture objects that give the handle back when their
 * last owner lets go, as long as the renderer still lives.
 */
#include "engine/render/renderer.h"

#include <utility>

#include "engine/render/texture.h"

namespace eng {

std::shared_ptr<Texture> Renderer::createTexture(std::string key, const uint8_t* rgba, int width, int height) {
  void* handle = createBackendTexture(rgba, width, height);
  if (!handle) return nullptr;
  return adoptTexture(std::move(key), width, height, handle);
}

std::shared_ptr<Texture> Renderer::createEmptyTexture(std::string key, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  void* handle = createBackendTexture(nullptr, width, height);
  if (!handle) return nullptr;
  return adoptTexture(std::move(key), width, height, handle);
}

std::shared_ptr<Texture> Renderer::adoptTexture(std::string key, int width, int height, void* handle) {
  // The deleter holds no more than a weak reference. After orphanTextures resets life_, lock()
  // fails and the handle is left alone.
  std::weak_ptr<Renderer*> life = life_;
  return std::make_shared<Texture>(std::move(key), width, height, handle, [life](void* h) {
    if (auto owner = life.lock()) (*owner)->destroyBackendTexture(h);
  });
}

}  // namespace eng
