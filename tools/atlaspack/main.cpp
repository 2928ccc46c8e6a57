// atlaspack: packs the asset build's frame pictures into atlases, and turns pictures into JPEG.
//
//   atlaspack pack <manifest> <out-base> [--jpeg]
//     manifest: one frame a line, "<frame name>\t<png file>\t<source it was drawn from>";
//     writes <out-base>.atlas and <out-base>.png (.jpg with --jpeg).
//   atlaspack jpeg <in.png> <out.jpg>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "atlas.h"
#include "image.h"

namespace fs = std::filesystem;

namespace {

constexpr int kJpegQuality = 90;

std::vector<atlas::FrameSource> readManifest(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw atlas::BuildError(file.string() + ": cannot read the frame list");
  std::vector<atlas::FrameSource> frames;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string name, png, origin;
    if (!std::getline(fields, name, '\t') || !std::getline(fields, png, '\t') || !std::getline(fields, origin)) {
      throw atlas::BuildError(file.string() + ":" + std::to_string(number) + ": expected name, file and source");
    }
    frames.push_back({.name = name, .origin = origin, .image = atlas::loadImage(png)});
  }
  return frames;
}

// Written beside the target and renamed over it, so a failed run leaves no half file behind.
template <typename Write>
void replaceFile(const fs::path& target, Write write) {
  const fs::path temp = target.string() + ".part" + target.extension().string();
  write(temp);
  fs::rename(temp, target);
}

void pack(const fs::path& manifest, const fs::path& outBase, bool jpeg) {
  const std::string name = outBase.filename().string();
  const auto built = atlas::buildAtlas(name, readManifest(manifest));
  fs::create_directories(outBase.parent_path());
  const fs::path image = outBase.string() + (jpeg ? ".jpg" : ".png");
  replaceFile(image, [&](const fs::path& p) {
    jpeg ? atlas::saveJpeg(built.page, p, kJpegQuality) : atlas::savePng(built.page, p);
  });
  replaceFile(outBase.string() + ".atlas", [&](const fs::path& p) {
    std::ofstream out(p);
    out << atlas::describeAtlas(built, image.filename().string());
    if (!out.flush()) throw atlas::BuildError(p.string() + ": cannot write");
  });
}

void toJpeg(const fs::path& in, const fs::path& out) {
  const auto image = atlas::loadImage(in);
  fs::create_directories(out.parent_path());
  replaceFile(out, [&](const fs::path& p) { atlas::saveJpeg(image, p, kJpegQuality); });
}

int usage() {
  std::cerr << "usage: atlaspack pack <manifest> <out-base> [--jpeg]\n"
               "       atlaspack jpeg <in.png> <out.jpg>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() >= 3 && args[0] == "pack" && (args.size() == 3 || (args.size() == 4 && args[3] == "--jpeg"))) {
      pack(args[1], args[2], args.size() == 4);
    } else if (args.size() == 3 && args[0] == "jpeg") {
      toJpeg(args[1], args[2]);
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    std::cerr << "atlaspack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
