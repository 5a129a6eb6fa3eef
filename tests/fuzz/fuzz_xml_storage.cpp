// Parses any text as a storage document and walks every node with the read operations, then
// checks that the document's saved text parses again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/storage/storage_cache.h"
#include "engine/storage/xml_storage.h"

namespace {

constexpr int kMaxDepth = 48;

void Walk(qm::IHierStorage& node, int depth, int& budget) {
  if (depth > kMaxDepth || --budget < 0) return;
  const std::string name = node.GetNodeName();
  for (int i = 0; i < node.GetAttributeCount(); ++i) {
    const std::string attribute = node.GetAttributeName(i);
    node.ReadAttribute(i, "");
    node.ReadValue(attribute, "x");
  }
  node.ReadText();
  node.ReadContent();
  node.ReadXml();
  node.ReadChildText(name);
  node.SelectChild("..");
  node.FindPath(name + "/" + name, name);
  const int count = node.GetChildCount("");
  for (int i = 0; i < count + 1; ++i) {
    const auto child = node.GetChild("", i);
    if (!child) continue;
    node.GetChildCount(child->GetNodeName());
    Walk(*child, depth + 1, budget);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto storage = qm::LoadStorageFromText(text);
    int budget = 4000;
    Walk(*storage, 0, budget);
    const auto root = std::dynamic_pointer_cast<qm::TXMLStorage>(storage);
    // A text without an element loads as an unattached storage, which no save can give back.
    const bool has_element = !storage->GetNodeName().empty();
    if (const auto saved = root->GetXmlText(); has_element && saved && !saved->empty()) {
      qm::TXMLStorage again;
      if (!again.LoadFromText(*saved)) __builtin_trap();  // what we save must read back
    }
  } catch (const std::exception&) {
    // malformed XML raises; the loaders catch it
  }
  qm::ClearStorageCache();
  return 0;
}
