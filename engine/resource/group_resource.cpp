/*
 * Makes a list of resources act as one by passing loading, unloading, owner changes and release on
 * to each member. The members are created while the group's data is read, so that has to happen
 * before the owner is set if they are to receive it.
 */
#include "engine/resource/group_resource.h"

#include "engine/objects/persistent_io.h"

namespace qm {
namespace {

constexpr std::string_view kMembersTag = "resources";

template <class Action>
void ForEachMember(const TResourceCollection& members, Action action) {
  // Entries that do not offer IResourceObject are skipped. The local pointer keeps the member
  // alive while the action runs.
  for (int i = 0; i < members.GetCount(); ++i)
    if (auto member = std::dynamic_pointer_cast<IResourceObject>(members.GetResource(i)))
      action(*member);
}

}  // namespace

void TGroupResource::Initialize() {
  TResource::Initialize();
  members_ = CreateObject<TResourceCollection>();
}

void TGroupResource::Load() {
  TResource::Load();
  ForEachMember(*members_, [](IResourceObject& member) { member.Load(); });
}

void TGroupResource::Unload() {
  TResource::Unload();
  ForEachMember(*members_, [](IResourceObject& member) { member.Unload(); });
}

void TGroupResource::SetOwner(IResourceOwner* owner) {
  KeepOwner(owner);
  ForEachMember(*members_, [owner](IResourceObject& member) { member.SetOwner(owner); });
}

void TGroupResource::Release() {
  // The members must be released before the list is cleared, since afterwards the group can no
  // longer reach them.
  ForEachMember(*members_, [](IResourceObject& member) { member.Release(); });
  KeepOwner(nullptr);
  members_->Clear();
}

void TGroupResource::LoadData(const HierStoragePtr& storage) {
  TResource::LoadData(storage);
  // Only the first "resources" child is read; without one the member list stays as it is.
  if (!storage || storage->GetChildCount(kMembersTag) == 0) return;
  const HierStoragePtr list = storage->GetChild(kMembersTag, 0);
  if (!list) return;
  const int count = list->GetChildCount("");
  for (int i = 0; i < count; ++i)
    members_->AddResource(std::dynamic_pointer_cast<IResource>(CreateObjectFromStorage(list->GetChild("", i))));
}

void TGroupResource::SaveData(const HierStoragePtr& storage) {
  if (storage) {
    // The element is added even for an empty group. Members are written in list order, the order
    // in which LoadData walks them.
    const HierStoragePtr list = storage->AddChild(kMembersTag);
    for (int i = 0; i < members_->GetCount(); ++i)
      SavePersistentToChild(members_->GetResource(i), list, "");
  }
  TResource::SaveData(storage);
}

}  // namespace qm
