#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/hier_storage.h"

namespace qm {

// Typed reads and writes of a storage node's attributes, the forms every loader uses. All of
// them are locale-free and tolerate a nil storage: readers give the default, writers do
// nothing. Readers never raise for bad text; they give the default. A writer writes only
// when `condition` holds.
//
// The typed readers ask the node with an empty default, so an attribute that is missing or
// empty is answered by the node's out-storage, and one the node has is its own.

// The attribute as UTF-8 text; `def` when neither the node nor its out-storage has it.
std::string ReadStorageString(const HierStoragePtr& storage, std::string_view name,
                              std::string_view def);
void WriteStorageString(const HierStoragePtr& storage, std::string_view name,
                        std::string_view value, bool condition = true);

// ReadStorageString with the language texts' "%key%" expansion applied.
std::string ReadStorageText(const HierStoragePtr& storage, std::string_view name,
                            std::string_view def);

// "yes" and "no", in exactly that letter case.
bool ReadStorageBool(const HierStoragePtr& storage, std::string_view name, bool def);
void WriteStorageBool(const HierStoragePtr& storage, std::string_view name, bool value,
                      bool condition = true);

// Decimal, or hexadecimal after "$", within 32 bits.
int ReadStorageInt(const HierStoragePtr& storage, std::string_view name, int def);
void WriteStorageInt(const HierStoragePtr& storage, std::string_view name, int value,
                     bool condition = true);

// "." is the decimal mark; written with up to 15 significant digits.
double ReadStorageFloat(const HierStoragePtr& storage, std::string_view name, double def);
void WriteStorageFloat(const HierStoragePtr& storage, std::string_view name, double value,
                       bool condition = true);

// A 32-bit ARGB colour: read as decimal or "$" hexadecimal, written as "$AARRGGBB".
std::uint32_t ReadStorageColor(const HierStoragePtr& storage, std::string_view name,
                               std::uint32_t def);
void WriteStorageColor(const HierStoragePtr& storage, std::string_view name, std::uint32_t value,
                       bool condition = true);

// `choices` is a "/"-separated list with a leading "/" ("/normal/screen/overlay"); empty
// pieces do not count. The reader gives the index of the first choice equal to the value in
// exact letter case, `def` when the value is empty or matches none; the writer writes the
// index-th choice, nothing for an index outside the list.
int ReadStorageEnum(const HierStoragePtr& storage, std::string_view name, std::string_view choices,
                    int def);
void WriteStorageEnum(const HierStoragePtr& storage, std::string_view name,
                      std::string_view choices, int index, bool condition = true);

}  // namespace qm
