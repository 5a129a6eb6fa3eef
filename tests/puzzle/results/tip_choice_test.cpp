/*
 * Checks how ChooseTipText finds a tip's text: a given name is looked up, and an empty name draws
 * a tip by weight. The random source is a function passed in by the test, which fixes the draw and
 * shows what was asked of it.
 */
#include "puzzle/results/tip_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"

namespace qm {
namespace {

// Loading from XML lets a weight be any text, even one that is no number.
QuillamoreTipDefCollectionPtr Tips(const std::string& xml) {
  auto tips = CreateObject<TQuillamoreTipDefCollection>();
  tips->Load(LoadStorageFromText("<tips>" + xml + "</tips>"));
  return tips;
}

std::string Tip(const std::string& name, const std::string& text, const std::string& probability) {
  return R"(<tip name=")" + name + R"("><properties><param name="text" value=")" + text +
         R"("/><param name="probability" value=")" + probability + R"("/></properties></tip>)";
}

TEST(TipChoiceTest, TheNamedTipOrOneDrawnByWeight) {
  // The weights 1, 0 and 3 sum to 4, and the "x" is left out. A draw of 0 falls to edges, and 1 to
  // 3 fall to cross.
  const auto tips = Tips(Tip("edges", "Start at the edges", "1") + Tip("rare", "Count twice", "0") +
                         Tip("cross", "Cross off the clues", "3") + Tip("broken", "Mind the hammer", "x"));
  struct Case {
    const char* what;
    std::string name;
    std::int64_t drawn;  // what the random source answers
    std::string text;
  };
  const Case cases[] = {
      {"the level's own tip, whatever its weight", "rare", 0, "Count twice"},
      {"a name the list lacks leaves the text empty", "missing", 0, ""},
      {"the first weight covers the first draw", "", 0, "Start at the edges"},
      {"a weight of 0 is never drawn, the next covers 1 to 3", "", 1, "Cross off the clues"},
      {"the last of the sum", "", 3, "Cross off the clues"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::int64_t> asked;
    const std::string text = ChooseTipText(tips, c.name, [&](std::int64_t count) {
      asked.push_back(count);
      return c.drawn;
    });
    EXPECT_EQ(text, c.text);
    // Only a draw asks the random source, over the sum of the weights that are numbers.
    EXPECT_EQ(asked, c.name.empty() ? std::vector<std::int64_t>{4} : std::vector<std::int64_t>{});
  }
}

TEST(TipChoiceTest, WeightsThatSumToNothingDrawNoTip) {
  bool asked = false;
  const auto draw = [&asked](std::int64_t) {
    asked = true;
    return std::int64_t{0};
  };
  // No weight here is positive, so there is no range to draw from and the random source must not
  // be called. A null list gives an empty text even when a tip is named.
  EXPECT_EQ(ChooseTipText(Tips(Tip("a", "A", "0") + Tip("b", "B", "-2") + Tip("c", "C", "")), "", draw), "");
  EXPECT_EQ(ChooseTipText(Tips(""), "", draw), "");
  EXPECT_EQ(ChooseTipText(nullptr, "a", draw), "");
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace qm
