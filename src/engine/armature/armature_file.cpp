/*
 * Turns the JSON text of a character file into one ArmatureData, and checks such a file against
 * its atlas. Movements pass through two stages: parseMovement keeps their tracks by bone name with
 * times in seconds, and resolve then binds them to one character's bone indices and applies its
 * time stretch, so one cached plan can serve characters that list their bones in different orders.
 * ArmatureLoader::parse reads bones first because parts and movements look them up, and adds the
 * plan's movements last. The parsing helpers report a fault by throwing FieldError, which parse
 * and plan turn into an ArmatureFileError carrying the file name.
 */
#include "engine/armature/armature_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/platform/files.h"

namespace eng {

using nlohmann::json;

// A body plan file, with its movements kept by bone name until a character resolves them.
struct KeySource {
  // Place of the key in its file, such as "movements.run.tracks.body[1]". It is kept because
  // resolve can still refuse the key's swap after the JSON is gone.
  std::string field;
  // Seconds from the movement's start, even when the file counts frames; not yet stretched.
  double time = 0;
  // An empty entry means that the key does not mention the channel, which differs from a written
  // 0: resolve adds no key for it.
  std::optional<double> channel[kChannelCount];
  // Nothing means no change of picture here, while "" is a real key that goes back to the parts'
  // own pictures.
  std::optional<std::string> swap;
  Easing easing = Easing::Linear;
};

// The keys of one bone, with strictly rising times; parseMovement refuses other orders.
struct TrackSource {
  std::string bone;
  std::string field;
  std::vector<KeySource> keys;
};

struct MovementSource {
  std::string name;
  std::string field;
  double duration = 0;
  bool loop = false;
  std::vector<TrackSource> tracks;
};

// Not changed once parsePlan has returned it, because the loader hands the same object to each
// character that names the plan.
struct MotionPlan {
  std::string file;
  std::vector<std::string> bones;
  std::map<std::string, MovementSource, std::less<>> movements;
};

namespace {

// Seconds within which two times count as equal. A key may lie this far past the movement's end,
// and must follow the previous key by more than this.
constexpr double kTimeSlack = 1e-9;

// Thrown while parsing one file; the file name is added where it is caught.
struct FieldError {
  std::string field;
  std::string reason;
};

// Without a base the key stands alone, so a field at the top reads "atlas" and not ".atlas".
std::string join(const std::string& base, std::string_view key) {
  return base.empty() ? std::string(key) : base + "." + std::string(key);
}

std::string indexed(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

// Walks one JSON object, remembering which fields were read so that unknown ones can be refused.
class Fields {
 public:
  // Keeps a reference to the JSON, not a copy, so the parsed document must outlive this object.
  Fields(const json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) throw FieldError{path_.empty() ? "(top)" : path_, "must be an object"};
  }

  // The key is noted even when it is absent. Each field that is allowed has to pass through here,
  // directly or through the typed readers, before finish() runs.
  const json* find(std::string_view key) {
    known_.emplace(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  // Only looks and does not note the key, so a field tested with this alone still counts as
  // unknown in finish().
  bool has(std::string_view key) const { return j_.contains(key); }
  std::string field(std::string_view key) const { return join(path_, key); }

  std::optional<double> number(std::string_view key) {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_number() || !std::isfinite(v->get<double>())) throw FieldError{field(key), "must be a number"};
    return v->get<double>();
  }
  double number(std::string_view key, double fallback) { return number(key).value_or(fallback); }
  // The fallback goes through the same check, so a fallback of 0 turns a missing field into an
  // error, while 1 makes it optional.
  double positive(std::string_view key, double fallback) {
    double v = number(key, fallback);
    if (v <= 0) throw FieldError{field(key), "must be greater than 0"};
    return v;
  }
  std::optional<std::string> text(std::string_view key) {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) throw FieldError{field(key), "must be a text"};
    return v->get<std::string>();
  }
  std::string requiredText(std::string_view key) {
    auto v = text(key);
    if (!v) throw FieldError{field(key), "is missing"};
    if (v->empty()) throw FieldError{field(key), "must not be empty"};
    return *v;
  }
  bool flag(std::string_view key, bool fallback) {
    const json* v = find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw FieldError{field(key), "must be true or false"};
    return v->get<bool>();
  }
  // Refuses fields that nothing read: a misspelt name would otherwise be ignored.
  void finish() const {
    // Has to run after the last read of the object, or fields still to be read would be refused as
    // unknown.
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!known_.contains(it.key())) throw FieldError{field(it.key()), "unknown field"};
  }

