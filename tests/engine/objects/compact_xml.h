#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/storage/hier_storage.h"

namespace qm::testing {

// A document's XML text without declaration and indentation, so tests compare structure
// and attribute order rather than layout.
inline std::string CompactXml(std::string_view xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return "(not XML)";
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

inline std::string CompactXml(const HierStoragePtr& storage) {
  const auto root = std::dynamic_pointer_cast<IHierStorageRoot>(storage);
  const auto text = root ? root->GetXmlText() : std::nullopt;
  return text ? CompactXml(*text) : std::string("(no document)");
}

}  // namespace qm::testing
