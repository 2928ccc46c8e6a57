#pragma once
// Textures, sprite frames and the caches that hold them. Only the render floor knows the backend.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/current.h"
#include "engine/base/geometry.h"
#include "engine/render/packed_pictures.h"
#include "engine/scene/scheduler.h"

namespace eng {

class Renderer;
class Texture;

// An atlas page whose picture is read only when a sprite shows one of its frames, and goes like
// any picture once nothing shows it. The frames of the page share it, so that a sprite that keeps
// showing the page finds the texture again without a look-up by name.
class AtlasPage {
 public:
  explicit AtlasPage(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }
  // The page's texture: the one that is held, or read now through the running texture cache.
  std::shared_ptr<Texture> texture() const;

 private:
  std::string file_;
  mutable std::weak_ptr<Texture> held_;
};

// A picture uploaded to the backend. Pixel size; sprites scale it into design units.
class Texture {
 public:
  Texture(std::string key, int width, int height, void* backendHandle);
  // `release` frees the backend texture when this object dies.
  Texture(std::string key, int width, int height, void* backendHandle, std::function<void(void*)> release);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& key() const { return key_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void* backendHandle() const { return handle_; }
  // Pixels per design unit: 1 for pictures, the display scale for render targets.
  double pixelsPerUnit() const { return pixelsPerUnit_; }
  void setPixelsPerUnit(double s) { pixelsPerUnit_ = s > 0 ? s : 1; }

 private:
  std::string key_;
  int width_;
  int height_;
  void* handle_;
  std::function<void(void*)> release_;
  double pixelsPerUnit_ = 1;
};

// A rectangle of a texture, possibly trimmed inside an atlas.
struct SpriteFrame {
  std::shared_ptr<Texture> texture;
  // Pixels inside the texture, origin top-left, as stored: a rotated frame's rectangle is its
  // trimmed picture's height wide and width tall.
  Rect rect;
  bool rotated = false;  // stored turned 90 degrees clockwise in the atlas
  Vec2 offset;           // centre of the trimmed rectangle against the untrimmed picture's centre, y up
  Size originalSize;     // untrimmed size in pixels
  // Where the named picture's top-left lies in the texture: (0, 0) for a file of its own and for
  // an atlas frame, its place on the page for a picture file packed into an atlas. Rectangles that
  // callers cut from the picture (Sprite::setTextureRect) count from here.
  Vec2 pictureOrigin;
  // A frame of a page read only when shown, taken without its texture (FrameBinding::WhenShown):
  // the page, which Sprite::setSpriteFrame reads.
  std::shared_ptr<const AtlasPage> page;

  // The trimmed picture's size in pixels, upright.
  Size trimmedSize() const { return rotated ? Size{rect.size.height, rect.size.width} : rect.size; }
  // Where a point of the upright trimmed picture (pixels, origin top-left) lies in the texture,
  // as texture coordinates 0..1.
  Vec2 uvAt(double px, double py) const;
  // A frame of the whole texture.
  static SpriteFrame whole(std::shared_ptr<Texture> texture);
};

// Loads pictures by path through the search paths and keeps them while anything uses them. A
// picture file that the asset build packed onto an atlas page (kPackedPicturesIndex) is drawn from
// that page, so that pictures shown together share a texture.
class TextureCache : public Current<TextureCache> {
 public:
  explicit TextureCache(Renderer* renderer);
  // The picture as a frame: the whole texture of its file, or its place on its atlas page. Nothing,
  // and one log line, when the file is missing or unreadable.
  std::optional<SpriteFrame> picture(std::string_view path);
  // The texture that holds the picture: its own, or the atlas page it is packed on. nullptr and
  // one log line when the file is missing or unreadable.
  std::shared_ptr<Texture> load(std::string_view path);
  Renderer* renderer() const { return renderer_; }
  // The texture of the picture file `path` (found as `load` finds it) while it is held; nullptr
  // otherwise. Reads nothing.
  std::shared_ptr<Texture> held(std::string_view path) const;
  // Drops every texture that no sprite or frame holds any more, now and once more a moment later:
  // it is asked for at a change of screen, while the screen that goes still stands until the end
  // of the step, and its pictures would otherwise stay until the next change.
  void removeUnused();
  size_t count() const { return textures_.size(); }
  // Bytes of pixels the held textures take once uploaded, four a pixel.
  size_t bytes() const;
  // Picture files decoded so far, to show that a stretch of play decodes none.
  size_t decodedCount() const { return decoded_; }

 private:
  std::shared_ptr<Texture> loadFile(const std::string& fullPath);
  void dropUnheld(bool giveBack);
  // The packed place of the picture at `fullPath`, reading the index first when it is not yet read.
  std::optional<PackedPictures::Place> packedPlace(const std::string& fullPath);

  Renderer* renderer_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  PackedPictures packed_;
  bool indexRead_ = false;
  size_t decoded_ = 0;
  TimerHandle sweepAgain_;
};

// When the picture of an atlas is read.
enum class PageReading {
  AsDescribed,  // as the description says: now, or when shown if it is marked "onDemand"
  Now,          // now, whatever the description says
  WhenShown,    // when one of its frames is first asked for, whatever the description says
};

// Whether a frame asked for comes with its texture.
enum class FrameBinding {
  Now,        // the page is read now if need be
  WhenShown,  // a frame of a page read when shown comes without its texture, as `SpriteFrame::page`,
              // and a sprite reads the page when it shows the frame: for animations, which keep
              // frames that nothing shows and would otherwise hold their pages for good
};

// Frames by name ("Ui/button.png"), filled from atlas files.
class SpriteFrameCache : public Current<SpriteFrameCache> {
 public:
  explicit SpriteFrameCache(TextureCache* textures);
  // Reads an atlas description (and its picture) once; false when it is missing or broken.
  // "Dir/Name", "Dir/Name.atlas" and "Dir/Name.plist" all name "Dir/Name.atlas". The picture of an
  // atlas marked "onDemand" (a page that only some screens show), or added to be read when shown,
  // is read when one of its frames is first asked for, and goes like any picture once nothing
  // shows it (TextureCache::removeUnused).
  bool addAtlas(std::string_view atlasPath, PageReading reading = PageReading::AsDescribed);
  void removeAtlas(std::string_view atlasPath);
  // A leading '#' is allowed. Nothing (and no log line) when no atlas has the frame.
  std::optional<SpriteFrame> find(std::string_view frameName, FrameBinding binding = FrameBinding::Now) const;
  void add(std::string name, SpriteFrame frame);

 private:
  // A frame of an on-demand atlas: its page, and the frame without its texture.
  struct Deferred {
    std::shared_ptr<const AtlasPage> page;
    SpriteFrame frame;
  };

  TextureCache* textures_;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
  std::map<std::string, Deferred, std::less<>> deferred_;
  std::map<std::string, std::vector<std::string>, std::less<>> atlases_;
};

}  // namespace eng
