#pragma once

// The resource-definition files a game loads: each entry names the resource group its
// resources join, the file, and whether it is loaded at start or under the splash screen.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"

namespace qm {

enum class TResourceLoadMode : int {
  Synch = 0,   // loaded when the game starts
  Asynch = 1,  // loaded under the splash screen
};

class IResourceFile : public virtual INamedObject {
 public:
  virtual const std::string& GetFileName() const = 0;
  virtual void SetFileName(std::string_view file_name) = 0;
  virtual TResourceLoadMode GetLoadMode() const = 0;
  virtual void SetLoadMode(TResourceLoadMode mode) = 0;
};
using ResourceFilePtr = std::shared_ptr<IResourceFile>;

// Element "resourcefile":
//   name      string  ""        the resource group the file's resources join
//   filename  string  ""        the resource-definition file; always written
//   loadmode  enum    "asynch"  "synch" or "asynch" in exactly that case; anything else,
//                               empty included, reads as "asynch"; always written
class TResourceFile : public TPersistObject, public virtual IResourceFile {
 public:
  void Initialize() override;

  const std::string& GetFileName() const override { return file_name_; }
  void SetFileName(std::string_view file_name) override { file_name_.assign(file_name); }
  TResourceLoadMode GetLoadMode() const override { return load_mode_; }
  void SetLoadMode(TResourceLoadMode mode) override { load_mode_ = mode; }

  void AssignTo(TNamedObject& dest) const override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string file_name_;
  TResourceLoadMode load_mode_ = TResourceLoadMode::Asynch;
};

class IResourceFileCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual ResourceFilePtr GetResourceFile(const Variant& key) const = 0;
  // Filed under the entry's name; a second entry of a present name is not added.
  virtual void AddResourceFile(const ResourceFilePtr& file) = 0;
};

// Element "resourcefiles" with one "resourcefile" child per entry, in file order.
class TResourceFileCollection : public TStaticCreationPersistItemCollection,
                                public virtual IResourceFileCollection {
 public:
  void Initialize() override;

  ResourceFilePtr GetResourceFile(const Variant& key) const override;
  void AddResourceFile(const ResourceFilePtr& file) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
