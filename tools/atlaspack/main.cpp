// atlaspack: packs the asset build's frame pictures into atlases, and turns pictures into JPEG.
//
//   atlaspack pack <manifest> <out-base> [--jpeg | --whole] [--on-demand]
//     manifest: one frame a line, "<frame name>\t<png file>\t<source it was drawn from>";
//     writes <out-base>.atlas and <out-base>.png (.jpg with --jpeg); --whole packs the pictures
//     untrimmed (picture files that the game names by file); --on-demand marks the page as one
//     the game reads only when a frame of it is first shown.
//   atlaspack jpeg <in.png> <out.jpg>

#include <algorithm>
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

void pack(const fs::path& manifest, const fs::path& outBase, bool jpeg, atlas::Trim trim, bool onDemand) {
  const std::string name = outBase.filename().string();
  const auto built = atlas::buildAtlas(name, readManifest(manifest), atlas::kMaxPageSide, trim);
  fs::create_directories(outBase.parent_path());
  const fs::path image = outBase.string() + (jpeg ? ".jpg" : ".png");
  replaceFile(image, [&](const fs::path& p) {
    jpeg ? atlas::saveJpeg(built.page, p, kJpegQuality) : atlas::savePng(built.page, p);
  });
  replaceFile(outBase.string() + ".atlas", [&](const fs::path& p) {
    std::ofstream out(p);
    out << atlas::describeAtlas(built, image.filename().string(), onDemand);
    if (!out.flush()) throw atlas::BuildError(p.string() + ": cannot write");
  });
}

void toJpeg(const fs::path& in, const fs::path& out) {
  const auto image = atlas::loadImage(in);
  fs::create_directories(out.parent_path());
  replaceFile(out, [&](const fs::path& p) { atlas::saveJpeg(image, p, kJpegQuality); });
}

int usage() {
  std::cerr << "usage: atlaspack pack <manifest> <out-base> [--jpeg | --whole] [--on-demand]\n"
               "       atlaspack jpeg <in.png> <out.jpg>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const std::vector<std::string> flags(args.begin() + std::min<size_t>(args.size(), 3), args.end());
    auto has = [&](const char* f) { return std::find(flags.begin(), flags.end(), f) != flags.end(); };
    const bool known = std::all_of(flags.begin(), flags.end(), [](const std::string& f) {
      return f == "--jpeg" || f == "--whole" || f == "--on-demand";
    });
    if (args.size() >= 3 && args[0] == "pack" && known && !(has("--jpeg") && has("--whole"))) {
      pack(args[1], args[2], has("--jpeg"), has("--whole") ? atlas::Trim::None : atlas::Trim::Visible,
           has("--on-demand"));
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
