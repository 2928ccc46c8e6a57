#pragma once
// The readers of outside input, each behind one entry that takes arbitrary bytes: the fuzzing
// programs call them with generated inputs, and a test replays the inputs kept from their runs.
// An entry checks what must hold of any input as well, and stops the process when it does not.

#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Input = std::span<const uint8_t>;

struct Target {
  std::string_view name;  // also the folder of its kept inputs
  void (*run)(Input input);
};

void saveFile(Input input);
void tableText(Input input);
void rewardStrings(Input input);
void runnerSettings(Input input);
void stageFiles(Input input);
void netReplies(Input input);

std::span<const Target> targets();

// Ends the process with a message: a reader that answers wrongly is a finding like a crash.
[[noreturn]] void fail(std::string_view what);
inline void check(bool holds, std::string_view what) {
  if (!holds) fail(what);
}

inline std::string_view asText(Input input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

}  // namespace fuzz
