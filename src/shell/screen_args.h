#pragma once
// What a screen is opened with. Each screen takes the alternative it expects and treats any
// other as "opened without an argument".

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "shell/run_result.h"

namespace game {

// The title screen's: SkipType 1 leads straight into the tutorial's trial run.
struct TitleArgs {
  int64_t SkipType = 0;
};

// The run's: stage 1 to 60, endless 100001, tutorial runs 0 and 1000000; GameType 0 tutorial,
// 1 stage, 2 endless; GuidType 1 teaching run, 2 trial run; skillsInfo the levels of the three
// run skills (1 dash, 2 magnet, 3 shield), an absent list or level meaning 1.
struct FightArgs {
  int64_t selectPoint = 0;
  int64_t GameType = 1;
  std::optional<int64_t> GuidType;
  std::optional<std::vector<std::optional<int64_t>>> skillsInfo;
};

// The hero upgrade screen's.
struct HeroUpArgs {
  bool isGift = false;
  int64_t ind = 1;
};

// bool: the stage map opened from a stage result; int64_t: the endless stage number of the
// endless start screen, or the endless run's grade for the card-flip chest; RunResult: a finished
// run for its result screen.
using ScreenArg = std::variant<std::monostate, TitleArgs, FightArgs, HeroUpArgs, bool, int64_t, RunResult>;

}  // namespace game
