#pragma once
// Textures, sprite frames and the caches that hold them. Only the render floor knows the backend.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace eng {

class Renderer;

// A picture uploaded to the backend. Pixel size; sprites scale it into design units.
class Texture {
 public:
  Texture(std::string key, int width, int height, void* backendHandle);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& key() const { return key_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void* backendHandle() const { return handle_; }

 private:
  std::string key_;
  int width_;
  int height_;
  void* handle_;
};

// A rectangle of a texture, possibly trimmed inside an atlas.
struct SpriteFrame {
  std::shared_ptr<Texture> texture;
  Rect rect;             // pixels inside the texture, origin top-left
  bool rotated = false;  // stored turned 90 degrees clockwise in the atlas
  Vec2 offset;           // centre of the trimmed rectangle against the original's centre, y up
  Size originalSize;     // untrimmed size in pixels
};

// Loads pictures by path through the search paths and keeps them while anything uses them.
class TextureCache {
 public:
  explicit TextureCache(Renderer* renderer);
  // nullptr and one log line when the file is missing or unreadable.
  std::shared_ptr<Texture> load(std::string_view path);
  // Drops every texture that no sprite or frame holds any more.
  void removeUnused();
  size_t count() const { return textures_.size(); }

 private:
  Renderer* renderer_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

// Frames by name ("Ui/button.png"), filled from atlas files.
class SpriteFrameCache {
 public:
  explicit SpriteFrameCache(TextureCache* textures);
  // Reads an atlas description (and its picture) once; false when it is missing or broken.
  bool addAtlas(std::string_view atlasPath);
  void removeAtlas(std::string_view atlasPath);
  std::optional<SpriteFrame> find(std::string_view frameName) const;
  void add(std::string name, SpriteFrame frame);

 private:
  TextureCache* textures_;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
  std::map<std::string, std::vector<std::string>, std::less<>> atlases_;
};

}  // namespace eng