 private:
  const json& j_;
  std::string path_;
  std::set<std::string, std::less<>> known_;
};

// A syntax error becomes a FieldError placed at "(text)", since no field can be named before the
// text is parsed.
json parseJson(std::string_view text) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    throw FieldError{"(text)", std::string("not valid JSON: ") + e.what()};
  }
}

Easing parseEasing(const std::string& name, const std::string& field) {
  static const std::map<std::string, Easing, std::less<>> names = {{"linear", Easing::Linear},
                                                                   {"in", Easing::In},
                                                                   {"out", Easing::Out},
                                                                   {"inout", Easing::InOut},
                                                                   {"step", Easing::Step}};
  auto it = names.find(name);
  if (it == names.end()) throw FieldError{field, "must be one of linear, in, out, inout, step"};
  return it->second;
}

// Must follow the order of the Channel enum: parseKey uses one index both for the name it reads
// and for the channel it fills.
constexpr std::string_view kChannelNames[kChannelCount] = {"x", "y", "rotation", "scaleX", "scaleY", "opacity"};

// With `inFrames` set, `fps` must be above 0 because the key's time is divided by it;
// parseMovement checks that before it reads any key.
KeySource parseKey(const json& j, const std::string& field, bool inFrames, double fps) {
  Fields f(j, field);
  KeySource key;
  key.field = field;
  const char* timeName = inFrames ? "frame" : "time";
  const char* otherName = inFrames ? "time" : "frame";
  if (f.has(otherName))
    throw FieldError{f.field(otherName), inFrames ? "this movement is timed in frames: use frame"
                                                  : "this movement is timed in seconds: use time"};
  auto t = f.number(timeName);
  if (!t) throw FieldError{f.field(timeName), "is missing"};
  if (*t < 0) throw FieldError{f.field(timeName), "must not be negative"};
  // Frame 9 at 30 frames per second becomes 0.3 seconds; later code sees seconds only.
  key.time = inFrames ? *t / fps : *t;
  for (int c = 0; c < kChannelCount; ++c) key.channel[c] = f.number(kChannelNames[c]);
  // The one channel with a limited range; scales may be 0 or negative, and rotation may pass a
  // full turn.
  if (auto& o = key.channel[static_cast<int>(Channel::Opacity)]; o && (*o < 0 || *o > 1))
    throw FieldError{f.field("opacity"), "must lie between 0 and 1"};
  key.swap = f.text("swap");
  if (auto e = f.text("ease")) key.easing = parseEasing(*e, f.field("ease"));
  f.finish();
  return key;
}

// `boneKnown` says whether a track may name the bone (the file's own bones, or the plan's list).
MovementSource parseMovement(const std::string& name, const json& j, const std::string& field,
                             std::optional<double> fileFps, const std::function<bool(const std::string&)>& boneKnown) {
  Fields f(j, field);
  MovementSource m;
  m.name = name;
  m.field = field;
  const bool inFrames = f.has("frames");
  if (inFrames && f.has("duration"))
    throw FieldError{f.field("frames"), "give either duration (seconds) or frames, not both"};
  if (!inFrames && !f.has("duration")) throw FieldError{field, "needs duration (seconds) or frames"};
  // 0 stands for "no rate given". The movement's own fps wins over the file's, and a missing rate
  // is an error only if the movement is timed in frames.
  double fps = 0;
  if (auto own = f.number("fps")) {
    if (*own <= 0) throw FieldError{f.field("fps"), "must be greater than 0"};
    fps = *own;
  } else if (fileFps) {
    fps = *fileFps;
  }
  if (inFrames) {
    if (fps <= 0) throw FieldError{f.field("fps"), "frames need a rate: fps here or at the top of the file"};
    // The length is divided by the same rate as the keys: 18 frames at 30 fps last 0.6 seconds,
    // and a key on frame 18 falls exactly on the end.
    m.duration = f.positive("frames", 0) / fps;
  } else {
    m.duration = f.positive("duration", 0);
  }
  m.loop = f.flag("loop", false);
  if (const json* tracks = f.find("tracks")) {
    // The constructor refuses anything but an object, so the loop below can rely on it.iterating
    // over bone names.
    Fields tf(*tracks, f.field("tracks"));
    for (auto it = tracks->begin(); it != tracks->end(); ++it) {
      const std::string tfield = tf.field(it.key());
      tf.find(it.key());
      if (!boneKnown(it.key())) throw FieldError{tfield, "no bone of that name"};
      if (!it->is_array() || it->empty()) throw FieldError{tfield, "must be a list of one key or more"};
      TrackSource track{it.key(), tfield, {}};
      for (size_t i = 0; i < it->size(); ++i) {
        KeySource key = parseKey((*it)[i], indexed(tfield, i), inFrames, fps);
        const char* timeName = inFrames ? ".frame" : ".time";
        // A key on the very end is allowed, which lets a loop repeat its first pose there.
        if (key.time > m.duration + kTimeSlack) throw FieldError{key.field + timeName, "lies after the movement's end"};
        // Times must rise strictly: after a key at 0.25 a second one at 0.25 is refused, as it
        // would leave a gap of zero length between two keys.
        if (!track.keys.empty() && key.time <= track.keys.back().time + kTimeSlack)
          throw FieldError{key.field + timeName, "must come after the previous key"};
        track.keys.push_back(std::move(key));
      }
      m.tracks.push_back(std::move(track));
    }
  }
  f.finish();
  return m;
}

