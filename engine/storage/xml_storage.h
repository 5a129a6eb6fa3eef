#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/hier_storage.h"
#include "engine/storage/parse_xml_text.h"

namespace qm {

// The side of a storage that binds it to an element of a document.
class IXMLStorageSlave : public virtual IHierStorage {
 public:
  // Binds to `node` of `document` and opens the node's "_outstorage" as its slave.
  virtual void Attach(pugi::xml_node node, XmlDocumentPtr document) = 0;
  virtual void Clear() = 0;
  virtual pugi::xml_node GetNode() = 0;
};

// IHierStorage over an element of a pugixml document. Text crosses the interface as UTF-8,
// as the document holds it. A storage keeps its document alive; a storage whose element is
// removed through RemoveChild is detached, and other storages on that element must not be
// used afterwards. Every storage made for a node opens the node's out-storage, so the
// operations that make one (GetChild, AddChild, SelectChild, FindPath, the loaders) raise
// XmlParseError when that file is not XML.
class TXMLStorage : public IXMLStorageSlave,
                    public IHierStorageRoot,
                    public std::enable_shared_from_this<TXMLStorage> {
 public:
  // IXMLStorageSlave
  void Attach(pugi::xml_node node, XmlDocumentPtr document) override;
  void Clear() override;
  pugi::xml_node GetNode() override { return node_; }

  // IHierStorage
  std::string GetNodeName() override;
  int GetAttributeCount() override;
  std::string GetAttributeName(int index) override;
  std::string ReadAttribute(int index, std::string_view def) override;
  std::string ReadValue(std::string_view name, std::string_view def) override;
  void WriteAttribute(int index, std::string_view value) override;
  void WriteValue(std::string_view name, std::string_view value) override;
  void DeleteValue(std::string_view name) override;
  HierStoragePtr AddChild(std::string_view name) override;
  int GetChildCount(std::string_view name) override;
  HierStoragePtr GetChild(std::string_view name, int index) override;
  HierStoragePtr SelectChild(std::string_view expression) override;
  std::string ReadText() override;
  void WriteText(std::string_view value) override;
  std::optional<std::string> ReadChildText(std::string_view name) override;
  void WriteChildText(std::string_view name, std::string_view value) override;
  bool AppendStorage(const HierStoragePtr& source) override;
  void RemoveChild(const HierStoragePtr& child) override;
  std::string ReadXml() override;
  std::string ReadContent() override;
  void WriteContent(std::string_view value) override;
  std::optional<std::string> ReadChildContent(std::string_view name) override;
  void WriteChildContent(std::string_view name, std::string_view value) override;
  HierStoragePtr FindPath(std::string_view path, std::string_view group_tag) override;

  // IHierStorageRoot
  bool NewDocument(std::string_view root_name) override;
  bool LoadFromFile(const std::string& path) override;
  bool LoadFromText(std::string_view text) override;
  bool LoadObject(IPersistent& object) override;
  bool SaveToFile(const std::string& path) override;
  std::optional<std::string> GetXmlText() override;
  bool SaveObject(IPersistent& object) override;

 private:
  // A new storage attached to `node` of this storage's document; nil for a null node.
  HierStoragePtr MakeStorage(pugi::xml_node node) const;
  // The child nodes named `name` (all child nodes for an empty name), cached per name.
  const std::vector<pugi::xml_node>& ChildList(std::string_view name);
  void ChildrenChanged();
  pugi::xml_node FirstChildElement(std::string_view name) const;
  pugi::xml_node FirstOrNewChildElement(std::string_view name);
  void AttachRootOf(XmlDocumentPtr document);

  XmlDocumentPtr document_;
  pugi::xml_node node_;
  bool has_cached_list_ = false;
  std::string cached_list_name_;
  std::vector<pugi::xml_node> cached_list_;
  std::uint64_t cached_generation_ = 0;
  std::string descriptor_;
  HierStoragePtr slave_;
};

// An unattached storage.
std::shared_ptr<TXMLStorage> NewXMLStorage();
// A storage on the root element of the parsed text; raises XmlParseError on malformed XML.
HierStoragePtr LoadStorageFromText(std::string_view text);
// The same for a file read through the virtual file system; nil when it cannot be opened.
HierStoragePtr LoadStorageFromFile(const std::string& path);
// A new document with one root element (no XML declaration); nil on failure.
std::shared_ptr<IHierStorageRoot> CreateStorage(std::string_view root_name);

}  // namespace qm
