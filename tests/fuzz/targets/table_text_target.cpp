#include "data/table_text.h"
#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {

// Any text reads without harm; what it reads as writes a text that reads back to a value whose
// text is the same (numbers are rounded once, by the first writing).
void tableText(Input input) {
  const game::Value value = game::str2tab(asText(input));
  if (!value.isTable()) return;
  const std::string text = game::tab2str(value);
  const game::Value again = game::str2tab(text);
  check(again.isTable(), "written table text does not read back");
  check(game::tab2str(again) == text, "written table text reads back as another table");
}

}  // namespace fuzz
