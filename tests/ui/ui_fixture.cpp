/*
 * Makes the files that the toolkit tests load and starts a game on them for each test. The first
 * call of toolkitResources writes plain pictures, an effect atlas, particle files and short silent
 * sounds to a temp folder; later calls reuse it, and a global test environment deletes it at the
 * end. ToolkitTest::start hands that folder to a driver, whose game then builds a scene, a screen
 * node, a sound manager and an animation manager. Frame, particle and sound names come from the
 * registry and the sound tables, so new entries there get their files without a change here.
 */
#include "ui_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/render/image.h"
#include "ui/animation_registry.h"
#include "ui/sound_table.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Writes a one-colour PNG and makes its folder first, which code that later writes beside it
// relies on.
void picture(const fs::path& path, int w, int h, eng::Color4B c = {200, 160, 80, 255}) {
  fs::create_directories(path.parent_path());
  eng::Image img{.width = w, .height = h, .rgba = {}};
  // The cast comes first so that the product is computed in size_t, not in int.
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = c.r, img.rgba[i + 1] = c.g, img.rgba[i + 2] = c.b, img.rgba[i + 3] = c.a;
  }
  img.savePng(path);
}

// The spotlight's hole: clear in the middle, opaque at its edges.
void hole(const fs::path& path) {
  // No folder is made here, so a picture() call for the same folder has to come before.
  constexpr int kSize = 160;
  eng::Image img{.width = kSize, .height = kSize, .rgba = std::vector<uint8_t>(kSize * kSize * 4, 255)};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Measures from the centre of the pixel, hence the 0.5. In row 80, column 139 lies about
      // 59.5 from the middle and is clear, while column 140 lies about 60.5 away and is opaque.
      const double r = std::hypot(x - kSize / 2 + 0.5, y - kSize / 2 + 0.5);
      img.rgba[static_cast<size_t>(y * kSize + x) * 4 + 3] = r < 60 ? 0 : 255;
    }
  img.savePng(path);
}

void wav(const fs::path& path) {
  fs::create_directories(path.parent_path());
  // Writes the bytes in the machine's own order, which fits WAV's little-endian fields on a
  // little-endian machine.
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  constexpr uint32_t kSamples = 100;
  std::ofstream o(path, std::ios::binary);
  // The RIFF size leaves out its own first 8 bytes: 36 header bytes and 200 data bytes make 236 in
  // a file of 244. The format is uncompressed mono with 16-bit samples, so 22050 samples a second
  // take 44100 bytes.
  o.write("RIFF", 4), u32(o, 36 + kSamples * 2), o.write("WAVEfmt ", 8), u32(o, 16), u16(o, 1), u16(o, 1);
  u32(o, 22050), u32(o, 44100), u16(o, 2), u16(o, 16), o.write("data", 4), u32(o, kSamples * 2);
  for (uint32_t i = 0; i < kSamples; ++i) u16(o, 0);
}

// One atlas holding every frame the effect registry names, 8 x 8 each, plus a strip of digits.
void effectAtlas(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : animationRegistry()) {
    if (e.type != EffectKind::Frames) continue;
    const auto pattern = std::get<std::string_view>(e.AniName);
    // The result is dereferenced unchecked, so a frame entry's pattern must be one that
    // formatFrameName accepts.
    for (int n = e.starInd; n < e.starInd + e.maxInd; ++n) names.push_back(*formatFrameName(pattern, n));
    // Drops the leading character, the '#' that marks a frame name, since atlas keys are stored
    // without it.
    names.emplace_back(e.PicName.substr(1));
  }
  // Animations may share frames, and a name written twice would be a duplicate key in the JSON.
  // unique removes only neighbours, so the sort must come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  constexpr int kCell = 8, kColumns = 64;
  // The extra 1 covers a part-filled last row and keeps the height above 0: 70 names give 2 rows,
  // while exactly 64 also give 2, the last one empty.
  const int rows = static_cast<int>(names.size()) / kColumns + 1;
  // Must come before the atlas file is opened, because picture() makes the folder.
  picture(dir / "Effects.png", kCell * kColumns, kCell * rows, {255, 255, 255, 255});
  std::ofstream atlas(dir / "Effects.atlas");
  atlas << R"({"image": "Effects.png", "width": )" << kCell * kColumns << R"(, "height": )" << kCell * rows
        << R"(, "frames": {)";
  for (size_t i = 0; i < names.size(); ++i) {
    // Cells fill row by row: name 70 lies in column 6 of row 1, at x = 48 and y = 8.
    const int x = static_cast<int>(i % kColumns) * kCell, y = static_cast<int>(i / kColumns) * kCell;
    atlas << (i ? "," : "") << '"' << names[i] << R"(": {"x": )" << x << R"(, "y": )" << y
          << R"(, "w": 8, "h": 8, "rotated": false, "trimX": 0, "trimY": 0, "sourceW": 8, "sourceH": 8})";
  }
  atlas << "}}";
}

