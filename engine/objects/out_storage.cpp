/*
 * Runs an object's save callback either straight on its node or on a scratch document. The scratch
 * result then goes to the described storage or, for a template, is cut down to the attributes that
 * differ. The marks are written to the original node last, so this object's own marks take no part
 * in the comparison.
 */
#include "engine/objects/out_storage.h"

#include <memory>

#include "engine/objects/storage_values.h"
#include "engine/storage/described_storage.h"
#include "engine/storage/xml_storage.h"

namespace qm {

void SaveThroughOutStorage(const HierStoragePtr& storage, const std::string& descriptor,
                           bool is_template,
                           const std::function<void(const HierStoragePtr&)>& save_data) {
  if (!storage) return;
  if (descriptor.empty()) {
    save_data(storage);
  } else {
    const auto target = std::dynamic_pointer_cast<IHierStorage>(CreateStorage(storage->GetNodeName()));
    if (target) {
      save_data(target);
      if (is_template) {
        SaveTemplateDifferences(descriptor, target, storage);
      } else {
        SaveDescribedStorage(target, descriptor);
      }
    }
  }
  if (is_template) WriteStorageBool(storage, "template", true);
  WriteStorageString(storage, "_outstorage", descriptor, !descriptor.empty());
}

void SaveTemplateDifferences(std::string_view descriptor, const HierStoragePtr& data,
                             const HierStoragePtr& node) {
  if (!data || !node) return;
  const HierStoragePtr described = OpenDescribedStorage(descriptor);
  const int count = data->GetAttributeCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = data->GetAttributeName(i);
    const std::string value = data->ReadAttribute(i, "");
    const std::string template_value = described ? described->ReadValue(name, "") : std::string();
    // If the data has width 12 and height 5 and the described storage has width 10 and height 5,
    // just width is written. Without a described storage every non-empty attribute is.
    if (value != template_value) node->WriteValue(name, value);
  }
}

}  // namespace qm
