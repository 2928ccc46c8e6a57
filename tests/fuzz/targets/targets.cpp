/*
 * Lists the fuzz targets by name and aborts the process on failure.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {

std::span<const Target> targets() {
  // Static, because the returned span only refers to it.
  static constexpr Target kTargets[] = {
      {"save_file", saveFile},      {"table_text", tableText},   {"reward_strings", rewardStrings},
      {"settings", runnerSettings}, {"stage_files", stageFiles}, {"net_replies", netReplies},
  };
  return kTargets;
}

void fail(std::string_view what) {
  // The view may lack a terminating null, hence the precision.
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz
