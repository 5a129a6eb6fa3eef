#pragma once

// Every player known on this computer and which of them is playing, kept in users.dat.
//
// users.dat, root "userprofiles":
//   current_user_profile_name  text  the current player (only when one is current)
//   userprofile                one per player, in collection order (see user_profile.h)
// Names compare with ASCII letter case ignored: "Ann" and "ANN" are one player.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/objects/persist_collection.h"
#include "engine/runtime/engine_interfaces.h"
#include "shell/game_declarations.h"
#include "shell/player_files/player_file.h"
#include "shell/profiles/user_profile.h"

namespace qm {

class IUserProfileCollection : public virtual ICollection {
 public:
  // An integer key is a position, a string key a name; nil when there is none.
  virtual UserProfilePtr GetProfile(const Variant& key) const = 0;
  virtual UserProfilePtr GetCurrentProfile() const = 0;
  // The named profile becomes current; a name that matches none, and "", leave none current.
  virtual void SetCurrentProfile(const std::string& name) = 0;
  // The profile of that name, unchanged, when there is one; otherwise a new one, appended.
  // The current profile stays.
  virtual UserProfilePtr AddProfile(const std::string& name) = 0;
  // Reads users.dat of the data folder; a missing file changes nothing. A damaged one is
  // moved aside first (see player_file.h), then what it holds is read as far as it goes.
  virtual void Load(IEngine* engine) = 0;
  // True when users.dat was written; a failed save keeps the previous file.
  virtual bool Save(IEngine* engine) = 0;
};
using UserProfileCollectionPtr = std::shared_ptr<IUserProfileCollection>;

class TUserProfileCollection : public TPersistItemCollection, public virtual IUserProfileCollection {
 public:
  void Initialize() override;

  // Removes the profile; the current profile is looked up again by its name, so removing the
  // current one leaves none current.
  void Delete(const Variant& key) override;
  void Clear() override;

  // The storage forms stay beside the file forms.
  using TPersistItemCollection::Load;
  using TPersistItemCollection::Save;

  UserProfilePtr GetProfile(const Variant& key) const override;
  UserProfilePtr GetCurrentProfile() const override { return current_; }
  void SetCurrentProfile(const std::string& name) override;
  UserProfilePtr AddProfile(const std::string& name) override;
  void Load(IEngine* engine) override;
  bool Save(IEngine* engine) override;

  // The deciphered text of users.dat, read as Load reads it; false when it is damaged.
  bool LoadFromXml(std::string_view text);
  // The XML text Save writes before enciphering; nothing when it cannot be made.
  std::optional<std::string> SaveToXml();

 protected:
  // AddProfile of the element's "name": a profile met before is loaded again.
  std::shared_ptr<IInterface> CreateItem(const HierStoragePtr& item_storage) override;
  // Nothing: CreateItem has added the profile.
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  UserProfilePtr current_;
  TPlayerFile file_{UsersFileName, UserProfilesKey, "userprofiles"};
};

}  // namespace qm