fs::path makeResources() {
  // The process id keeps test programs that run side by side apart. A folder left over from an
  // earlier process with the same id is cleared first.
  const fs::path root = fs::temp_directory_path() / ("ui-toolkit-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path pic = root / "res" / "pic";
  picture(pic / "Ui/Public/Dialog/Public_Dialog_023.png", 712, 400, {170, 120, 70, 255});
  picture(pic / "Ui/Public/Btn/Public_Btn_011a.png", 240, 90, {60, 170, 60, 255});
  picture(pic / "Ui/Public/Btn/Public_Btn_011b.png", 240, 90, {40, 120, 40, 255});
  picture(pic / "Ui/Public/Label/Public_Label_028.png", 120, 40, {250, 240, 200, 255});
  picture(pic / "Ui/Public/Label/Public_Label_051.png", 120, 40, {250, 220, 200, 255});
  picture(pic / "Ui/GuidLayer/ui_gongnengyindaoanniu_01.png", 180, 180, {255, 220, 80, 255});
  picture(pic / "Ui/GuidLayer/xinshouyindao_01.png", 180, 180, {80, 220, 255, 255});
  picture(pic / "Ui/GuidLayer/GuidLayer_icon_02a.png", 60, 60, {255, 255, 255, 255});
  picture(pic / "Ui/GuidLayer/GuidLayer_icon_02b.png", 60, 60, {240, 240, 240, 255});
  hole(pic / "lmlu.png");
  picture(pic / "Ui/test/strip.png", 200, 30);  // ten digits of 20 x 30
  picture(pic / "Ui/test/tile.png", 100, 50);
  picture(pic / "Ui/test/icon.png", 40, 40);
  picture(pic / "Ui/test/cell.png", 200, 100);
  picture(pic / "Ui/test/bar_bg.png", 500, 40);
  picture(pic / "Ui/test/bar.png", 400, 20);
  effectAtlas(root / "res" / "Particle");
  for (const auto& e : animationRegistry()) {
    if (e.type != EffectKind::Particle) continue;
    // std::get throws if the entry holds a list of files, so a particle entry must name a single
    // one here.
    const fs::path file = root / "res" / (std::string(std::get<std::string_view>(e.AniName)) + ".particle");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"texture": "Ui/test/icon.png", "duration": 0.5, "emissionRate": 20})";
  }
  // The build makes Ogg files where the game asks for ".mp3": the toolkit must find those.
  for (const auto& m : musicSounds()) wav((root / "res" / m.file).replace_extension(".ogg"));
  // Two keys may share a file; it is then written twice with the same content.
  for (const auto& e : effectSounds()) wav((root / "res" / e.file).replace_extension(".ogg"));
  return root;
}

// Removes the resource folder when the test program ends.
class ResourcesCleanUp : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ec;
    // Builds the path again instead of calling toolkitResources, which would make the whole folder
    // just to delete it if no test had used it. With the error code, a failed removal does not
    // throw.
    fs::remove_all(fs::temp_directory_path() / ("ui-toolkit-" + std::to_string(::getpid())), ec);
  }
};
// The variable exists for its initializer, which registers the environment before main runs the
// tests. GoogleTest takes ownership of the object.
const auto* const kCleanUp = ::testing::AddGlobalTestEnvironment(new ResourcesCleanUp);

}  // namespace

const fs::path& toolkitResources() {
  static const fs::path root = makeResources();
  return root;
}

void ToolkitGame::start(eng::App& app) {
  // The search paths must be set before anything is loaded: the atlas and the sounds are found
  // below res/, the pictures below res/pic.
  app.files().addSearchPath("res/");
  app.files().addSearchPath("res/pic");
  app.spriteFrames().addAtlas("Particle/Effects");
  auto s = eng::Node::create<eng::Scene>();
  app.director().replaceScene(s);
  scene = s.get();
  screen = eng::Node::create();
  screen->setPosition(app.director().fit().frameOrigin());
  s->addChild(screen);
  sounds = std::make_unique<SoundManager>(app.audio(), app.director().scheduler(), app.platform());
  // Without this call the manager knows no keys and stays silent.
  sounds->InitFileName();
  effects = std::make_unique<AnimationManager>();
}

void ToolkitGame::addDialogLayer(std::shared_ptr<eng::Node> layer, int z, int tag) {
  if (!layer || !scene) return;
  // With the anchor at the lower-left corner, the position below puts that corner on the frame's
  // origin.
  layer->setAnchorPoint({0, 0});
  layer->setPosition(eng::Director::current()->fit().frameOrigin());
  scene->addChild(std::move(layer), z, tag);
}

void ToolkitTest::start(eng::Size pixels, eng::PlatformName platform) {
  // The old driver goes first and takes its game with it, so game_ is cleared before it could be
  // used as a dangling pointer. The driver owns the new game too; game_ only points to it.
  driver_.reset();
  game_ = nullptr;
  driver_ = std::make_unique<::test::Driver>(::test::DriverOptions{
      .platform = platform, .windowPixels = pixels, .resourceRoot = toolkitResources(), .game = [this](eng::App&) {
        auto g = std::make_unique<ToolkitGame>();
        game_ = g.get();
        return g;
      }});
}

int ToolkitTest::plays(std::string_view file) const {
  return static_cast<int>(std::count_if(driver_->sounds().begin(), driver_->sounds().end(), [&](const auto& s) {
    // Music is recorded in the same list, so the kind is checked as well as the name.
    return s.kind == eng::SoundKind::Effect && s.file == file;
  }));
}

}  // namespace game::testing
