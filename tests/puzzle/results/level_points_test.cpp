/*
 * Checks the speed, hint and mistake awards against level statistics built from named parameters.
 * A case's parameters become statistics, the three decisions are made from them, and their results
 * are joined into one text for comparison.
 */
#include "puzzle/results/level_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzle/screen_test_support.h"

namespace qm::testing {
namespace {

// "speed hint mistake" outcomes as "yes+100 no+0 ..." and the labels.
std::string Outcomes(const TLevelStatistics& stats) {
  std::string text;
  for (const TAwardOutcome& award : {DecideSpeedAward(stats), DecideHintAward(stats), DecideMistakeAward(stats)}) {
    // The label is kept in brackets because it separates two zeros: an earned award with no bonus
    // reads "+0", a missed one "+ 0".
    text += (text.empty() ? "" : " ") + std::string(award.earned ? "yes" : "no") + std::to_string(award.bonus) + "[" +
            award.label + "]";
  }
  return text;
}

TEST(LevelPointsTest, EachAwardByItsRuleWithItsBonus) {
  struct Case {
    const char* what;
    ParamCollectionPtr params;
    std::string outcomes;
  };
  const auto bonuses = [](std::initializer_list<std::pair<const char*, Variant>> more) {
    // Numbers and numeric text are mixed on purpose, since both must be read as amounts.
    auto params = MakeParams({{"level_time_bonus", Variant(100)},
                              {"level_hint_bonus", Variant("50")},
                              {"level_mistake_bonus", Variant(25)}});
    for (const auto& [name, value] : more) params->SetParam(name, value);
    return params;
  };
  const Case cases[] = {
      {"finished at exactly the expert time, no hint, no mistake",
       bonuses({{"level_time_in_sec", Variant(60)}, {"level_cup_time", Variant(60)}, {"level_hints_used", Variant(0)},
                {"level_errors", Variant("0")}}),
       "yes100[+100] yes50[+50] yes25[+25]"},
      {"a second late, one hint, one mistake",
       bonuses({{"level_time_in_sec", Variant("61")}, {"level_cup_time", Variant("60")},
                {"level_hints_used", Variant(1)}, {"level_errors", Variant("1")}}),
       "no0[+ 0] no0[+ 0] no0[+ 0]"},
      {"values the statistics lack count 0: in time, no hint, no mistake, bonuses of 0",
       MakeParams({}), "yes0[+0] yes0[+0] yes0[+0]"},
      {"bonus texts that are no numbers add 0",
       MakeParams({{"level_time_bonus", Variant("lots")}, {"level_cup_time", Variant(10)}}),
       "yes0[+0] yes0[+0] yes0[+0]"},
  };
  // The speed award includes the limit: 60 seconds against 60 earns it, 61 does not. A missing
  // time counts as 0 and so is in time, and the bonus text "lots" adds 0 without costing the
  // award.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Outcomes(TLevelStatistics::FromParams(c.params)), c.outcomes);
  }
}

}  // namespace
}  // namespace qm::testing