// A file without "movements" gives an empty map and no error. `boneKnown` decides which bone names
// tracks may use.
std::map<std::string, MovementSource, std::less<>> parseMovements(
    Fields& top, std::optional<double> fileFps, const std::function<bool(const std::string&)>& boneKnown) {
  std::map<std::string, MovementSource, std::less<>> out;
  const json* movements = top.find("movements");
  if (!movements) return out;
  Fields mf(*movements, "movements");
  for (auto it = movements->begin(); it != movements->end(); ++it) {
    mf.find(it.key());
    if (it.key().empty()) throw FieldError{"movements", "a movement needs a name"};
    out.emplace(it.key(), parseMovement(it.key(), *it, mf.field(it.key()), fileFps, boneKnown));
  }
  return out;
}

std::optional<double> fileRate(Fields& top) {
  auto fps = top.number("fps");
  if (fps && *fps <= 0) throw FieldError{"fps", "must be greater than 0"};
  return fps;
}

// The position in the list becomes the bone's index, which parents, parts and tracks refer to.
std::vector<BoneData> parseBones(Fields& top) {
  const json* list = top.find("bones");
  if (!list) throw FieldError{"bones", "is missing"};
  if (!list->is_array() || list->empty()) throw FieldError{"bones", "must be a list of one bone or more"};
  std::vector<BoneData> bones;
  std::map<std::string, int, std::less<>> byName;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string field = indexed("bones", i);
    Fields f((*list)[i], field);
    BoneData b;
    b.name = f.requiredText("name");
    if (byName.contains(b.name)) throw FieldError{f.field("name"), "another bone has the name '" + b.name + "'"};
    if (auto parent = f.text("parent")) {
      // Only bones already read are in `byName`, so a parent's index is smaller than its child's
      // and neither a loop nor a bone that is its own parent can arise. With "root" first, a
      // "body" below it gets parent 0.
      auto p = byName.find(*parent);
      if (p == byName.end()) throw FieldError{f.field("parent"), "no earlier bone is named '" + *parent + "'"};
      b.parent = p->second;
    }
    b.position = {f.number("x", 0), f.number("y", 0)};
    b.rotation = f.number("rotation", 0);
    b.scaleX = f.number("scaleX", 1);
    b.scaleY = f.number("scaleY", 1);
    f.finish();
    // Entered only after the parent lookup, and before the push, while the size is still the index
    // this bone will get.
    byName.emplace(b.name, static_cast<int>(bones.size()));
    bones.push_back(std::move(b));
  }
  return bones;
}

