/*
 * Tests the test driver itself against a small game that logs the touches and key releases it
 * receives. The fixture lays out a temporary resource folder with one picture and one sound, and
 * options() supplies a factory that builds the Shop and leaves its address in shop. A test makes a
 * Driver from these options, sends it taps, swipes or keys, and reads the game's log, a rendered
 * frame or the driver's own lists of errors and missing files. The game belongs to the app, so
 * shop must not be used once its driver is gone.
 */
#include "support/driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/color_layer.h"
#include "engine/render/sprite.h"
#include "engine/text/label.h"

namespace eng {
namespace {

// A silent PCM WAV of `samples` 16-bit mono samples.
void writeWav(const std::filesystem::path& path, int samples) {
  // Writes the bytes in the machine's own order, which is the order WAV wants on a little-endian
  // machine.
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  // The RIFF size leaves out its own first eight bytes: 36 bytes of header plus two a sample, so
  // 436 for 200 samples in a file of 444 bytes. The format part is 16 bytes long and says PCM, one
  // channel.
  o.write("RIFF", 4), u32(o, 36 + samples * 2), o.write("WAVEfmt ", 8), u32(o, 16), u16(o, 1), u16(o, 1);
  // 22050 samples a second at two bytes each make 44100 bytes a second.
  u32(o, 22050), u32(o, 44100), u16(o, 2), u16(o, 16), o.write("data", 4), u32(o, samples * 2);
  for (int i = 0; i < samples; ++i) u16(o, 0);
}

// A small game: a start caption that plays a click when tapped, a red square, a hidden picture,
// a key log and a drag log.
struct Shop : Game {
  std::vector<std::string> log;
  Handle<Sprite> hidden;
  void start(App& app) override {
    app.files().addSearchPath("res/");
    auto scene = Node::create<Scene>();
    app.director().replaceScene(scene);
    auto root = Node::create();  // the design frame, placed as every screen places it
    // On a 2340 x 1080 window this origin is (140, 0), so everything under root can be placed in
    // design coordinates.
    root->setPosition(app.director().fit().frameOrigin());
    scene->addChild(root);

    auto caption = Node::create<Label>("开始游戏", LabelStyle{.size = 40});
    caption->setPosition(640, 360);
    caption->setTouchListener({.onBegan = [](const Touch&) { return true; },
                               .onEnded =
                                   [this](const Touch&) {
                                     log.push_back("start");
                                     AudioEngine::current()->playEffect("sound/click.wav");
                                   }});
    root->addChild(caption);

    auto red = Node::create<ColorLayer>(Color4B{255, 0, 0, 255}, Size{40, 40});
    red->setPosition(200, 200);
    root->addChild(red);

    auto icon = Sprite::create("pic/coin.png");
    icon->setPosition(1000, 600);
    root->addChild(icon);
    // A second sprite of the same file, hidden, so that a search which ignores visibility would
    // count two.
    auto ghost = Sprite::create("pic/coin.png");
    ghost->setVisible(false);
    hidden = ghost;
    root->addChild(ghost);

    auto pad = Node::create();
    // Covers the bottom 100 units of the design, below the caption and the square, so taps on
    // those do not reach it.
    pad->setContentSize({1280, 100});
    pad->setTouchListener(
        {.onBegan = [this](const Touch& t) { return log.push_back("down " + std::to_string(int(t.location.x))), true; },
         .onMoved = [this](const Touch& t) { log.push_back("move " + std::to_string(int(t.location.x))); },
         .onEnded = [this](const Touch&) { log.push_back("up"); }});
    root->addChild(pad);
    scene->setKeyListener({.onReleased = [this](Key k) { log.push_back("key " + std::to_string(int(k))); }});
  }
};

class DriverSelfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("driver-self-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "res" / "pic");
    std::filesystem::create_directories(root / "res" / "sound");
    Image coin{.width = 8, .height = 8, .rgba = std::vector<uint8_t>(8 * 8 * 4, 200)};
    ASSERT_TRUE(coin.savePng(root / "res" / "pic" / "coin.png"));
    writeWav(root / "res" / "sound" / "click.wav", 200);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // The default window is wider than 16:9 on purpose of the arithmetic: design and scene x differ
  // by 140 there, so mixing them up shows.
  test::DriverOptions options(Size pixels = {2340, 1080}) {
    return {.windowPixels = pixels, .resourceRoot = root, .game = [this](App&) {
              auto g = std::make_unique<Shop>();
              shop = g.get();
              return g;
            }};
  }
  std::filesystem::path root;
  Shop* shop = nullptr;
};

TEST_F(DriverSelfTest, TapsAtDesignCoordinatesOffSixteenByNine) {
  test::Driver d(options());
  EXPECT_EQ(d.toScene({640, 360}), (Vec2{780, 360}));  // 2340 x 1080 shows 1560 x 720
  // Four characters at size 40 reach about 80 units to each side of the centre, so 200 to the
  // right is clear of them.
  d.tap({640 + 200, 360});                             // beside the caption: nothing
  EXPECT_TRUE(shop->log.empty());
  // A part of the caption's text is enough to find it.
  auto found = d.texts("开始");
  ASSERT_EQ(found.size(), 1u);
  // The label sits in the scene, while tap takes design coordinates, so its centre is converted
  // back first.
  d.tap(d.designCenter(*found[0]));
  EXPECT_EQ(shop->log, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(d.played("sound/click.wav"));
  EXPECT_FALSE(d.seesText("结束"));
}

TEST_F(DriverSelfTest, SwipesArriveAsOneMoveAFrameAndKeysAsPressAndRelease) {
  // At 1280 x 720 the frame origin is (0, 0), so the logged x values equal the design values.
  test::Driver d(options({1280, 720}));
  // 300 units over 3 frames make 100 a move, and the last move lands on the end point before the
  // finger lifts.
  d.swipe({100, 50}, {400, 50}, 3);
  d.pressKey(Key::Back);
  EXPECT_EQ(shop->log, (std::vector<std::string>{"down 100", "move 200", "move 300", "move 400", "up",
                                                 "key " + std::to_string(int(Key::Back))}));
}

TEST_F(DriverSelfTest, FindsVisiblePicturesOnly) {
  test::Driver d(options());
  EXPECT_EQ(d.pictures("pic/coin.png").size(), 1u);  // the hidden twin does not count
  shop->hidden->setVisible(true);
  // Both names lead to one file because start() added "res/" as a search path.
  EXPECT_EQ(d.pictures("res/pic/coin.png").size(), 2u);  // another name of the same file
  EXPECT_FALSE(d.seesPicture("pic/none.png"));
  EXPECT_TRUE(d.missingFiles().empty());  // looking is not asking the game for a file
}

TEST_F(DriverSelfTest, FramePixelsLandWhereTheDesignSays) {
  test::Driver d(options());
  Image img = d.frame();
  ASSERT_EQ(img.width, 2340);
  ASSERT_EQ(img.height, 1080);
  // The red square spans design (200..240, 200..240): scene x + 140, 1.5 pixels a unit, y down.
  auto pixel = [&](Vec2 design) {
    // Design (220, 220) is scene (360, 220), which is pixel column 540 and row 1080 - 330 = 750.
    Vec2 s = d.toScene(design);
    return img.at(int(s.x * 1.5), int(1080 - s.y * 1.5));
  };
  EXPECT_EQ(pixel({220, 220}), (Color4B{255, 0, 0, 255}));
  // 20 units to the right of the square's edge, where only the black background is drawn.
  EXPECT_EQ(pixel({260, 220}), (Color4B{0, 0, 0, 255}));
  EXPECT_TRUE(d.savePng(root / "frame.png"));
  EXPECT_TRUE(std::filesystem::file_size(root / "frame.png") > 0);
}

test::Driver* g_driver = nullptr;

TEST_F(DriverSelfTest, LoggedErrorsAndMissingFilesFailTheTestUnlessExpected) {
  test::Driver d(options());
  g_driver = &d;
  // Passes only if the statement raises exactly one non-fatal failure with this text in it, so the
  // driver has to report at once and not at the end of the test.
  EXPECT_NONFATAL_FAILURE(Sprite::create("pic/gone.png"), "file not found: pic/gone.png");
  EXPECT_NONFATAL_FAILURE(logError("the save is broken"), "error logged: the save is broken");
  // The expectations are set before the events they cover. A part of the message is enough:
  // "broken" covers "still broken".
  d.expectMissingFile("pic/later.png");
  d.expectError("broken");
  Sprite::create("pic/later.png");
  logError("still broken");
  // An expected file or error no longer fails the test, but it is still listed beside the
  // unexpected one.
  EXPECT_EQ(d.missingFiles(), (std::vector<std::string>{"pic/gone.png", "pic/later.png"}));
  EXPECT_EQ(d.errors().size(), 2u);
  g_driver = nullptr;
}

TEST_F(DriverSelfTest, SameSeedAndDateGiveTheSameGame) {
  // Each call makes a new driver, so the draws start from the seed again and owe nothing to an
  // earlier call.
  auto draws = [&](uint64_t seed) {
    auto o = options();
    o.seed = seed;
    test::Driver d(o);
    std::vector<int64_t> v;
    for (int i = 0; i < 5; ++i) v.push_back(d.app().random().range(1, 100));
    return v;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));

  test::Driver d(options());
  int64_t start = d.clock().wallMs();
  EXPECT_EQ(Calendar::current()->dayKey(start), "06/01/24");
  d.stepSeconds(2);
  // Game time moves with the steps, so two seconds of them are exactly 2000 ms however fast the
  // test runs.
  EXPECT_EQ(d.clock().wallMs() - start, 2000);
}

TEST_F(DriverSelfTest, AGivenSaveFolderOutlivesTheDriverAndAFreshOneDoesNot) {
  auto o = options();
  // Lies under root, so TearDown removes it although the driver leaves it alone.
  o.saveDir = root / "player";
  {
    // The inner scope ends this driver before the second one opens the same folder.
    test::Driver d(o);
    EXPECT_EQ(d.app().files().writableDir(), root / "player");
    ASSERT_TRUE(writeFileAtomic(d.saveDir() / "data.dat", "saved"));
  }
  test::Driver again(o);  // a second game on the first one's save
  EXPECT_TRUE(std::filesystem::exists(again.saveDir() / "data.dat"));

  // Kept outside the scope, because the folder can be checked only after the driver that made it
  // has gone.
  std::filesystem::path fresh;
  {
    test::Driver d(options());
    fresh = d.saveDir();
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
  }
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

}  // namespace
}  // namespace eng
