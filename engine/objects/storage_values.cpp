/*
 * Turns the attribute text of a storage node into typed values and back. The typed readers fetch
 * the text with an empty default, parse it, and use the caller's default when that gives no value.
 * The writers format their value first and store it only when there is a storage and the condition
 * holds. The enum pair shares one walk over the choice list, so reading and writing number the
 * choices alike.
 */
#include "engine/objects/storage_values.h"

#include <cstdio>

#include "engine/core/variant.h"
#include "engine/text/language.h"
#include "engine/text/number_text.h"

namespace qm {
namespace {

// A nil storage gives empty text, so the typed readers need no nil check of their own.
std::string ReadOwnOrOutStorage(const HierStoragePtr& storage, std::string_view name) {
  return storage ? storage->ReadValue(name, "") : std::string();
}

void Write(const HierStoragePtr& storage, std::string_view name, std::string_view value,
           bool condition) {
  if (storage && condition) storage->WriteValue(name, value);
}

// Calls visit(index, choice) for each non-empty piece of `choices` until it answers true;
// gives the index it stopped at, or -1.
template <class Visit>
int FindChoice(std::string_view choices, Visit visit) {
  int index = 0;
  std::size_t start = 0;
  // The bound lets in start == size, which a trailing "/" or an empty list reaches; that piece is
  // empty, start becomes size + 1 and the loop ends. For "/a/b" the pieces are "", "a" and "b", so
  // "a" gets index 0 and "b" index 1.
  while (start <= choices.size()) {
    std::size_t end = choices.find('/', start);
    if (end == std::string_view::npos) end = choices.size();
    const std::string_view piece = choices.substr(start, end - start);
    if (!piece.empty()) {
      if (visit(index, piece)) return index;
      ++index;
    }
    start = end + 1;
  }
  return -1;
}

}  // namespace

std::string ReadStorageString(const HierStoragePtr& storage, std::string_view name,
                              std::string_view def) {
  return storage ? storage->ReadValue(name, def) : std::string(def);
}

void WriteStorageString(const HierStoragePtr& storage, std::string_view name,
                        std::string_view value, bool condition) {
  Write(storage, name, value, condition);
}

std::string ReadStorageText(const HierStoragePtr& storage, std::string_view name,
                            std::string_view def) {
  // The default passes through Translate too, so it may hold a "%key%" of its own.
  return Translate(ReadStorageString(storage, name, def));
}

bool ReadStorageBool(const HierStoragePtr& storage, std::string_view name, bool def) {
  const std::string text = ReadOwnOrOutStorage(storage, name);
  if (text == "yes") return true;
  if (text == "no") return false;
  return def;
}

void WriteStorageBool(const HierStoragePtr& storage, std::string_view name, bool value,
                      bool condition) {
  Write(storage, name, value ? "yes" : "no", condition);
}

int ReadStorageInt(const HierStoragePtr& storage, std::string_view name, int def) {
  return StrToInt32(ReadOwnOrOutStorage(storage, name)).value_or(def);
}

void WriteStorageInt(const HierStoragePtr& storage, std::string_view name, int value,
                     bool condition) {
  Write(storage, name, std::to_string(value), condition);
}

double ReadStorageFloat(const HierStoragePtr& storage, std::string_view name, double def) {
  return StrToFloatDot(ReadOwnOrOutStorage(storage, name), def);
}

void WriteStorageFloat(const HierStoragePtr& storage, std::string_view name, double value,
                       bool condition) {
  Write(storage, name, FormatFloat(value), condition);
}

std::uint32_t ReadStorageColor(const HierStoragePtr& storage, std::string_view name,
                               std::uint32_t def) {
  return TextToColor(ReadOwnOrOutStorage(storage, name), def);
}

void WriteStorageColor(const HierStoragePtr& storage, std::string_view name, std::uint32_t value,
                       bool condition) {
  // Exactly "$", eight digits and the terminating zero. The padding keeps the width fixed: 0xFF00
  // becomes "$0000FF00".
  char text[10];
  std::snprintf(text, sizeof text, "$%08X", value);
  Write(storage, name, text, condition);
}

int ReadStorageEnum(const HierStoragePtr& storage, std::string_view name, std::string_view choices,
                    int def) {
  const std::string value = ReadOwnOrOutStorage(storage, name);
  if (value.empty()) return def;
  // The walk stops at the first match, so with a repeated choice the lower index wins.
  const int index = FindChoice(choices, [&](int, std::string_view choice) { return choice == value; });
  return index < 0 ? def : index;
}

void WriteStorageEnum(const HierStoragePtr& storage, std::string_view name,
                      std::string_view choices, int index, bool condition) {
  // The visitor below writes through `storage` directly instead of through Write, so both checks
  // have to be made here.
  if (!storage || !condition) return;
  FindChoice(choices, [&](int at, std::string_view choice) {
    // A negative index, or one past the last choice, never equals `at`, so the walk ends with
    // nothing written. For "/normal/screen/overlay" and index 1, "normal" is passed over at 0 and
    // "screen" is written at 1.
    if (at != index) return false;
    storage->WriteValue(name, choice);
    return true;
  });
}

}  // namespace qm
