#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/abstract_object.h"

namespace qm {

class IHierStorage;
class IPersistent;
using HierStoragePtr = std::shared_ptr<IHierStorage>;

// A node of hierarchical storage: attributes (UTF-8 text values) and child nodes. A node may
// delegate to the storage file named by its "_outstorage" attribute (its slave), which answers
// every value and child that the node itself lacks.
class IHierStorage : public virtual IInterface {
 public:
  virtual std::string GetNodeName() = 0;
  virtual int GetAttributeCount() = 0;
  virtual std::string GetAttributeName(int index) = 0;
  // The index-th attribute; when it equals `def`, the slave's value of that attribute's name.
  virtual std::string ReadAttribute(int index, std::string_view def) = 0;
  // The attribute `name`; when absent or equal to `def`, the slave's answer (else `def`).
  virtual std::string ReadValue(std::string_view name, std::string_view def) = 0;
  virtual void WriteAttribute(int index, std::string_view value) = 0;
  virtual void WriteValue(std::string_view name, std::string_view value) = 0;
  virtual void DeleteValue(std::string_view name) = 0;
  virtual HierStoragePtr AddChild(std::string_view name) = 0;
  // Child elements named `name` (all child nodes for an empty name); the slave's count when 0.
  virtual int GetChildCount(std::string_view name) = 0;
  // The index-th child `name`; from the slave when the index is outside the node's own list.
  virtual HierStoragePtr GetChild(std::string_view name, int index) = 0;
  virtual HierStoragePtr SelectChild(std::string_view expression) = 0;
  virtual std::string ReadText() = 0;
  virtual void WriteText(std::string_view value) = 0;
  // Nothing (unassigned) when there is no child `name`.
  virtual std::optional<std::string> ReadChildText(std::string_view name) = 0;
  virtual void WriteChildText(std::string_view name, std::string_view value) = 0;
  virtual bool AppendStorage(const HierStoragePtr& source) = 0;
  virtual void RemoveChild(const HierStoragePtr& child) = 0;
  virtual std::string ReadXml() = 0;
  virtual std::string ReadContent() = 0;
  virtual void WriteContent(std::string_view value) = 0;
  virtual std::optional<std::string> ReadChildContent(std::string_view name) = 0;
  virtual void WriteChildContent(std::string_view name, std::string_view value) = 0;
  virtual HierStoragePtr FindPath(std::string_view path, std::string_view group_tag) = 0;
};

// A storage that owns a whole document.
class IHierStorageRoot : public virtual IInterface {
 public:
  virtual bool NewDocument(std::string_view root_name) = 0;
  virtual bool LoadFromFile(const std::string& path) = 0;
  virtual bool LoadFromText(std::string_view text) = 0;
  virtual bool LoadObject(IPersistent& object) = 0;
  virtual bool SaveToFile(const std::string& path) = 0;
  // The document's XML text (UTF-8); nothing on failure.
  virtual std::optional<std::string> GetXmlText() = 0;
  virtual bool SaveObject(IPersistent& object) = 0;
};

// Loads and saves an object from and to a storage node under its tag name. A nil storage is
// tolerated: nothing is read or written.
class IPersistent : public virtual IInterface {
 public:
  virtual void Load(const HierStoragePtr& storage) = 0;
  virtual void Save(const HierStoragePtr& storage) = 0;
  virtual std::string GetTagName() = 0;
};

class IPersistentItem : public virtual IPersistent {
 public:
  virtual bool SaveContents(const HierStoragePtr& storage) = 0;
  virtual bool GetStored() = 0;
  virtual void SetStored(bool stored) = 0;
  virtual void ClearContents() = 0;
};

}  // namespace qm