// `arm.bones` must be filled already, since each part's bone name is turned into an index here.
std::vector<PartData> parseParts(Fields& top, const ArmatureData& arm) {
  std::vector<PartData> parts;
  const json* list = top.find("parts");
  if (!list) return parts;
  if (!list->is_array()) throw FieldError{"parts", "must be a list"};
  std::set<std::string, std::less<>> slots;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string field = indexed("parts", i);
    Fields f((*list)[i], field);
    PartData p;
    p.slot = f.requiredText("slot");
    if (!slots.insert(p.slot).second) throw FieldError{f.field("slot"), "another part has the slot '" + p.slot + "'"};
    std::string bone = f.requiredText("bone");
    p.bone = arm.findBone(bone);
    if (p.bone < 0) throw FieldError{f.field("bone"), "no bone is named '" + bone + "'"};
    p.frame = f.requiredText("frame");
    if (const json* z = f.find("z")) {
      // Refuses 1.5 and also 1.0, which the JSON library stores as a floating-point number.
      if (!z->is_number_integer()) throw FieldError{f.field("z"), "must be a whole number"};
      p.z = z->get<int>();
    }
    p.offset = {f.number("x", 0), f.number("y", 0)};
    if (const json* swaps = f.find("swaps")) {
      Fields sf(*swaps, f.field("swaps"));
      for (auto it = swaps->begin(); it != swaps->end(); ++it) {
        sf.find(it.key());
        if (it.key().empty()) throw FieldError{sf.field(""), "a swap needs a name"};
        if (!it->is_string() || it->get<std::string>().empty())
          throw FieldError{sf.field(it.key()), "must be a frame name"};
        p.swaps.emplace(it.key(), it->get<std::string>());
      }
    }
    f.finish();
    parts.push_back(std::move(p));
  }
  // The stable sort keeps the written order among equal z: parts A, B, C with z 0, 2, 0 end up as
  // A, C, B. Positions in this list therefore need not match those in the file.
  std::stable_sort(parts.begin(), parts.end(), [](const PartData& a, const PartData& b) { return a.z < b.z; });
  return parts;
}

std::optional<Rect> parseBox(Fields& top) {
  const json* box = top.find("box");
  if (!box) return std::nullopt;
  // The type and length are tested first, so the four elements read below exist and are numbers.
  if (!box->is_array() || box->size() != 4 ||
      !std::all_of(box->begin(), box->end(), [](auto& v) { return v.is_number(); }))
    throw FieldError{"box", "must be [x, y, width, height]"};
  Rect r{{(*box)[0].get<double>(), (*box)[1].get<double>()}, {(*box)[2].get<double>(), (*box)[3].get<double>()}};
  if (r.size.width <= 0 || r.size.height <= 0) throw FieldError{"box", "width and height must be greater than 0"};
  return r;
}

// Turns a movement kept by bone names into one of bone indices, stretched by `timing`.
MovementData resolve(const MovementSource& src, const ArmatureData& arm, double timing, const std::string& origin) {
  // `timing` stretches the length and each key alike, so their proportions stay. With 1.2, a
  // movement of 0.5 seconds lasts 0.6 and its key at 0.25 moves to 0.3.
  MovementData m{src.name, src.duration * timing, src.loop, {}};
  for (auto& t : src.tracks) {
    BoneTrack track;
    // Not tested for -1, because parse makes sure of the bone beforehand: its own tracks are
    // checked while they are read, and the plan's bone list is compared with the character's
    // before this call.
    track.bone = arm.findBone(t.bone);
    for (auto& k : t.keys) {
      const double time = k.time * timing;
      // One written key is split by channel. A key with y 6 and rotation -4 adds one entry to Y
      // and one to Rotation, both with its time and easing, and leaves the other four channels
      // alone.
      for (int c = 0; c < kChannelCount; ++c)
        if (k.channel[c]) track.channels[c].push_back({time, *k.channel[c], k.easing});
      if (!k.swap) continue;
      // One part of the bone with this swap is enough; its other parts need not have it.
      const bool known = k.swap->empty() || std::any_of(arm.parts.begin(), arm.parts.end(), [&](const PartData& p) {
                           return p.bone == track.bone && p.swaps.contains(*k.swap);
                         });
      // The caller reports this under the character's file, so `origin` adds the plan's name when
      // the key was written there.
      if (!known)
        throw FieldError{k.field + ".swap" + origin, "no part of bone '" + t.bone + "' has a swap '" + *k.swap + "'"};
      track.swaps.push_back({time, *k.swap});
    }
    m.tracks.push_back(std::move(track));
  }
  return m;
}

// Names and numbers are copied out of the JSON, which is gone once this returns.
std::shared_ptr<MotionPlan> parsePlan(const std::string& file, std::string_view text) {
  json j = parseJson(text);
  Fields top(j, "");
  auto plan = std::make_shared<MotionPlan>();
  plan->file = file;
  const json* bones = top.find("bones");
  if (!bones) throw FieldError{"bones", "is missing"};
  if (!bones->is_array() || bones->empty()) throw FieldError{"bones", "must be a list of bone names"};
  for (size_t i = 0; i < bones->size(); ++i) {
    if (!(*bones)[i].is_string() || (*bones)[i].get<std::string>().empty())
      throw FieldError{indexed("bones", i), "must be a bone name"};
    plan->bones.push_back((*bones)[i].get<std::string>());
  }
  auto fps = fileRate(top);
  // Tracks may use only the bones the plan lists, so comparing that list with a character covers
  // all its tracks at once.
  plan->movements = parseMovements(top, fps, [&](const std::string& bone) {
    return std::find(plan->bones.begin(), plan->bones.end(), bone) != plan->bones.end();
  });
  top.finish();
  return plan;
}

