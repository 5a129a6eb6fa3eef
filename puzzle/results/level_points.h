#pragma once

// The arithmetic of a finished level's result: base points plus the three bonuses, each
// earned by its own rule. Values the statistics lack, or that are no whole numbers, count 0.

#include <cstdint>
#include <string>

#include "engine/objects/param_collection.h"

namespace qm {

// What the board reports with a solved level (its event parameters).
struct TLevelStatistics {
  std::int64_t points = 0;           // "level_points"
  std::int64_t time_in_sec = 0;      // "level_time_in_sec"
  std::int64_t cup_time = 0;         // "level_cup_time", the expert time
  std::int64_t hints_used = 0;       // "level_hints_used"
  std::int64_t errors = 0;           // "level_errors" (default "0")
  std::int64_t time_bonus = 0;       // "level_time_bonus"
  std::int64_t hint_bonus = 0;       // "level_hint_bonus"
  std::int64_t mistake_bonus = 0;    // "level_mistake_bonus"

  static TLevelStatistics FromParams(const ParamCollectionPtr& params);
};

// One award decided: earned or not, the bonus it adds and its label ("+100" or "+ 0").
struct TAwardOutcome {
  bool earned = false;
  std::int64_t bonus = 0;
  std::string label;
};

// Within the expert time, the end included.
TAwardOutcome DecideSpeedAward(const TLevelStatistics& stats);
// No hint used.
TAwardOutcome DecideHintAward(const TLevelStatistics& stats);
// No mistake made.
TAwardOutcome DecideMistakeAward(const TLevelStatistics& stats);

}  // namespace qm
