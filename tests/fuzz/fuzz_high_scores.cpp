// Loads any deciphered highscores.dat or records.dat text (both have the root "highscores")
// into the game's score tables and into level records of two tables, saves each, loads that
// save into fresh objects and saves again: the two saves must be the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/storage/storage_cache.h"
#include "shell/game_declarations.h"
#include "shell/records/level_records.h"
#include "shell/scores/high_scores.h"

namespace {

constexpr char kLevelRecordTables[] =
    "\\level_record_table={name=time}\\level_record_table={name=points}";

template <class T>
void CheckRoundTrip(std::string_view text, std::string_view definition) {
  const auto first = qm::CreateObject<T>(definition);
  first->LoadFromXml(text);
  const auto saved = first->SaveToXml();
  if (!saved) __builtin_trap();  // a document of our own always has a text
  const auto second = qm::CreateObject<T>(definition);
  if (!second->LoadFromXml(*saved)) __builtin_trap();  // what we save reads back whole
  const auto again = second->SaveToXml();
  if (!again || *again != *saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Saving a node that names a described file writes that file.
  if (text.find("_outstorage") != std::string_view::npos) return 0;
  CheckRoundTrip<qm::THighScores>(text, qm::HighScoreDefinition);
  CheckRoundTrip<qm::TLevelRecords>(text, kLevelRecordTables);
  qm::ClearStorageCache();
  return 0;
}
