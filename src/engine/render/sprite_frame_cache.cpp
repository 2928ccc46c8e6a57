/*
 * Reads atlas descriptions from JSON and serves their frames by name. prefetchAtlas parses a
 * description early and parks it in described_; addAtlas takes it from there, or parses it itself,
 * checks it and registers the frames. Frames with a loaded texture go to frames_, those whose page
 * is read later go to deferred_ with a shared AtlasPage, and a name is kept in only one of the
 * two. find looks in frames_ first and turns a deferred entry into a usable frame on request.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// "Dir/Name", "Dir/Name.atlas" and "Dir/Name.plist" all mean "Dir/Name.atlas".
std::string atlasFileName(std::string_view name) {
  std::string s(name);
  for (std::string_view ext : {".atlas", ".plist"}) {
    // Only one extension is cut, and a name that is nothing but an extension stays whole: ".atlas"
    // becomes ".atlas.atlas".
    if (s.size() > ext.size() && s.ends_with(ext)) {
      s.resize(s.size() - ext.size());
      break;
    }
  }
  return s + ".atlas";
}

std::optional<std::string> readText(const std::string& name) {
  if (FileSystem* fs = FileSystem::current()) return fs->readFile(name);
  logError("atlas read without a file system: " + name);
  return std::nullopt;
}

// The picture named in the atlas lies beside the atlas file.
std::string imagePath(const std::string& atlasName, const std::string& image) {
  if (FileSystem* fs = FileSystem::current()) {
    // The resolved path is preferred, so the picture is looked for in the folder where the atlas
    // was really found; otherwise the folder in the atlas name serves.
    if (auto full = fs->fullPath(atlasName)) return (full->parent_path() / image).string();
  }
  return (std::filesystem::path(atlasName).parent_path() / image).string();
}

bool readInt(const nlohmann::json& j, const char* key, int& out) {
  auto it = j.find(key);
  // A number written as 3.0 is a float to the JSON library and is refused; `out` keeps its value
  // on failure.
  if (it == j.end() || !it->is_number_integer()) return false;
  out = it->get<int>();
  return true;
}

// x, y, w and h are the rectangle as it lies in the page, turned if `rotated`. The trim and source
// fields describe the upright picture, with trimY counted downwards from the top.
struct FrameRecord {
  int x = 0, y = 0, w = 0, h = 0, trimX = 0, trimY = 0, sourceW = 0, sourceH = 0;
  bool rotated = false;
};

// Reads one frame, or says what is wrong with it.
std::optional<std::string> readFrame(const nlohmann::json& j, FrameRecord& f) {
  if (!j.is_object()) return "not an object";
  const std::pair<const char*, int*> fields[] = {{"x", &f.x},
                                                 {"y", &f.y},
                                                 {"w", &f.w},
                                                 {"h", &f.h},
                                                 {"trimX", &f.trimX},
                                                 {"trimY", &f.trimY},
                                                 {"sourceW", &f.sourceW},
                                                 {"sourceH", &f.sourceH}};
  for (auto [key, out] : fields)
    if (!readInt(j, key, *out)) return std::string("field \"") + key + "\" missing or not a whole number";
  if (auto it = j.find("rotated"); it != j.end()) {
    if (!it->is_boolean()) return "field \"rotated\" is not a boolean";
    f.rotated = it->get<bool>();
  }
  if (f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0) return "empty or negative rectangle";
  // Upright size of the trimmed part: a rotated frame stored as 40 x 30 is 30 wide and 40 high,
  // and that is what must fit into the source size.
  const int tw = f.rotated ? f.h : f.w, th = f.rotated ? f.w : f.h;
  if (f.trimX < 0 || f.trimY < 0 || f.trimX + tw > f.sourceW || f.trimY + th > f.sourceH)
    return "trimmed rectangle lies outside the source size";
  // An empty result means success; a string is the complaint.
  return std::nullopt;
}

}  // namespace

SpriteFrameCache::SpriteFrameCache(TextureCache* textures) : textures_(textures) {}

// The page holds its texture only weakly: frames in use keep it alive, and once it is gone the
// next call asks the texture cache again. A failed load is not remembered, so it is retried too.
std::shared_ptr<Texture> AtlasPage::texture() const {
  if (auto held = held_.lock()) return held;
  TextureCache* textures = TextureCache::current();
  if (!textures) return nullptr;
  auto texture = textures->load(file_);
  held_ = texture;
  return texture;
}

std::optional<SpriteFrameCache::Description> SpriteFrameCache::describe(const std::string& name) {
  // A parked description is moved out, so it serves one call; after that the file is parsed again.
  if (auto it = described_.find(name); it != described_.end()) {
    Description d = std::move(it->second);
    described_.erase(it);
    return d;
  }
  auto text = readText(name);
  if (!text) return std::nullopt;

  // With exceptions switched off, bad JSON comes back as a discarded value, tested below.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  auto fail = [&](std::string_view why) -> std::optional<Description> {
    logError(std::string("atlas ").append(name).append(": ").append(why));
    return std::nullopt;
  };
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  auto image = doc.find("image");
  if (image == doc.end() || !image->is_string() || image->get<std::string>().empty())
    return fail("field \"image\" missing");
  auto frames = doc.find("frames");
  if (frames == doc.end() || !frames->is_object()) return fail("field \"frames\" missing");

  Description d{.page = imagePath(name, image->get<std::string>())};
  auto onDemand = doc.find("onDemand");
  d.onDemand = onDemand != doc.end() && onDemand->is_boolean() && onDemand->get<bool>();
  // Width and height count only as a pair; 0 x 0 means unknown, which addAtlas accepts only when
  // it loads the page at once.
  if (!readInt(doc, "width", d.width) || !readInt(doc, "height", d.height) || d.width <= 0 || d.height <= 0)
    d.width = d.height = 0;
  for (auto it = frames->begin(); it != frames->end(); ++it) {
    FrameRecord f;
    // One bad frame rejects the whole atlas.
    if (auto why = readFrame(it.value(), f)) return fail("frame \"" + it.key() + "\": " + *why);
    const double tw = f.rotated ? f.h : f.w, th = f.rotated ? f.w : f.h;
    // The offset runs from the source's centre to the trimmed part's centre, y up. With trimX 10,
    // width 20 and sourceW 64 it is 10 + 10 - 32 = -12; with trimY 4, height 16 and sourceH 32 it
    // is -(4 + 8 - 16) = 4.
    SpriteFrame frame{
        .rect = {{double(f.x), double(f.y)}, {double(f.w), double(f.h)}},
        .rotated = f.rotated,
        .offset = {f.trimX + tw / 2 - f.sourceW / 2.0, -(f.trimY + th / 2 - f.sourceH / 2.0)},
        .originalSize = {double(f.sourceW), double(f.sourceH)},
    };
    d.frames.emplace_back(it.key(), std::move(frame));
  }
  return d;
}

void SpriteFrameCache::prefetchAtlas(std::string_view atlasPath, PageReading reading,
                                     const std::shared_ptr<PictureSet>& set) {
  const std::string name = atlasFileName(atlasPath);
  // Must come before describe, which would take a parked description out again.
  if (atlases_.contains(name) || described_.contains(name)) return;
  auto d = describe(name);
  if (!d) return;
  const bool deferred = reading == PageReading::WhenShown || (reading == PageReading::AsDescribed && d->onDemand);
  if (!deferred && textures_) textures_->prefetch(set, d->page);
  described_.emplace(name, std::move(*d));
}

bool SpriteFrameCache::addAtlas(std::string_view atlasPath, PageReading reading) {
  const std::string name = atlasFileName(atlasPath);
  // An atlas already added stays as it is, even if `reading` now differs.
  if (atlases_.contains(name)) return true;
  auto d = describe(name);
  if (!d) return false;
  auto fail = [&](std::string_view why) {
    logError(std::string("atlas ").append(name).append(": ").append(why));
    return false;
  };
  const bool deferred = reading == PageReading::WhenShown || (reading == PageReading::AsDescribed && d->onDemand);
  // A page read later is checked against the size its description gives.
  int width = d->width, height = d->height;
  std::shared_ptr<Texture> texture;
  if (deferred) {
    if (width <= 0 || height <= 0) return fail("an on-demand atlas needs its \"width\" and \"height\"");
  } else {
    texture = textures_ ? textures_->load(d->page) : nullptr;
    if (!texture) return fail("its picture cannot be loaded");
    width = texture->width(), height = texture->height();
  }
  // All frames are checked before the first is registered, so a refused atlas leaves both maps
  // untouched.
  for (const auto& [frameName, frame] : d->frames)
    if (frame.rect.maxX() > width || frame.rect.maxY() > height)
      return fail("frame \"" + frameName + "\": rectangle lies outside the picture");

  // One page object for all frames of the atlas, so they share the texture it holds.
  auto shared = deferred ? std::make_shared<const AtlasPage>(d->page) : nullptr;
  Atlas atlas{.page = d->page};
  atlas.frames.reserve(d->frames.size());
  for (auto& [frameName, frame] : d->frames) {
    atlas.frames.push_back(frameName);
    if (deferred) {
      // A name defined again replaces the earlier frame. It has to leave the other map as well:
      // find looks in frames_ first, and an old entry there would hide the deferred one.
      frames_.erase(frameName);
      deferred_.insert_or_assign(frameName, Deferred{.page = shared, .frame = std::move(frame)});
    } else {
      frame.texture = texture;
      deferred_.erase(frameName);
      frames_.insert_or_assign(frameName, std::move(frame));
    }
  }
  atlases_.emplace(name, std::move(atlas));
  return true;
}

std::optional<std::string> SpriteFrameCache::pageOf(std::string_view atlasPath) const {
  auto it = atlases_.find(atlasFileName(atlasPath));
  if (it == atlases_.end()) return std::nullopt;
  return it->second.page;
}

void SpriteFrameCache::removeAtlas(std::string_view atlasPath) {
  auto it = atlases_.find(atlasFileName(atlasPath));
  if (it == atlases_.end()) return;
  // Frames handed out by find are copies with their own hold on the texture, so sprites showing
  // them are not affected.
  for (auto& frameName : it->second.frames) {
    frames_.erase(frameName);
    deferred_.erase(frameName);
  }
  atlases_.erase(it);
}

std::optional<SpriteFrame> SpriteFrameCache::find(std::string_view frameName, FrameBinding binding) const {
  if (frameName.starts_with('#')) frameName.remove_prefix(1);
  if (auto it = frames_.find(frameName); it != frames_.end()) return it->second;
  auto later = deferred_.find(frameName);
  if (later == deferred_.end() || !textures_) return std::nullopt;
  SpriteFrame frame = later->second.frame;
  // The caller gets the page instead of a texture, and nothing is loaded yet;
  // Sprite::setSpriteFrame does that when the frame is set.
  if (binding == FrameBinding::WhenShown) {
    frame.page = later->second.page;
    return frame;
  }
  // The texture goes into the returned copy only. The deferred entry stays without one, so this
  // cache does not keep the page's picture in memory.
  frame.texture = later->second.page->texture();
  if (!frame.texture) return std::nullopt;
  if (frame.rect.maxX() > frame.texture->width() || frame.rect.maxY() > frame.texture->height()) {
    logError("atlas page " + later->second.page->file() + " is smaller than its description says");
    return std::nullopt;
  }
  return frame;
}

void SpriteFrameCache::add(std::string name, SpriteFrame frame) {
  // Has to precede the next line, which moves `name` away.
  deferred_.erase(name);
  frames_.insert_or_assign(std::move(name), std::move(frame));
}

}  // namespace eng
