#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/persist_object.h"

namespace qm {

class IResourceOwner;

// A named, loadable resource (image, font, sound, music) of the engine's resource table.
class IResource : public virtual INamedObject {
 public:
  // The "file" attribute: a virtual-file-system path.
  virtual const std::string& GetFileName() const = 0;
  // The group the resource was loaded with.
  virtual const std::string& GetGroup() const = 0;
  virtual void SetGroup(std::string_view group) = 0;
  virtual void Load() = 0;
  virtual void Unload() = 0;
  virtual bool Exists() = 0;
};
using ResourcePtr = std::shared_ptr<IResource>;

// The engine's side of a resource: it hands the resource its owner and releases it.
class IResourceObject : public virtual IResource {
 public:
  // Keeps the owner and loads the data unless the resource loads on demand.
  virtual void SetOwner(IResourceOwner* owner) = 0;
  // Unloads and drops the owner.
  virtual void Release() = 0;
};
using ResourceObjectPtr = std::shared_ptr<IResourceObject>;

// The base of every resource kind. Attributes: "file" (always written) and "loadbydemand"
// ("yes": not loaded when the owner is set; written only when "yes"). The owner is the
// engine, which outlives every resource it holds; it is nil until SetOwner and after
// Release.
class TResource : public TPersistObject, public virtual IResourceObject {
 public:
  void Initialize() override;

  const std::string& GetFileName() const override { return file_name_; }
  const std::string& GetGroup() const override { return group_; }
  void SetGroup(std::string_view group) override { group_ = group; }
  // Loading from storage keeps its name beside the resource's own Load.
  using TPersistObject::Load;
  // The kinds acquire their data in Load and free them in Unload, calling these first.
  void Load() override { load_pending_ = false; }
  void Unload() override { load_pending_ = true; }
  bool Exists() override { return true; }
  void SetOwner(IResourceOwner* owner) override;
  void Release() override;

  void AssignTo(TNamedObject& dest) const override;

  bool IsLoadPending() const { return load_pending_; }
  IResourceOwner* GetOwner() const { return owner_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  // Keeps the owner without the loading rule of SetOwner (group resources load their members
  // themselves).
  void KeepOwner(IResourceOwner* owner) { owner_ = owner; }

 private:
  std::string group_;
  std::string file_name_;
  IResourceOwner* owner_ = nullptr;
  // The document's "loadbydemand"; the pending flag starts from it and follows Load and
  // Unload, while saving writes the document's setting back.
  bool load_by_demand_ = false;
  bool load_pending_ = false;
};

// The registered class of `type_name` as a resource, named `name` when that is not empty;
// nil when the type is unregistered or the object is not a resource.
ResourceObjectPtr CreateResource(std::string_view type_name, std::string_view name);

}  // namespace qm
