#include "fuzz/targets/fuzz_targets.h"
#include "stage/stage_files.h"

namespace fuzz {
namespace {

template <class Content, class Parse, class Write>
void roundTrip(std::string_view text, Parse parse, Write write) {
  Content content;
  if (parse(text, "fuzz", content)) return;
  const std::string written = write(content);
  Content again;
  check(!parse(written, "fuzz", again), "a written stage file does not read back");
  check(write(again) == written, "a written stage file reads back as other content");
}

}  // namespace

// The first byte picks the module table or the coin patterns; what reads must write a file that
// reads back to the same content.
void stageFiles(Input input) {
  if (input.empty()) return;
  const std::string_view text = asText(input.subspan(1));
  if (input[0] % 2 == 0)
    roundTrip<game::ModuleTable>(text, game::parseModuleTable, game::writeModuleTable);
  else
    roundTrip<game::CoinPatterns>(text, game::parseCoinPatterns, game::writeCoinPatterns);
}

}  // namespace fuzz
