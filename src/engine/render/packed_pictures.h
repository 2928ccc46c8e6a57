#pragma once
// Which picture files the asset build has also packed onto an atlas page, and where on its page each
// one lies, so that pictures drawn together share one texture while the game still names them by file.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace eng {

// The index the asset build writes beside the pictures, found through the search paths: a JSON
// object of atlas files, each with the list of pictures packed on it, all named from the index's
// folder; an atlas's frames carry the same names.
inline constexpr std::string_view kPackedPicturesIndex = "packed_pictures.json";

// The index of packed pictures, and the places of those whose atlas has been read.
class PackedPictures {
 public:
  // A picture's place: the page's file and the picture's pixels on it, whole and upright.
  struct Place {
    std::string page;
    Rect rect;
  };

  // Nothing is packed until an index is read; reading it again replaces what was read.
  void readIndex(const std::filesystem::path& indexFile);
  // The place of the picture file at `fullPath`, reading its atlas description the first time.
  // Nothing for a picture of its own, or (logged once) when its atlas is missing or broken: the
  // picture's own file then serves.
  std::optional<Place> find(const std::string& fullPath);
  // Called when the page did not load or is smaller than its description says: the atlas's
  // pictures are used from their own files from now on.
  void dropAtlasOf(const std::string& fullPath);

 private:
  bool readAtlas(const std::string& atlasFile);

  struct Entry {
    std::string atlas;  // full path
    std::string frame;  // the picture's name in the index and in the atlas
  };
  std::map<std::string, Entry, std::less<>> atlasOf_;  // by the picture's full path
  std::map<std::string, Place, std::less<>> places_;   // pictures of the atlases read
  std::set<std::string, std::less<>> atlasesRead_;
};

}  // namespace eng
