#pragma once

// Small builders for the scripting tests: functions from XML text or from cell lists.

#include <gtest/gtest.h>

#include <string>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "scripting/scripting_classes.h"
#include "widgets/function_interfaces.h"

namespace qm::test {

inline HierStoragePtr StorageFromXml(std::string_view xml) {
  auto storage = std::make_shared<TXMLStorage>();
  EXPECT_TRUE(storage->LoadFromText(xml)) << xml;
  return storage;
}

// The function that the root element of `xml` describes.
template <class I = IFunction>
std::shared_ptr<I> LoadFunction(std::string_view xml) {
  RegisterScriptingClasses();
  auto function = std::dynamic_pointer_cast<I>(CreateObjectFromStorage(StorageFromXml(xml)));
  EXPECT_TRUE(function) << xml;
  return function;
}

// A function of a registered type with static cells: columns[c] holds the initial values
// of the cells (c, 0), (c, 1), ... The cell (c, r) is named "c<c>r<r>".
using Columns = std::vector<std::vector<float>>;

template <class I = IFunction>
std::shared_ptr<I> MakeFunction(std::string_view type, const Columns& columns) {
  RegisterScriptingClasses();
  auto function = std::dynamic_pointer_cast<I>(CreateRegisteredObject(type));
  EXPECT_TRUE(function) << type;
  if (!function) return nullptr;
  int col = 0;
  for (const std::vector<float>& column : columns) {
    for (int row = 0; row < static_cast<int>(column.size()); ++row) {
      const std::string name = "c" + std::to_string(col) + "r" + std::to_string(row);
      function->GetParamSpace()->AddParamDef(name, col, row, true, "", column[static_cast<std::size_t>(row)]);
    }
    ++col;
  }
  return function;
}

inline std::vector<float> Outputs(const IFunction& function) {
  std::vector<float> outputs;
  for (int i = 0; i < function.GetOutputCount(); ++i) outputs.push_back(function.GetOutput(i));
  return outputs;
}

}  // namespace qm::test
