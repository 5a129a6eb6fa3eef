/*
 * Reads a finished level's statistics from parameters and decides three awards from them. The
 * rules differ in their test but share Decide, which shapes the outcome.
 */
#include "puzzle/results/level_points.h"

#include "widgets/core/widget_values.h"

namespace qm {

namespace {

// Zero stands for a null collection, an absent parameter and a value that PropertyInt64 gives no
// number for.
std::int64_t WholeNumber(const ParamCollectionPtr& params, std::string_view name) {
  return params ? PropertyInt64(params->GetParamValue(name, Variant(0))).value_or(0) : 0;
}

TAwardOutcome Decide(bool earned, std::int64_t bonus) {
  // The space sets a lost award apart from an earned one with bonus 0, which is labelled "+0".
  if (!earned) return {false, 0, "+ 0"};
  return {true, bonus, "+" + std::to_string(bonus)};
}

}  // namespace

TLevelStatistics TLevelStatistics::FromParams(const ParamCollectionPtr& params) {
  TLevelStatistics stats;
  stats.points = WholeNumber(params, "level_points");
  stats.time_in_sec = WholeNumber(params, "level_time_in_sec");
  stats.cup_time = WholeNumber(params, "level_cup_time");
  stats.hints_used = WholeNumber(params, "level_hints_used");
  stats.time_bonus = WholeNumber(params, "level_time_bonus");
  stats.hint_bonus = WholeNumber(params, "level_hint_bonus");
  stats.mistake_bonus = WholeNumber(params, "level_mistake_bonus");
  stats.errors = WholeNumber(params, "level_errors");
  return stats;
}

TAwardOutcome DecideSpeedAward(const TLevelStatistics& stats) {
  // With cup_time 90, a time of 90 earns the bonus and 91 doesn't.
  return Decide(stats.time_in_sec <= stats.cup_time, stats.time_bonus);
}

TAwardOutcome DecideHintAward(const TLevelStatistics& stats) { return Decide(stats.hints_used == 0, stats.hint_bonus); }

TAwardOutcome DecideMistakeAward(const TLevelStatistics& stats) {
  return Decide(stats.errors == 0, stats.mistake_bonus);
}

}  // namespace qm
