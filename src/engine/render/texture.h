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
#include "engine/render/picture_decoder.h"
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

// Pictures asked for ahead of the screen that draws them (TextureCache::prefetch). The set holds
// each one from the moment it is uploaded until the set goes, so that the screen finds them in the
// cache however long it comes after.
class PictureSet {
 public:
  // The files asked for, as found.
  const std::vector<std::string>& files() const { return files_; }
  // How many of them are uploaded and held.
  size_t heldCount() const { return held_.size(); }

 private:
  friend class TextureCache;
  std::vector<std::string> files_;
  std::vector<std::shared_ptr<Texture>> held_;
};

// Loads pictures by path through the search paths and keeps them while anything uses them. A
// picture file that the asset build packed onto an atlas page (kPackedPicturesIndex) is drawn from
// that page, so that pictures shown together share a texture. Pictures asked for ahead are decoded
// on threads of their own and uploaded in slices between steps; one asked for now while it is
// still on its way is waited for (or decoded at once when no thread has started it), so what a
// screen finds never depends on how far the decoding has come.
class TextureCache : public Current<TextureCache> {
 public:
  // Bytes of pixels uploaded between two steps at most, as slices of a picture's rows.
  static constexpr size_t kUploadBytesPerStep = size_t(4) << 20;

  explicit TextureCache(Renderer* renderer, int decodingThreads = 2);
  ~TextureCache();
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
  // Starts decoding the pictures (named as for `load`; a missing one is said once, as `load`
  // would) that are not held yet, and adds each to `set` once it is uploaded.
  void prefetch(const std::shared_ptr<PictureSet>& set, std::string_view path);
  std::shared_ptr<PictureSet> prefetch(const std::vector<std::string>& paths);
  // Uploads what the decoding threads have finished, up to kUploadBytesPerStep; everything, after
  // waiting for it, while `waitForDecoding` is set. The app calls it after every step.
  void uploadDecoded();
  // For tests: every step ends with all pictures asked for uploaded, so that what the cache holds
  // at a step does not depend on the threads.
  void setWaitForDecoding(bool on) { waitForDecoding_ = on; }
  // Pictures asked for ahead that are not uploaded yet.
  size_t pendingCount() const { return pending_.size(); }
  // Drops every texture that no sprite or frame holds any more, now and once more a moment later:
  // it is asked for at a change of screen, while the screen that goes still stands until the end
  // of the step, and its pictures would otherwise stay until the next change.
  void removeUnused();
  size_t count() const { return textures_.size(); }
  // Bytes of pixels the held textures take once uploaded, four a pixel.
  size_t bytes() const;
  // Picture files decoded so far, counted when their decoding is asked for, to show that a
  // stretch of play decodes none.
  size_t decodedCount() const { return decoded_; }

 private:
  // A picture on its way: decoded (or being decoded), then uploaded row by row.
  struct Pending {
    std::shared_ptr<DecodedPicture> decoded;
    std::shared_ptr<Texture> texture;  // made at the first slice
    int rowsUploaded = 0;
    std::vector<std::weak_ptr<PictureSet>> sets;
  };

  std::shared_ptr<Texture> loadFile(const std::string& fullPath);
  // The file that holds the picture `path`: its own or its packed page; nothing when missing.
  std::optional<std::string> fileOf(std::string_view path);
  // Uploads up to `budget` bytes of the picture's rows; true once all of them are up (or it
  // failed, which is logged).
  bool upload(const std::string& file, Pending& p, size_t& budget);
  std::shared_ptr<Texture> finish(const std::string& file, Pending& p);
  void dropUnheld(bool giveBack);
  // The packed place of the picture at `fullPath`, reading the index first when it is not yet read.
  std::optional<PackedPictures::Place> packedPlace(const std::string& fullPath);

  Renderer* renderer_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, Pending, std::less<>> pending_;
  std::vector<std::string> pendingOrder_;
  PackedPictures packed_;
  bool indexRead_ = false;
  bool waitForDecoding_ = false;
  size_t decoded_ = 0;
  TimerHandle sweepAgain_;
  PictureDecoder decoder_;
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
  // Reads the atlas description now and, when `addAtlas` with `reading` would read its picture at
  // once, starts decoding the picture into `set`; a later `addAtlas` takes the description read
  // here and finds the picture on its way.
  void prefetchAtlas(std::string_view atlasPath, PageReading reading, const std::shared_ptr<PictureSet>& set);
  void removeAtlas(std::string_view atlasPath);
  // The picture file of an added atlas, as found; nothing for an atlas not added.
  std::optional<std::string> pageOf(std::string_view atlasPath) const;
  // A leading '#' is allowed. Nothing (and no log line) when no atlas has the frame.
  std::optional<SpriteFrame> find(std::string_view frameName, FrameBinding binding = FrameBinding::Now) const;
  void add(std::string name, SpriteFrame frame);

 private:
  // A frame of an on-demand atlas: its page, and the frame without its texture.
  struct Deferred {
    std::shared_ptr<const AtlasPage> page;
    SpriteFrame frame;
  };

  // An atlas description as read: its picture, its frames without their texture.
  struct Description {
    std::string page;
    bool onDemand = false;
    int width = 0, height = 0;  // as described; 0 when the description gives none
    std::vector<std::pair<std::string, SpriteFrame>> frames;
  };
  struct Atlas {
    std::string page;
    std::vector<std::string> frames;
  };
  // The description of the atlas file `name`: the one read ahead, or read now; nothing (and one
  // log line when it is broken) otherwise.
  std::optional<Description> describe(const std::string& name);

  TextureCache* textures_;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
  std::map<std::string, Deferred, std::less<>> deferred_;
  std::map<std::string, Atlas, std::less<>> atlases_;
  std::map<std::string, Description, std::less<>> described_;
};

}  // namespace eng
