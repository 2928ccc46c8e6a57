#include "data/save_file.h"
#include "engine/platform/md5.h"
#include "engine/platform/xxtea.h"
#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {
namespace {

// Past the header and its check, so that the cipher and the JSON inside get fuzzed as well.
std::string withHeader(const game::SaveSettings& settings, std::string_view cipher) {
  return "RSV1" + eng::md5Hex(settings.sign + std::string(cipher)) + std::string(cipher);
}

}  // namespace

// The first byte picks what the rest is: the whole file, a cipher behind a right check, or the
// JSON text inside. Whatever decodes must encode to a file that decodes to the same records.
void saveFile(Input input) {
  if (input.empty()) return;
  const game::SaveSettings settings;
  const std::string_view rest = asText(input.subspan(1));
  std::string file;
  switch (input[0] % 3) {
    case 0:
      file = std::string(rest);
      break;
    case 1:
      file = withHeader(settings, rest);
      break;
    default: {
      auto key = eng::XxteaKey::fromText(settings.cipherKey);
      file = withHeader(settings, eng::xxteaEncrypt(rest, *key));
    }
  }
  auto records = game::SaveFile::decode(file, settings);
  if (!records) return;
  auto again = game::SaveFile::decode(game::SaveFile::encode(*records, settings), settings);
  check(again && *again == *records, "a decoded save does not survive encoding");
}

}  // namespace fuzz
