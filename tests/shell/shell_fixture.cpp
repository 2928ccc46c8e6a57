/*
 * Runs the game's shell inside the test process and gives tests the means to drive and observe it.
 * The first request for the resource folder writes placeholder tables, pictures and sounds to a
 * temporary directory that later tests share. start() has to come first: it hands the driver a
 * callback that wraps the log sink, writes an optional save, builds the app and registers loading
 * screens beside probes. Probes, the welcome panel and the fight data loader report into fixture
 * members, which tests read after stepping frames. TearDown restores the log sink, then destroys
 * the driver.
 */
#include "shell_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/render/color_layer.h"
#include "engine/render/image.h"
#include "shell/down_loading_layer.h"
#include "shell/skip_loading_layer.h"
#include "shell/title_loading_layer.h"
#include "ui/cm_mask.h"
#include "ui/touch_helpers.h"

namespace game::test {
namespace {

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, closed when this statement ends, so the file can be read as soon as
  // the function returns. Binary mode keeps the WAV bytes unchanged.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Fills all four channels with 200, alpha included; the default size takes 8 * 8 * 4 = 256 bytes.
// PNG data is written even under a .jpg name, so the extension does not tell the format.
void writePicture(const std::filesystem::path& res, const std::string& name, int w = 8, int h = 8) {
  eng::Image image{.width = w, .height = h, .rgba = std::vector<uint8_t>(size_t(w) * h * 4, 200)};
  // "pic/Ui/x" and "Ui/x" are the same file under res/pic.
  std::filesystem::path path = name.starts_with("pic/") ? res / name : res / "pic" / name;
  std::filesystem::create_directories(path.parent_path());
  image.savePng(path);
}

// A short silent WAV; the mixer reads sounds by content, whatever the name says.
std::string silentWav() {
  // Gives the low n bytes of v, lowest first, as WAV headers store numbers: 22050 is 0x5622, so
  // le(22050, 4) yields the hex bytes 22 56 00 00.
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return s;
  };
  const uint32_t samples = 200, bytes = samples * 2;
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
  // header and the samples, so 36 + 400 = 436. The format is PCM, mono, 16 bits; 44100 is the byte
  // rate, 22050 * 2, and has to change with the sample rate or width.
  return "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) +
         le(2, 2) + le(16, 2) + "data" + le(bytes, 4) + std::string(bytes, '\0');
}

// The process id keeps test programs running at the same time apart. Ids are reused, so a folder
// left behind under this name is deleted first. Returns the parent of res, which start() passes on
// as the resource root.
std::filesystem::path makeResources() {
  auto root = std::filesystem::temp_directory_path() / ("runner-shell-res-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  auto res = root / "res";
  for (const char* table :
       {"task.data",       "prop.data",       "role.data",     "levels.data",   "money.data",       "plot.data",
        "name_xing1.data", "name_ming1.data", "LogIn.data",    "star.data",     "expression1.data", "expression2.data",
        "Ai.data",         "Monster.data",    "trap.data",     "mall.data",     "settlement.data",  "drop.data",
        "Top1.data",       "Top2.data",       "ItemOdds.data", "Score.data",    "Box.data",         "pet.data",
        "petup.data",      "PetSkill.data",   "skill.data",    "funprops.data", "activity.data",    "Line.data"}) {
    writeFile(res / "fileData" / table, "[]");
  }
  // The third row has no tips_description, so readers of this table also meet a tip without text.
  writeFile(res / "fileData" / "tips.data",
            R"([{"id":1,"tips_description":"提示一"},{"id":2,"tips_description":"提示二"},{"id":3}])");

  std::vector<std::string> pictures = {"Ui/fengmian/beijing.jpg",
                                       "Ui/fengmian/dapang.png",
                                       "Ui/fengmian/nvzhu.png",
                                       "Ui/fengmian/xiaoge.png",
                                       "Ui/fengmian/xiaomao.png",
                                       "Ui/fengmian/xiaoq.png",
                                       "Ui/fengmian/laotou.png",
                                       "Ui/fengmian/guang01.png",
                                       "Ui/fengmian/logo2.png",
                                       "Ui/fengmian/logo_guang_01.png",
                                       "Ui/Public/Label/Public_Label_019.png",
                                       "Ui/Public/jiazai.jpg",
                                       "Ui/Public/MainLayer_beijing.jpg",
                                       "Ui/Public/Dialog/Public_Dialog_04a.png",
                                       "Ui/Public/Dialog/Public_Dialog_04b.png",
                                       "Ui/Public/Dialog/Public_Dialog_04c.png",
                                       "Ui/Public/Dialog/Public_Dialog_014.png",
                                       "Ui/Public/Dialog/Public_Dialog_014a.png",
                                       "Ui/Public/Dialog/Public_Dialog_05.png",
                                       "Ui/Public/Dialog/Public_Dialog_02.png",
                                       "Ui/Public/Label/Public_Label_064.png",
                                       "pic/Ui/Public/Dialog/Public_Dialog_023.png",
                                       "pic/Ui/Public/Btn/Public_Btn_011a.png",
                                       "pic/Ui/Public/Btn/Public_Btn_011b.png",
                                       "pic/Ui/Public/Label/Public_Label_028.png",
                                       "pic/Ui/Public/Label/Public_Label_051.png",
                                       "SH_zz_loding.png",
                                       "pic/Particle/ui_chuping/ui_chuping_01.png",
                                       "pic/Particle/ui_chuping/ui_chuping_02.png",
                                       "Icon/props/Props_03.png",
                                       "Icon/public/Public_icon_jinbi.png",
                                       "Icon/public/Public_icon_suipian.png",
                                       "pic/Ui/Pet/Pet_icon_02a.png",
                                       "Ui/test/strip.png",
                                       "Ui/test/button.png",
                                       "Ui/test/icon.png"};
  for (int i = 1; i <= 16; ++i)
    pictures.push_back("Ui/fengmian/logo1/logo1_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
  for (const auto& p : pictures) writePicture(res, p);
  writePicture(res, "Ui/Public/Dialog/Public_Dialog_09a.png", 900, 33);
  writePicture(res, "Ui/Public/Dialog/Public_Dialog_09b.png", 892, 25);
  for (const char* sound : {"sound-1", "sound-2", "mainBg"})
    writeFile(res / "sound" / (std::string(sound) + ".mp3"), silentWav());
  return root;
}

// The button's listener keeps the raw confirms pointer, so the counter must outlive the panel;
// start() passes a fixture member.
std::shared_ptr<eng::Node> welcomePanel(std::function<void()> onConfirm, int* confirms) {
  auto panel = eng::Node::create();
  panel->addChild(eng::Node::create<CMMask>(MaskOptions{.haveBg = true}));
  auto sure = addButtonTouch("Ui/test/button.png", {.listener = [onConfirm, confirms](int) {
                               // Counted before the call, because onConfirm can switch screens and
                               // take this button and its captures away.
                               ++*confirms;
                               onConfirm();
                             }});
  sure->setName("SureBtn");
  // The title test taps this point to confirm and 640, 400 to hit the mask alone, so the button
  // cannot move without changing that test.
  sure->setPosition(640, 200);
  panel->addChild(sure, 1);
  return panel;
}

TopBarParts topBar() {
  TopBarParts parts;
  parts.root = eng::Node::create();
  parts.root->setContentSize({1280, 720});
  auto add = [&](std::shared_ptr<eng::Node> n, eng::Vec2 at) {
    n->setPosition(at);
    parts.root->addChild(n);
    return n;
  };
  parts.BackBtn = std::static_pointer_cast<eng::Button>(
      add(eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = "Ui/test/button.png"}), {60, 660}));
  parts.AddPowerBg = add(eng::Node::create(), {400, 660});
  parts.AddCoinBg = add(eng::Node::create(), {700, 660});
  parts.AddDiamondBg = add(eng::Node::create(), {1000, 660});
  parts.AddPowerBtn = add(eng::Sprite::create("Ui/test/icon.png"), {380, 660});
  parts.AddCoinBtn = add(eng::Sprite::create("Ui/test/icon.png"), {680, 660});
  auto font = [&](const char* glyphs, eng::Vec2 at) {
    return std::static_pointer_cast<CMImageFont>(add(eng::Node::create<CMImageFont>("Ui/test/strip.png", glyphs), at));
  };
  parts.TiliLabel = font("0,1,2,3,4,5,6,7,8,9,w,x", {450, 660});
  parts.CoinLabel = font("0,1,2,3,4,5,6,7,8,9,w,x", {750, 660});
  parts.DiamondLabel = font("0,1,2,3,4,5,6,7,8,9,w,x", {1050, 660});
  parts.TiliResumeLabel = font("0,1,2,3,4,5,6,7,8,9,:,f,m", {450, 630});
  parts.TiliMaxLabel = std::static_pointer_cast<eng::Label>(add(eng::Node::create<eng::Label>("MAX"), {450, 630}));
  return parts;
}

}  // namespace

