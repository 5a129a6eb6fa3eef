/*
 * Builds and parses the XML documents of player files, turning exceptions into plain failure
 * results. Save has DocumentXml make the text, enciphers it and passes it to the engine. After a
 * damaged load the owner calls SetAside, whose failure blocks later saves through kept_in_place_.
 */
#include "shell/player_files/player_file.h"

#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"

namespace qm {

std::optional<std::string> DocumentXml(std::string_view root_name, const SaveDataStep& save_data) {
  try {
    const std::shared_ptr<IHierStorageRoot> document = CreateStorage(root_name);
    const auto root = std::dynamic_pointer_cast<IHierStorage>(document);
    if (!root) return std::nullopt;
    save_data(root);
    return document->GetXmlText();
  } catch (...) {
    return std::nullopt;
  }
}

bool LoadDocumentXml(std::string_view text, std::string_view root_name,
                     const std::function<void(const HierStoragePtr& root)>& load_data) {
  try {
    const HierStoragePtr root = LoadStorageFromText(text);
    const std::string name = root->GetNodeName();
    if (name.empty()) return false;  // no element at all
    // Loading comes before the root name is compared, so data under a wrong root is still taken in
    // although the result is false.
    load_data(root);
    return name == root_name;
  } catch (...) {
    return false;
  }
}

void TPlayerFile::SetAside(IEngine& engine) {
  if (!engine.MoveDataFileAside(file_name_)) kept_in_place_ = true;
}

bool TPlayerFile::Save(IEngine& engine, const SaveDataStep& save_data) const {
  if (kept_in_place_) return false;
  // The whole text is made before the file is touched, so a failure in save_data leaves the old
  // file alone.
  const std::optional<std::string> xml = DocumentXml(root_name_, save_data);
  if (!xml) return false;
  try {
    return engine.SaveDataFile(EncryptToHexText(*xml, key_), file_name_);
  } catch (...) {
    return false;
  }
}

}  // namespace qm
