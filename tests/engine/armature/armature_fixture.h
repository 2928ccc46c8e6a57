#pragma once
// A temporary resource folder with a small atlas and skeleton, and the caches and director that
// an armature needs.

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/armature/armature_library.h"
#include "engine/armature/test_kit.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace eng::test {

// A 64 x 64 atlas: a 20 x 40 body, a 10 x 20 arm and its alternative.
inline const char* kAtlas = R"({"image": "t.png", "width": 64, "height": 64, "frames": {
  "t/body.png": {"x": 0, "y": 0, "w": 20, "h": 40, "trimX": 0, "trimY": 0, "sourceW": 20, "sourceH": 40},
  "t/arm.png": {"x": 20, "y": 0, "w": 10, "h": 20, "trimX": 0, "trimY": 0, "sourceW": 10, "sourceH": 20},
  "t/arm_alt.png": {"x": 30, "y": 0, "w": 10, "h": 20, "trimX": 0, "trimY": 0, "sourceW": 10, "sourceH": 20}}})";

// Rest pose: the body picture spans x -10..10, y 0..40; the arm hangs from (10, 30) and spans
// x 5..15, y 10..30. So the content box is (-10, 0, 25, 40).
inline const char* kFigure = R"({
  "atlas": "t/figure",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 20},
            {"name": "arm", "parent": "body", "x": 10, "y": 10}],
  "parts": [{"slot": "arm", "bone": "arm", "frame": "t/arm.png", "z": 1, "y": -10,
             "swaps": {"alt": "t/arm_alt.png"}},
            {"slot": "body", "bone": "body", "frame": "t/body.png"}],
  "movements": {
    "idle": {"duration": 0.5, "loop": true, "tracks": {"body": [{"time": 0, "y": 0}, {"time": 0.25, "y": 4}]}},
    "hit": {"duration": 0.25, "tracks": {"arm": [{"time": 0, "rotation": 0}, {"time": 0.25, "rotation": 90}]}},
    "fade": {"duration": 0.5, "tracks": {"body": [{"time": 0, "opacity": 0.5}],
                                         "arm": [{"time": 0, "swap": "alt"}, {"time": 0.25, "swap": ""}]}}
  }})";

struct ArmatureWorld {
  LogCapture log;
  ResFolder res;
  RecordingRenderer renderer;
  std::unique_ptr<FileSystem> files;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<SpriteFrameCache> frames;
  std::unique_ptr<ArmatureLibrary> library;
  std::unique_ptr<Director> director;
  std::shared_ptr<Scene> scene;

  ArmatureWorld() {
    res.write("t/figure.atlas", kAtlas);
    res.writePng("t/t.png", 64, 64);
    res.write("t/figure.arm", kFigure);
    files = std::make_unique<FileSystem>(res.root, res.root / "save");
    files->addSearchPath("res/");
    textures = std::make_unique<TextureCache>(&renderer);
    frames = std::make_unique<SpriteFrameCache>(textures.get());
    library = std::make_unique<ArmatureLibrary>();
    director = std::make_unique<Director>();
    scene = Node::create<Scene>();
    director->replaceScene(scene);
    director->step();
  }
  ~ArmatureWorld() {
    scene.reset();
    director.reset();
  }

  // A registered figure in the scene, its box's centre at (100, 100).
  std::shared_ptr<Armature> figure() {
    library->registerFile("t/figure");
    auto a = Armature::create("figure");
    a->setPosition(100, 100);
    scene->addChild(a);
    return a;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) director->step();
  }
  const std::vector<Vertex>& draw() {
    renderer.calls.clear();
    director->render(renderer);
    drawn_ = renderer.vertices();
    return drawn_;
  }
  // The centre of the n-th quad drawn, in scene coordinates.
  Vec2 quadCentre(size_t n) const {
    Vec2 c;
    for (size_t i = 0; i < 4; ++i) c += Vec2{drawn_.at(n * 4 + i).x, drawn_.at(n * 4 + i).y};
    return c / 4;
  }

 private:
  std::vector<Vertex> drawn_;
};

}  // namespace eng::test
