// Loads any deciphered users.dat text into the players' profiles, saves them, loads that save
// into a fresh collection and saves again: the two saves must be the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/storage/storage_cache.h"
#include "shell/profiles/user_profile_collection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Saving a node that names a described file writes that file.
  if (text.find("_outstorage") != std::string_view::npos) return 0;
  const auto first = qm::CreateObject<qm::TUserProfileCollection>();
  first->LoadFromXml(text);
  const auto saved = first->SaveToXml();
  if (!saved) __builtin_trap();  // a document of our own always has a text
  const auto second = qm::CreateObject<qm::TUserProfileCollection>();
  if (!second->LoadFromXml(*saved)) __builtin_trap();  // what we save reads back whole
  const auto again = second->SaveToXml();
  if (!again || *again != *saved) __builtin_trap();
  qm::ClearStorageCache();
  return 0;
}
