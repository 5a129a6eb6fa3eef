#pragma once

#include <string>
#include <string_view>

#include "engine/storage/xml_storage.h"

namespace qm::resource_test {

// A resource-definition document holding `entries` (the "resource" elements) in its
// "content".
inline HierStoragePtr DefinitionDocument(std::string_view entries) {
  return LoadStorageFromText("<resources><content>" + std::string(entries) +
                             "</content></resources>");
}

}  // namespace qm::resource_test