const std::filesystem::path& shellResources() {
  // Made once for the test program and removed when it ends.
  static const struct Folder {
    std::filesystem::path path = makeResources();
    ~Folder() {
      // With an error_code a failed removal is not thrown. This destructor runs at program exit,
      // where an escaping exception would call std::terminate.
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  return folder.path;
}

// Compares whole lines: after "MainLayer:made", has("MainLayer") is still false.
bool Journal::has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

ProbeScreen::ProbeScreen(std::string name, Journal& journal, ScreenArg a, int loadingFrames, bool painted)
    : arg(std::move(a)), name_(std::move(name)), journal_(journal), loading_(loadingFrames > 0) {
  journal_.add(name_ + ":made");
  setContentSize({1280, 720});
  if (painted) addChild(eng::Node::create<eng::ColorLayer>(eng::Color4B{90, 120, 160, 255}, eng::Size{1280, 720}));
  // Frames are turned into seconds at 60 a second, so 30 frames wait 0.5 s. With zero no timer is
  // made and the probe is ready at once.
  if (loadingFrames > 0) {
    // Prepares itself later, on a global timer, as the run does.
    timer_ = eng::Director::current()->scheduler().performWithDelayGlobal([this] { loading_ = false; },
                                                                          loadingFrames / 60.0);
  }
}

ProbeScreen::~ProbeScreen() = default;

void ProbeScreen::onEnter() {
  Screen::onEnter();
  journal_.add(name_ + ":enter");
}

void ProbeScreen::onExit() {
  Screen::onExit();
  journal_.add(name_ + ":exit");
}

void ShellTest::start(ShellOptions options) {
  ::test::DriverOptions o;
  o.platform = options.platform;
  o.settingsJson = options.settingsJson;
  o.resourceRoot = shellResources();
  o.game = [this, options](eng::App& engine) {
    // Atlases, their frames and most sounds are not drawn for these tests.
    driverSink_ = eng::setLogSink({});
    // The call above took out the sink in place and kept it in driverSink_, and this one wraps it.
    // Each message is recorded in logLines, expected ones too, but one that contains an
    // expectErrors text is not passed on, whatever its level. An empty entry would match every
    // message.
    eng::setLogSink({.message =
                         [this, expected = options.expectErrors](eng::LogLevel level, std::string_view text) {
                           logLines.emplace_back(text);
                           for (const auto& e : expected)
                             if (text.find(e) != std::string_view::npos) return;
                           driverSink_.message(level, text);
                         },
                     .missingFile =
                         [this](std::string_view path) {
                           // Other missing paths, such as plain pictures, still reach the driver's
                           // sink, so a picture that a tested screen newly shows belongs in
                           // makeResources.
                           if (path.starts_with("#") || path.ends_with(".atlas") || path.starts_with("sound/")) return;
                           driverSink_.missingFile(path);
                         }});
    // Written before MyApp is constructed, so the app finds the save from its first read on.
    if (options.saveBytes) writeFile(engine.files().writableDir() / "data.dat", *options.saveBytes);
    auto a = std::make_unique<MyApp>(engine);
    // app_ only borrows the app: ownership leaves with the return below, so app() must not be used
    // once the driver is gone.
    app_ = a.get();
    a->screens().add<TitleLoadingLayer>("TitleLoadingLayer");
    a->screens().add<SkipLoadingLayer>("SkipLoadingLayer");
    a->screens().add<DownLoadingLayer>("DownLoadingLayer");
    for (const auto& name : options.probes) {
      // The exact name decides: a probe called anything but "FightLayer" never loads, whatever
      // fightLoadingFrames says.
      int frames = name == "FightLayer" ? options.fightLoadingFrames : 0;
      a->screens().add(name, [this, name, frames, painted = options.paintedProbes](const ScreenArg& arg) {
        return eng::Node::create<ProbeScreen>(name, journal, arg, frames, painted);
      });
    }
    if (options.welcomePanel) {
      a->setWelcomePanelFactory(
          [this](std::function<void()> onConfirm) { return welcomePanel(onConfirm, &welcomeConfirms); });
    }
    if (options.topBar) a->setTopBarFactory(topBar);
    // Records the group instead of loading data. Order and repeats are kept, so tests can check
    // that a group was asked for once.
    a->setFightDataLoader([this](int group) { fightGroups.push_back(group); });
    return a;
  };
  driver_ = std::make_unique<::test::Driver>(std::move(o));
}

void ShellTest::TearDown() {
  // The wrapping sink captures this fixture, so it has to go before the fixture does. Restoring
  // first also sends messages logged while the driver shuts down straight to the driver's own
  // sink. Without a start() there is no saved sink to restore.
  if (driver_) eng::setLogSink(driverSink_);
  driver_.reset();
}

// Turns the time into whole frames at 60 a second, so 1.5 s allows 90 steps. The condition is
// checked before each step and once more after the last, so one that already holds costs no frame,
// and zero seconds still checks once.
bool ShellTest::stepUntil(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    d().step();
  }
  return done();
}

// A screen of another type gives a null cast and counts as not ready yet. A failed ASSERT leaves
// only this helper; the calling test goes on.
void ShellTest::runTitleToTap() {
  ASSERT_TRUE(stepUntil([&] {
    auto* title = dynamic_cast<TitleLoadingLayer*>(app().getRunningLayer().get());
    return title && title->takesTaps();
  })) << "the title screen never took taps";
}

// Looks at direct children only and wants an exact z-order. The pointers are borrowed from the
// scene, so fetch them again after a step or tap. Without a running scene the list is empty.
std::vector<eng::Node*> ShellTest::sceneChildrenAt(int z) {
  std::vector<eng::Node*> out;
  if (auto* scene = app().getRunningScene())
    for (auto& c : scene->children())
      if (c->localZOrder() == z) out.push_back(c.get());
  return out;
}

}  // namespace game::test
