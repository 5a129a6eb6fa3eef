/*
 * Checks how won awards become medal counts, and how counts and point totals become trophies in a
 * player's profile. Each test builds a profile, passes it with a level's result to
 * UpdateMedalsAndTrophies, or with a location and total to UpdateBonusTrophies, and reads the
 * changed profile back as text. The limits arrive through a reader function, so a case can leave
 * one out. The returned flag tells whether the call granted a trophy, and show_trophy collects the
 * granted names, each followed by a comma.
 */
#include "puzzle/results/medals_and_trophies.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/puzzle/screen_test_support.h"

namespace qm::testing {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Stores every value as text, so the counts under test start as strings such as "2".
ParamCollectionPtr Profile(const Values& values) {
  auto profile = CreateObject<TParamCollection>();
  for (const auto& [key, value] : values) profile->SetParam(key, Variant(value));
  return profile;
}

// The "<unset>" mark keeps a parameter that was never written apart from one that holds empty
// text.
std::string Value(const ParamCollectionPtr& profile, const std::string& key) {
  const ParamPtr param = profile->FindParam(key);
  return param ? param->GetValue().AsString() : "<unset>";
}

// The reader owns its map, so a temporary such as Limits({}) may end before the reader is called.
// An absent name gives an unassigned Variant, which stands for game data without that limit.
GameParamReader Limits(std::map<std::string, Variant> limits) {
  return [limits = std::move(limits)](const std::string& name) {
    const auto found = limits.find(name);
    return found == limits.end() ? Variant() : found->second;
  };
}

TEST(MedalsAndTrophiesTest, AnAwardAddsItsMedalOnlyTheFirstTimeOnALevel) {
  // The key of a stored award joins the award and the level without a separator: award_hint and
  // japan_1 give award_hintjapan_1.
  const auto profile = Profile({{"error_medals", "2"}, {"award_hintjapan_1", "yes"}});
  const auto result = MakeParams({{"level_ref", Variant("japan_1")},
                                  {"award_error", Variant("yes")},
                                  {"award_hint", Variant("yes")},
                                  {"award_speed", Variant("no")}});
  EXPECT_FALSE(UpdateMedalsAndTrophies(*profile, result, Limits({})));
  EXPECT_EQ(Value(profile, "error_medals"), "3");
  EXPECT_EQ(Value(profile, "hint_medals"), "<unset>");  // the level had its hint award before
  EXPECT_EQ(Value(profile, "speed_medals"), "<unset>");
  // The profile began without show_trophy; a call that grants nothing still leaves it as empty
  // text.
  EXPECT_EQ(Value(profile, "show_trophy"), "");

  // Once the scene has stored the award for the level, winning it again counts nothing.
  profile->SetParam("award_errorjapan_1", Variant("yes"));
  UpdateMedalsAndTrophies(*profile, result, Limits({}));
  EXPECT_EQ(Value(profile, "error_medals"), "3");
}

TEST(MedalsAndTrophiesTest, ATrophyAtItsLimitAndNoneWithoutAUsableLimit) {
  // The new count must equal the limit. Four medals and one award make 5, so 5 and "5" grant the
  // trophy, 6 is not reached yet and 3 is already passed.
  struct Case {
    const char* what;
    Variant limit;  // unassigned: the game's data have none
    const char* medals_before;
    const char* award;
    bool granted;
  };
  // Without a medal the count stays 0, which a limit read as 0 would match at once.
  const Case cases[] = {
      {"the medal that reaches the limit", Variant(5), "4", "yes", true},
      {"a limit written as text", Variant("5"), "4", "yes", true},
      {"one medal short", Variant(6), "4", "yes", false},
      {"past the limit", Variant(3), "4", "yes", false},
      {"no limit in the game's data", Variant(), "0", "no", false},
      {"a limit that is no number", Variant("many"), "0", "no", false},
      {"a limit of 0", Variant(0), "0", "no", false},
      {"a negative limit", Variant(-1), "0", "no", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list starts with an entry, which shows that a new name is appended and that a call
    // without a grant keeps the old content.
    const auto profile = Profile({{"error_medals", c.medals_before}, {"show_trophy", "trophy_hint_small,"}});
    const auto result = MakeParams({{"level_ref", Variant("rome_2")}, {"award_error", Variant(c.award)}});
    std::map<std::string, Variant> limits;
    if (!c.limit.IsUnassigned()) limits["trophy_error_small_limit"] = c.limit;
    EXPECT_EQ(UpdateMedalsAndTrophies(*profile, result, Limits(limits)), c.granted);
    EXPECT_EQ(Value(profile, "trophy_error_small"), c.granted ? "yes" : "<unset>");
    EXPECT_EQ(Value(profile, "show_trophy"), c.granted ? "trophy_hint_small,trophy_error_small," : "trophy_hint_small,");
  }
}

TEST(MedalsAndTrophiesTest, TrophiesAreCheckedInTheirOrderAndAnEarnedOneNotAgain) {
  // Both counts go from 1 to 2, which meets all three limits, but the hint trophy is already held.
  // One call can grant two trophies, and small comes before big although the map of limits sorts
  // them the other way.
  const auto profile = Profile({{"speed_medals", "1"}, {"hint_medals", "1"}, {"trophy_hint_small", "yes"}});
  const auto result = MakeParams({{"level_ref", Variant("japan_3")}, {"award_speed", Variant("yes")},
                                  {"award_hint", Variant("yes")}});
  EXPECT_TRUE(UpdateMedalsAndTrophies(*profile, result,
                                      Limits({{"trophy_speed_small_limit", Variant(2)},
                                              {"trophy_hint_small_limit", Variant(2)},
                                              {"trophy_speed_big_limit", Variant(2)}})));
  EXPECT_EQ(Value(profile, "show_trophy"), "trophy_speed_small,trophy_speed_big,");
  EXPECT_EQ(Value(profile, "trophy_hint_small"), "yes");
}

TEST(MedalsAndTrophiesTest, ABonusTrophyNeedsItsOwnLocationsLevelAndAUsableLimit) {
  // Here a total at or above the limit is enough, unlike the medal count that must match it: 3000
  // and 3500 pass a limit of 3000, 2999 does not.
  struct Case {
    const char* what;
    std::string level;
    std::int64_t total;
    Variant limit;  // Rome's; unassigned: none in the game's data
    bool granted;
  };
  const Case cases[] = {
      {"the location's own bonus level at its limit", "rome", 3000, Variant(3000), true},
      {"above the limit", "rome", 3500, Variant("3000"), true},
      {"below the limit", "rome", 2999, Variant(3000), false},
      {"another location's level, however high", "japan", 9000, Variant(3000), false},
      {"no limit", "rome", 9000, Variant(), false},
      {"a limit of 0 (read as 0 it would grant any total)", "rome", 0, Variant(0), false},
      {"a limit that is no number", "rome", 10, Variant("soon"), false},
      {"the arctic's level", "arctica", 9000, Variant(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto profile = Profile({});
    std::map<std::string, Variant> limits;
    if (!c.limit.IsUnassigned()) limits["trophy_bonus_rome_limit"] = c.limit;
    limits["trophy_bonus_arctica_limit"] = Variant(1);  // the arctic has no bonus trophy
    EXPECT_EQ(UpdateBonusTrophies(*profile, c.level, c.total, Limits(limits)), c.granted);
    // The granted name uses the location alone, trophy_rome, while its limit is read from
    // trophy_bonus_rome_limit.
    EXPECT_EQ(Value(profile, "show_trophy"), c.granted ? "trophy_" + c.level + "," : "");
  }
}

}  // namespace
}  // namespace qm::testing
