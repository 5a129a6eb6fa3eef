/*
 * Checks that copying params between level definitions updates matching names in place, appends
 * the rest and leaves the source alone.
 */
#include "shell/levels/level_def.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/param_collection.h"

namespace qm {
namespace {

// Returns pairs in collection order, so a comparison also covers the position and spelling of
// names.
std::vector<std::pair<std::string, std::string>> ParamsOf(const IParamsPropertyObject& object) {
  std::vector<std::pair<std::string, std::string>> out;
  const ParamCollectionPtr params = object.GetProperties();
  for (int i = 0; i < params->GetCount(); ++i) {
    const ParamPtr param = params->GetParam(i);
    out.emplace_back(param->GetName(), param->GetValue().AsString());
  }
  return out;
}

TEST(LevelDefTest, CopyParamsOverwritesPresentNamesAndAppendsMissingOnes) {
  auto level = CreateObject<TLevelDef>();
  level->SetProperty("level_points", "100");
  level->SetProperty("own", "kept");

  auto source = CreateObject<TLevelDef>();
  source->SetProperty("tip", "look at the corners");
  source->SetProperty("LEVEL_POINTS", "250");
  // LEVEL_POINTS matches level_points in spite of letter case: the value becomes 250, the first
  // place and spelling stay, and tip goes to the end.
  level->CopyParams(source);

  using Params = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ParamsOf(*level), (Params{{"level_points", "250"}, {"own", "kept"},
                                      {"tip", "look at the corners"}}));
  EXPECT_EQ(ParamsOf(*source).size(), 2u);  // the source is left alone

  // Neither a null source nor the object itself as source may change the count.
  level->CopyParams(nullptr);
  level->CopyParams(level);
  EXPECT_EQ(ParamsOf(*level).size(), 3u);
}

}  // namespace
}  // namespace qm
