/*
 * Updates a player's profile with medals and trophies after a level. UpdateMedalsAndTrophies first
 * raises the medal counts and then compares them with the trophy limits, so a medal won now can
 * bring its trophy in the same call; UpdateBonusTrophies compares a total instead. Both append new
 * trophies to the queue already in the profile and write it back once at the end. The profile
 * itself records a grant, as "yes" under the trophy's name, which stops a second one.
 */
#include "puzzle/results/medals_and_trophies.h"

#include <array>
#include <string_view>

#include "puzzle/game_codes.h"
#include "widgets/core/widget_values.h"

namespace qm {

namespace {

using namespace profile_keys;

struct TAwardMedal {
  std::string_view award;
  std::string_view medals;
};

constexpr std::array<TAwardMedal, 3> kAwardMedals = {{
    {kAwardError, kErrorMedals},
    {kAwardHint, kHintMedals},
    {kAwardSpeed, kSpeedMedals},
}};

struct TKindTrophy {
  std::string_view trophy;
  std::string_view medals;
};

// Small and big trophies of a kind read the same medal count and differ by their own limit
// parameter.
constexpr std::array<TKindTrophy, 6> kKindTrophies = {{
    {kTrophyErrorSmall, kErrorMedals},
    {kTrophyHintSmall, kHintMedals},
    {kTrophySpeedSmall, kSpeedMedals},
    {kTrophyErrorBig, kErrorMedals},
    {kTrophyHintBig, kHintMedals},
    {kTrophySpeedBig, kSpeedMedals},
}};

// The locations whose bonus levels have trophies.
constexpr std::array<std::string_view, 7> kBonusLocations = {"japan", "rome", "tibet", "egypt",
                                                             "greece", "aztecs", "china"};

std::string Text(const IParamCollection& params, std::string_view name, std::string_view def) {
  const Variant value = params.GetParamValue(name, Variant(def));
  // A stored but empty value falls back to def too, so NotYetEarned treats it as "no".
  return value.IsEmpty() ? std::string(def) : value.AsString();
}

std::int64_t Count(const IParamCollection& profile, std::string_view name) {
  return PropertyInt64(profile.GetParamValue(name, Variant(0))).value_or(0);
}

bool NotYetEarned(const IParamCollection& profile, std::string_view key) { return Text(profile, key, "no") == "no"; }

void Grant(IParamCollection& profile, std::string_view trophy, std::string& queue) {
  profile.SetParam(trophy, Variant("yes"));
  queue.append(trophy).append(",");
}

Variant GameParam(const GameParamReader& game_param, const std::string& name) {
  return game_param ? game_param(name) : Variant();
}

}  // namespace

std::optional<std::int64_t> TrophyLimit(const Variant& value) {
  if (value.IsEmpty()) return std::nullopt;
  const auto limit = PropertyInt64(value);
  if (!limit || *limit <= 0) return std::nullopt;
  return limit;
}

bool UpdateMedalsAndTrophies(IParamCollection& profile, const ParamCollectionPtr& result,
                             const GameParamReader& game_param) {
  const std::string ref = result ? Text(*result, "level_ref", "") : std::string();
  for (const TAwardMedal& kind : kAwardMedals) {
    if (!result || Text(*result, kind.award, "") != "yes") continue;
    // The per-level award key is read here but not written, so it must still hold its earlier
    // state: stored before this call, the medal would not be counted; never stored, the same
    // result would count again.
    if (!NotYetEarned(profile, ProfileKey(kind.award, ref))) continue;
    profile.SetParam(kind.medals, Variant(std::to_string(Count(profile, kind.medals) + 1)));
  }

  // Starts from the trophies still queued, so "a," plus a new "b" becomes "a,b,".
  std::string queue = Text(profile, kShowTrophy, "");
  bool granted = false;
  for (const TKindTrophy& kind : kKindTrophies) {
    if (!NotYetEarned(profile, kind.trophy)) continue;
    const auto limit = TrophyLimit(GameParam(game_param, std::string(kind.trophy) + "_limit"));
    // The test is for equality: with a limit of 10, the tenth medal grants the trophy.
    if (!limit || Count(profile, kind.medals) != *limit) continue;
    Grant(profile, kind.trophy, queue);
    granted = true;
  }
  profile.SetParam(kShowTrophy, Variant(queue));
  return granted;
}

bool UpdateBonusTrophies(IParamCollection& profile, const std::string& bonus_level_name, std::int64_t total,
                         const GameParamReader& game_param) {
  std::string queue = Text(profile, kShowTrophy, "");
  bool granted = false;
  for (const std::string_view location : kBonusLocations) {
    const std::string trophy = ProfileKey(kTrophyLocation, location);
    // The names must match exactly, so at most one location passes.
    if (!NotYetEarned(profile, trophy) || bonus_level_name != location) continue;
    const auto limit = TrophyLimit(GameParam(game_param, "trophy_bonus_" + std::string(location) + "_limit"));
    if (!limit || total < *limit) continue;
    Grant(profile, trophy, queue);
    granted = true;
  }
  profile.SetParam(kShowTrophy, Variant(queue));
  return granted;
}

}  // namespace qm
