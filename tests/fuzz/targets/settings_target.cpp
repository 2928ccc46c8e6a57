#include "data/runner_settings.h"
#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {

// A settings file: any text is either settings or a reason, never an exception or a crash.
void runnerSettings(Input input) { (void)game::parseRunnerSettings(asText(input)); }

}  // namespace fuzz