bool endsWith(std::string_view s, std::string_view tail) {
  // The length test comes first, as the subtraction would wrap around for a text shorter than the
  // tail.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Leaves a path that already has the extension as it is, so load and parse can both apply it to
// the same path.
std::string withExtension(std::string_view path, std::string_view ext) {
  return endsWith(path, ext) ? std::string(path) : std::string(path) + std::string(ext);
}

std::optional<std::string> readWhole(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as they are, without changing line ends.
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Each curve runs from 0 at t = 0 to 1 at t = 1. At t = 0.25, In gives 0.0625, Out 0.4375 and
// InOut 0.125; the two halves of InOut meet at 0.5. Step stays at 0 until t reaches 1.
double applyEasing(Easing e, double t) {
  switch (e) {
    case Easing::Linear:
      return t;
    case Easing::In:
      return t * t;
    case Easing::Out:
      return t * (2 - t);
    case Easing::InOut:
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Easing::Step:
      return t < 1 ? 0 : 1;
  }
  return t;
}

// Searches the list from the front and gives -1 for an unknown name, so callers must test the
// result before using it as an index.
int ArmatureData::findBone(std::string_view boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the map, so it is valid only while this ArmatureData lives; null means no
// such movement.
const MovementData* ArmatureData::findMovement(std::string_view movement) const {
  auto it = movements.find(movement);
  return it == movements.end() ? nullptr : &it->second;
}

std::string ArmatureFileError::message() const { return file + ": " + field + ": " + reason; }

std::string armatureFilePath(std::string_view path) { return withExtension(path, ".arm"); }

// Folders are dropped, so "Animation/Enemy/shibie1.arm" gives "shibie1", and files of one stem in
// two folders share a name.
std::string armatureNameOf(std::string_view path) {
  std::string_view p = path;
  if (endsWith(p, ".arm")) p.remove_suffix(4);
  if (auto slash = p.find_last_of('/'); slash != std::string_view::npos) p.remove_prefix(slash + 1);
  return std::string(p);
}

ArmatureLoader::ArmatureLoader(ResourceReader read) : read_(std::move(read)) {}
ArmatureLoader::~ArmatureLoader() = default;

ArmatureLoader::Result ArmatureLoader::load(std::string_view path) {
  const std::string file = armatureFilePath(path);
  auto text = read_(file);
  // ArmatureLibrary::registerFile compares the field with "(file)" to tell an absent file from a
  // faulty one, so this text must stay the same in both places.
  if (!text) return ArmatureFileError{file, "(file)", "not found"};
  return parse(path, *text);
}

std::variant<std::shared_ptr<const MotionPlan>, ArmatureFileError> ArmatureLoader::plan(const std::string& path) {
  const std::string file = withExtension(path, ".motions");
  // Looked up by the path with its extension, so "biped" and "biped.motions" share one entry.
  // Failures are not stored: the next character that names the plan reads it again.
  if (auto it = plans_.find(file); it != plans_.end()) return it->second;
  auto text = read_(file);
  if (!text) return ArmatureFileError{file, "(file)", "not found"};
  try {
    std::shared_ptr<const MotionPlan> p = parsePlan(file, *text);
    plans_.emplace(file, p);
    return p;
  } catch (const FieldError& e) {
    return ArmatureFileError{file, e.field, e.reason};
  }
}

ArmatureLoader::Result ArmatureLoader::parse(std::string_view path, std::string_view text) {
  const std::string file = armatureFilePath(path);
  try {
    json j = parseJson(text);
    Fields top(j, "");
    auto arm = std::make_shared<ArmatureData>();
    arm->name = armatureNameOf(path);
    arm->file = file;
    arm->atlas = top.requiredText("atlas");
    auto fps = fileRate(top);
    if (auto box = parseBox(top)) {
      arm->hasBox = true;
      arm->box = *box;
    }
    arm->bones = parseBones(top);
    arm->parts = parseParts(top, *arm);

    auto own = parseMovements(top, fps, [&](const std::string& bone) { return arm->findBone(bone) >= 0; });
    // The file's own movements keep their written speed, hence the factor 1 and no origin.
    for (auto& [name, m] : own) arm->movements.emplace(name, resolve(m, *arm, 1, ""));

    auto planName = top.text("plan");
    // Read before it is known whether it applies, so that finish() accepts it; without a plan, its
    // presence is refused below.
    const double timing = top.positive("timeScale", 1);
    std::map<std::string, double, std::less<>> perMovement;
    if (const json* per = top.find("movementTimeScale")) {
      Fields pf(*per, "movementTimeScale");
      for (auto it = per->begin(); it != per->end(); ++it) perMovement.emplace(it.key(), pf.positive(it.key(), 1));
    }
    if (!planName) {
      if (top.has("timeScale"))
        throw FieldError{"timeScale", "only stretches a plan's movements, and there is no plan"};
      if (!perMovement.empty()) throw FieldError{"movementTimeScale", "there is no plan"};
    } else {
      auto p = plan(*planName);
      // Passed on unchanged, so the message names the plan's file and not the character's.
      if (auto* err = std::get_if<ArmatureFileError>(&p)) return *err;
      const MotionPlan& mp = *std::get<std::shared_ptr<const MotionPlan>>(p);
      // Each listed bone is required, even one that no track moves; resolve relies on this.
      for (auto& bone : mp.bones)
        if (arm->findBone(bone) < 0) throw FieldError{"bones", "the plan " + mp.file + " needs a bone '" + bone + "'"};
      for (auto& [name, factor] : perMovement) {
        if (!mp.movements.contains(name))
          throw FieldError{"movementTimeScale." + name, "the plan has no movement of that name"};
        // Has to run before the plan's movements are merged in: at this point the map holds only
        // the file's own, and afterwards each valid name would be refused.
        if (arm->movements.contains(name))
          throw FieldError{"movementTimeScale." + name, "the file replaces that movement, so it takes no stretch"};
      }
      const std::string origin = " (movement of the plan " + mp.file + ")";
      for (auto& [name, m] : mp.movements) {
        // The file's own movement wins. The plan's version is not even resolved, so its swaps need
        // not exist on this character.
        if (arm->movements.contains(name)) continue;
        auto per = perMovement.find(name);
        // A movement's own factor replaces the general one and is not multiplied with it: with
        // timeScale 1.2 and 0.9 for "run", a run of 0.5 seconds lasts 0.45.
        arm->movements.emplace(name, resolve(m, *arm, per != perMovement.end() ? per->second : timing, origin));
      }
    }
    top.finish();
    return std::shared_ptr<const ArmatureData>(std::move(arm));
  } catch (const FieldError& e) {
    return ArmatureFileError{file, e.field, e.reason};
  }
}

std::optional<ArmatureFileError> validateArmatureFile(const FileSystem& files, std::string_view path) {
  auto read = [&files](const std::string& p) -> std::optional<std::string> {
    auto full = files.fullPath(p);
    return full ? readWhole(*full) : std::nullopt;
  };
  ArmatureLoader loader(read);
  auto result = loader.load(path);
  if (auto* err = std::get_if<ArmatureFileError>(&result)) return *err;
  const ArmatureData& arm = *std::get<std::shared_ptr<const ArmatureData>>(result);

  // The atlas may be named with or without its extension, and ".plist" also leads to the ".atlas"
  // file: "a.plist" becomes "a.atlas".
  std::string atlas = arm.atlas;
  for (std::string_view ext : {".atlas", ".plist"})
    if (endsWith(atlas, ext)) atlas.resize(atlas.size() - ext.size());
  atlas += ".atlas";
  auto text = read(atlas);
  if (!text) return ArmatureFileError{arm.file, "atlas", "no atlas " + atlas};
  json frames;
  try {
    // A syntax error and a missing "frames" both raise a json::exception, so one handler covers
    // them.
    frames = json::parse(*text).at("frames");
  } catch (const json::exception&) {
    return ArmatureFileError{arm.file, "atlas", "the atlas " + atlas + " has no readable frame list"};
  }
  for (auto& p : arm.parts) {
    // The message names the slot instead of a list position, because the parts have been sorted by
    // z. Checking stops at the first missing picture.
    if (!frames.contains(p.frame))
      return ArmatureFileError{arm.file, "parts." + p.slot + ".frame", "the atlas has no frame '" + p.frame + "'"};
    for (auto& [swap, frame] : p.swaps)
      if (!frames.contains(frame))
        return ArmatureFileError{arm.file, "parts." + p.slot + ".swaps." + swap,
                                 "the atlas has no frame '" + frame + "'"};
  }
  return std::nullopt;
}

}  // namespace eng
