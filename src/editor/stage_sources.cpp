/*
 * Starts from the resource paths and replaces the table and the coin patterns together, only when
 * both exist among the sources, so the two are not mixed.
 */
#include "editor/stage_sources.h"

#include <system_error>

namespace game {

StageFiles desktopStageFiles(const eng::FileSystem& files) {
  StageFiles out = StageFiles::inResources(files);
#ifdef RUNNER_STAGE_SOURCES
  const std::filesystem::path sources(RUNNER_STAGE_SOURCES);
  // With an error code, a failed query counts as missing instead of throwing.
  std::error_code error;
  const auto table = sources / out.editorTable.filename();
  const auto coins = sources / out.coinPatterns.filename();
  if (std::filesystem::exists(table, error) && std::filesystem::exists(coins, error)) {
    out.editorTable = table;
    out.coinPatterns = coins;
  }
#endif
  return out;
}

}  // namespace game
