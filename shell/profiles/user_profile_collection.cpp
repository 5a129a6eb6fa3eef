/*
 * Keeps the list of players and the current one, and moves both between memory and an enciphered
 * file. Load passes the deciphered text to LoadFromXml, which reaches LoadData; there CreateItem
 * finds or adds a profile for each element, and the current player is chosen last. Save runs the
 * other way through file_, which refuses to write when a damaged file could not be moved aside.
 */
#include "shell/profiles/user_profile_collection.h"

#include "engine/objects/storage_values.h"

namespace qm {

namespace {
constexpr char kCurrentProfileName[] = "current_user_profile_name";
}  // namespace

void TUserProfileCollection::Initialize() {
  TPersistItemCollection::Initialize();
  SetTagNames(file_.RootName(), "userprofile");
}

void TUserProfileCollection::Delete(const Variant& key) {
  const std::string current_name = current_ ? current_->GetName() : std::string();
  const bool had_current = current_ != nullptr;
  TPersistItemCollection::Delete(key);
  // The key may be a position or a name, so it is not compared with the current profile. With Ann
  // and Bob listed and Bob current, deleting position 0 still finds Bob, while deleting position 1
  // finds nobody.
  current_ = had_current ? GetProfile(Variant(current_name)) : nullptr;
}

void TUserProfileCollection::Clear() {
  TPersistItemCollection::Clear();
  // The pointer shares ownership, so without this the removed profile would live on as the current
  // one.
  current_ = nullptr;
}

UserProfilePtr TUserProfileCollection::GetProfile(const Variant& key) const {
  return Items().GetItemAs<IUserProfile>(key);
}

void TUserProfileCollection::SetCurrentProfile(const std::string& name) {
  current_ = name.empty() ? nullptr : GetProfile(Variant(name));
}

UserProfilePtr TUserProfileCollection::AddProfile(const std::string& name) {
  if (UserProfilePtr present = GetProfile(Variant(name))) return present;
  auto profile = CreateObject<TUserProfile>();
  profile->SetName(name);
  Items().Add(profile, false, -1, name);
  return profile;
}

void TUserProfileCollection::Load(IEngine* engine) {
  if (!engine) return;
  const std::string path = engine->GetDataFolder() + file_.FileName();
  // A missing file is normal on a first run and must not be treated as damage.
  if (!engine->PathExists(path)) return;
  if (!LoadFromXml(engine->ReadTextFile(path, file_.Key()))) file_.SetAside(*engine);
}

bool TUserProfileCollection::Save(IEngine* engine) {
  if (!engine) return false;
  return file_.Save(*engine, [this](const HierStoragePtr& root) { SaveData(root); });
}

bool TUserProfileCollection::LoadFromXml(std::string_view text) {
  return LoadDocumentXml(text, file_.RootName(),
                         [this](const HierStoragePtr& root) { LoadData(root); });
}

std::optional<std::string> TUserProfileCollection::SaveToXml() {
  return DocumentXml(file_.RootName(), [this](const HierStoragePtr& root) { SaveData(root); });
}

std::shared_ptr<IInterface> TUserProfileCollection::CreateItem(const HierStoragePtr& item_storage) {
  // The profile is filed under its name before its own data is loaded. Two elements with the same
  // name therefore share one profile.
  return AddProfile(ReadStorageString(item_storage, "name", ""));
}

void TUserProfileCollection::AddLoadedItem(const std::shared_ptr<IInterface>&) {}

void TUserProfileCollection::LoadData(const HierStoragePtr& storage) {
  TPersistItemCollection::LoadData(storage);
  // This must follow the base class's loading, because the name is looked up among the profiles
  // already in the collection. A missing name leaves none current.
  SetCurrentProfile(ReadStorageString(storage, kCurrentProfileName, ""));
}

void TUserProfileCollection::SaveData(const HierStoragePtr& storage) {
  TPersistItemCollection::SaveData(storage);
  if (current_) WriteStorageString(storage, kCurrentProfileName, current_->GetName());
}

}  // namespace qm
