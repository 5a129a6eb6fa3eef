/*
 * Gives the persistence tests small objects whose state is easy to compare. The sample object's
 * overrides run the base version first and then handle their own fields. Loading passes each
 * field's present value as the default, so a missing attribute leaves that field unchanged.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/objects/persist_collection.h"
#include "engine/objects/property_object.h"
#include "engine/objects/storage_values.h"

namespace qm::testing {

// A small persistent object with one field of each common kind.
class TSample : public TPropertyObject {
 public:
  int size = 10;
  std::string caption;
  std::uint32_t color = 0xFF000000;

  void Initialize() override {
    TPropertyObject::Initialize();
    SetTagName("sample");
  }
  void AssignTo(TNamedObject& dest) const override {
    TPropertyObject::AssignTo(dest);
    // For a destination of another type the cast gives null, and only the base part is copied.
    if (auto* sample = dynamic_cast<TSample*>(&dest)) {
      sample->size = size;
      sample->caption = caption;
      sample->color = color;
    }
  }

 protected:
  void LoadData(const HierStoragePtr& storage) override {
    TPropertyObject::LoadData(storage);
    size = ReadStorageInt(storage, "size", size);
    caption = ReadStorageString(storage, "caption", caption);
    color = ReadStorageColor(storage, "color", color);
  }
  void SaveData(const HierStoragePtr& storage) override {
    TPropertyObject::SaveData(storage);
    WriteStorageInt(storage, "size", size);
    // The last argument leaves an empty caption out, so loading into an object that already has a
    // caption keeps the old one.
    WriteStorageString(storage, "caption", caption, !caption.empty());
    WriteStorageColor(storage, "color", color);
  }
};

// The same, without a registered type string.
class TUnregisteredSample : public TSample {};

// Registered, but not persistent.
class TPlainNamed : public TNamedObject {};

// Keeps every loaded item under its name.
class TSampleCollection : public TTypedCreationPersistItemCollection {
 public:
  void Initialize() override {
    TTypedCreationPersistItemCollection::Initialize();
    SetTagNames("samples", "sample");
  }
  // The item must not be null, because its name is read here.
  void Add(const std::shared_ptr<INamedObject>& item) { Items().Add(item, false, -1, item->GetName()); }
  std::shared_ptr<IInterface> At(int index) const { return Items().GetItemAt(index); }

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override {
    // An item without the named interface has no name to file it under and is dropped silently.
    if (auto named = std::dynamic_pointer_cast<INamedObject>(item)) Add(named);
  }
};

// Registers the classes above once per process.
void RegisterSampleClasses();

}  // namespace qm::testing
