/*
 * Keeps the key side of a collection: the hashes in order, and a map from each hash to its
 * position. An addition checks the position, claims a key, then inserts it, so a bad index throws
 * before the last key moves. The typed layer must insert or erase its item at the same position,
 * or lookups answer with the wrong item.
 */
#include "engine/core/collections.h"

#include <stdexcept>

#include "engine/core/crc32.h"
#include "engine/core/errors.h"

namespace qm {
namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Ordinal comparison of the upper-cased texts; a prefix sorts first.
int CompareTextAscii(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes above 127 sort after ASCII even where char is signed.
    const auto ca = static_cast<unsigned char>(UpperAscii(a[i]));
    const auto cb = static_cast<unsigned char>(UpperAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

std::uint32_t TCollectionIndex::KeyOf(std::string_view name) { return NameKey(name); }

int TCollectionIndex::IndexOfHash(std::uint32_t hash) const {
  const auto it = positions_.find(hash);
  return it == positions_.end() ? -1 : it->second;
}

std::string TCollectionIndex::NextKey() {
  if (last_key_.empty()) {
    last_key_ = "!";
  } else if (last_key_.back() == 'Z') {
    last_key_ += '!';
  } else {
    last_key_.back() = static_cast<char>(static_cast<unsigned char>(last_key_.back()) + 1);
  }
  return last_key_;
}

int TCollectionIndex::PositionOf(const Variant& key) const {
  switch (key.kind()) {
    case Variant::Kind::Int: {
      const std::int64_t index = key.AsInt();
      // The range test is made on the 64-bit value, so a huge index cannot wrap into a valid
      // position in the cast.
      return (index >= 0 && index < GetCount()) ? static_cast<int>(index) : -1;
    }
    case Variant::Kind::String:
      return IndexOf(key.AsString());
    default:
      return -1;
  }
}

std::optional<std::uint32_t> TCollectionIndex::ClaimKey(bool auto_key, std::string_view name) {
  std::uint32_t key;
  if (auto_key) {
    key = NameKey(NextKey());
  } else {
    if (CompareTextAscii(last_key_, name) < 0) last_key_ = name;
    key = NameKey(name);
  }
  // The last key may have moved already: after a refused automatic name, the next call tries the
  // one that follows it.
  if (positions_.count(key) != 0) return std::nullopt;
  return key;
}

int TCollectionIndex::InsertPosition(int position) const {
  if (position == -1) return GetCount();
  if (position < 0 || position > GetCount()) throw std::out_of_range("List index out of bounds.");
  return position;
}

void TCollectionIndex::InsertKey(int position, std::uint32_t key) {
  keys_.insert(keys_.begin() + position, key);
  // Starts at the new key itself, which adds it to the map: inserting N at 1 into A, B writes N as
  // 1 and B as 2.
  for (std::size_t i = static_cast<std::size_t>(position); i < keys_.size(); ++i) {
    positions_[keys_[i]] = static_cast<int>(i);
  }
}

void TCollectionIndex::EraseKey(int position) {
  // Must precede the vector erase, after which this position holds the next key or none.
  positions_.erase(keys_[static_cast<std::size_t>(position)]);
  keys_.erase(keys_.begin() + position);
  for (std::size_t i = static_cast<std::size_t>(position); i < keys_.size(); ++i) {
    positions_[keys_[i]] = static_cast<int>(i);
  }
}

void TCollectionIndex::ThrowHashNotFound() { throw HashTableError(kHashNotFound); }

const std::string& collection_access::Text::Get(const std::string* slot) {
  // Static, because the returned reference must outlive the call.
  static const std::string empty;
  return slot ? *slot : empty;
}

}  // namespace qm
