#pragma once

// Named collections: items under case-insensitive names, in an order of their own, found by
// name, by position or by the 32-bit key of the name.
//
// Every collection is one ordered table of (key, item) entries plus an index from key to
// position, so lookups by name or key cost one CRC-32 and one hash probe. Keys are
// NameKey(name) (the CRC-32 of the ASCII-upper-cased name); the names themselves are not
// kept. A second entry with a present key is refused. Inserting or deleting in the middle
// renumbers the later entries.
//
// The five classes differ only in what an item is and who owns it:
//   TBaseCollection, TPointerCollection  void*                      not owned
//   TObjectCollection<T>                 std::unique_ptr<T>         freed on delete and clear
//   TInterfaceCollection                 std::shared_ptr<IInterface> one reference per entry
//   TStringCollection                    std::string                copied on add
//
// Lookups answer "nil" for a missing entry: nullptr, an empty shared_ptr, or an empty string.
// A Variant key is an index when it holds an integer, a name when it holds a string; any
// other kind finds nothing.
//
// Items are removed from the table before they are destroyed, so an item whose destructor
// touches the collection sees it without that entry. Clear (and destruction) removes the
// entries from the last to the first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/abstract_object.h"
#include "engine/core/variant.h"

namespace qm {

// Keys, their order and the automatic names; the typed layers keep the items in a vector
// parallel to the keys.
class TCollectionIndex {
 public:
  int GetCount() const { return static_cast<int>(keys_.size()); }
  // -1 when absent.
  int IndexOf(std::string_view name) const { return IndexOfHash(KeyOf(name)); }
  int IndexOfHash(std::uint32_t hash) const;
  bool Contains(std::string_view name) const { return IndexOf(name) >= 0; }
  // The key of the entry at `index` (0..GetCount()-1).
  std::uint32_t KeyAt(int index) const { return keys_[static_cast<std::size_t>(index)]; }

  // The next automatic name after the last key, which it then becomes: "" gives "!", a name
  // ending in "Z" gets "!" appended, otherwise its final character becomes the next code.
  std::string NextKey();
  // The highest explicit name (ASCII case ignored) or the latest automatic name so far.
  const std::string& LastKey() const { return last_key_; }

  static std::uint32_t KeyOf(std::string_view name);

 protected:
  TCollectionIndex() = default;

  bool IsIndex(int index) const { return index >= 0 && index < GetCount(); }
  // The position a Variant key denotes (integer: index, string: name); -1 for none.
  int PositionOf(const Variant& key) const;
  // The key an entry added by (auto_key, name) gets, after the last-key rules; nothing when
  // an entry with that key is present.
  std::optional<std::uint32_t> ClaimKey(bool auto_key, std::string_view name);
  // Raises std::out_of_range unless position is -1 (append) or within 0..GetCount().
  int InsertPosition(int position) const;
  void InsertKey(int position, std::uint32_t key);
  void EraseKey(int position);
  [[noreturn]] static void ThrowHashNotFound();

 private:
  std::vector<std::uint32_t> keys_;
  std::unordered_map<std::uint32_t, int> positions_;
  std::string last_key_;
};

// The table shared by the five collections. `Access::Get(const Item*)` turns a stored item
// (nullptr when there is none) into what lookups answer.
template <class Item, class Access>
class TKeyedCollection : public TCollectionIndex {
 public:
  using Result = decltype(Access::Get(static_cast<const Item*>(nullptr)));

  TKeyedCollection() = default;
  TKeyedCollection(const TKeyedCollection&) = default;
  TKeyedCollection(TKeyedCollection&&) = default;
  TKeyedCollection& operator=(const TKeyedCollection&) = default;
  TKeyedCollection& operator=(TKeyedCollection&&) = default;
  ~TKeyedCollection() { Clear(); }

  // Integer key: the index (nil outside 0..GetCount()-1); string key: the name.
  Result GetItem(const Variant& key) const { return Access::Get(Slot(PositionOf(key))); }
  Result GetItemAt(int index) const { return Access::Get(Slot(index)); }
  Result GetItemByName(std::string_view name) const { return Access::Get(Slot(IndexOf(name))); }
  Result GetItemByHash(std::uint32_t hash) const { return Access::Get(Slot(IndexOfHash(hash))); }

  // Integer key: deletes at that index (nothing outside 0..GetCount()-1); string key: deletes
  // the named entry, HashTableError("Hash not found.") when absent; other kinds do nothing.
  void Delete(const Variant& key);
  // HashTableError("Hash not found.") when no entry has that key.
  void DeleteByHash(std::uint32_t hash);
  void DeleteAt(int index);  // nothing outside 0..GetCount()-1

  // Takes the named entry out and adds it again under (auto_key, name) at new_position: an
  // index (-1 appends) or the index another name has before the move (an absent name
  // appends). With auto_key the entry gets the next automatic name. False, with the collection
  // unchanged, when the name is absent, the position is not an index or a name, the index is
  // out of range, or the new key is refused.
  bool MoveItem(std::string_view name, const Variant& new_position, bool auto_key);

  // Removes every entry, from the last to the first. The last key is kept.
  void Clear();

 protected:
  // Adds `item` under (auto_key, name) at `index` (-1 appends); moves from `item` only when
  // the entry is added. Raises std::out_of_range for an index outside -1..GetCount().
  bool Place(Item& item, bool auto_key, int index, std::string_view name);

 private:
  const Item* Slot(int index) const {
    return IsIndex(index) ? &items_[static_cast<std::size_t>(index)] : nullptr;
  }
  Item Extract(int index);
  std::vector<Item> items_;
};

namespace collection_access {
struct Pointer {
  static void* Get(void* const* slot) { return slot ? *slot : nullptr; }
};
template <class T>
struct Owned {
  static T* Get(const std::unique_ptr<T>* slot) { return slot ? slot->get() : nullptr; }
};
struct Shared {
  static std::shared_ptr<IInterface> Get(const std::shared_ptr<IInterface>* slot) {
    return slot ? *slot : nullptr;
  }
};
struct Text {
  // The reference stays valid until the collection changes.
  static const std::string& Get(const std::string* slot);
};
}  // namespace collection_access

// Untyped items that the collection does not own.
class TBaseCollection : public TKeyedCollection<void*, collection_access::Pointer> {
 public:
  // The item, or nullptr when an entry with the key exists (nothing is added then). With
  // auto_key the name is NextKey(); otherwise `name`, which becomes the last key when it
  // sorts after it (ASCII case ignored). Index -1 appends; another index inserts there.
  void* AddItem(void* item, bool auto_key, int index = -1, std::string_view name = {}) {
    return Place(item, auto_key, index, name) ? item : nullptr;
  }
};

// Untyped items, also numbers stored as pointers; not owned.
class TPointerCollection : public TBaseCollection {
 public:
  void* Add(void* item, bool auto_key, int index = -1, std::string_view name = {}) {
    return AddItem(item, auto_key, index, name);
  }
};

// Owned objects, freed when their entry is deleted or the collection cleared.
template <class T>
class TObjectCollection : public TKeyedCollection<std::unique_ptr<T>, collection_access::Owned<T>> {
  using Base = TKeyedCollection<std::unique_ptr<T>, collection_access::Owned<T>>;

 public:
  // The added object, or nullptr when the key exists; a refused object stays with the
  // caller (`item` is moved from only when the entry is added).
  T* Add(std::unique_ptr<T>&& item, bool auto_key, int index = -1, std::string_view name = {}) {
    T* raw = item.get();
    return this->Place(item, auto_key, index, name) ? raw : nullptr;
  }
};

// Interface references: the collection holds one reference per entry.
class TInterfaceCollection
    : public TKeyedCollection<std::shared_ptr<IInterface>, collection_access::Shared> {
 public:
  // True when the entry is added (the collection then holds a reference); a refused item
  // gains no reference.
  bool Add(std::shared_ptr<IInterface> item, bool auto_key, int index = -1,
           std::string_view name = {}) {
    return Place(item, auto_key, index, name);
  }

  // The entry as interface I; nil when absent or when the item does not support I.
  template <class I>
  std::shared_ptr<I> GetItemAs(const Variant& key) const {
    return std::dynamic_pointer_cast<I>(GetItem(key));
  }
  template <class I>
  std::shared_ptr<I> GetItemAtAs(int index) const {
    return std::dynamic_pointer_cast<I>(GetItemAt(index));
  }
  template <class I>
  std::shared_ptr<I> GetItemByNameAs(std::string_view name) const {
    return std::dynamic_pointer_cast<I>(GetItemByName(name));
  }
};

// String values, copied on add; lookups of a missing entry answer "".
class TStringCollection : public TKeyedCollection<std::string, collection_access::Text> {
 public:
  // True when the entry is added.
  bool Add(std::string value, bool auto_key, int index = -1, std::string_view name = {}) {
    return Place(value, auto_key, index, name);
  }
};

// ---- template definitions

template <class Item, class Access>
void TKeyedCollection<Item, Access>::Delete(const Variant& key) {
  if (key.kind() == Variant::Kind::String) {
    const int position = IndexOf(key.AsString());
    if (position < 0) ThrowHashNotFound();
    DeleteAt(position);
  } else if (key.kind() == Variant::Kind::Int) {
    DeleteAt(PositionOf(key));
  }
}

template <class Item, class Access>
void TKeyedCollection<Item, Access>::DeleteByHash(std::uint32_t hash) {
  const int position = IndexOfHash(hash);
  if (position < 0) ThrowHashNotFound();
  DeleteAt(position);
}

template <class Item, class Access>
void TKeyedCollection<Item, Access>::DeleteAt(int index) {
  if (!IsIndex(index)) return;
  Item doomed = Extract(index);
  (void)doomed;  // destroyed here, after the table no longer holds it
}

template <class Item, class Access>
bool TKeyedCollection<Item, Access>::MoveItem(std::string_view name, const Variant& new_position,
                                              bool auto_key) {
  const int from = IndexOf(name);
  if (from < 0) return false;
  int to;
  if (new_position.kind() == Variant::Kind::Int) {
    const std::int64_t value = new_position.AsInt();
    // After the entry is taken out, positions 0..GetCount()-1 remain (-1 appends).
    if (value < -1 || value > GetCount() - 1) return false;
    to = static_cast<int>(value);
  } else if (new_position.kind() == Variant::Kind::String) {
    to = IndexOf(new_position.AsString());
  } else {
    return false;
  }
  const std::uint32_t old_key = KeyAt(from);
  Item item = Extract(from);
  const auto key = ClaimKey(auto_key, name);
  const int at = key ? (to < 0 ? GetCount() : to) : from;
  InsertKey(at, key ? *key : old_key);
  items_.insert(items_.begin() + at, std::move(item));
  return key.has_value();
}

template <class Item, class Access>
void TKeyedCollection<Item, Access>::Clear() {
  while (!items_.empty()) DeleteAt(GetCount() - 1);
}

template <class Item, class Access>
bool TKeyedCollection<Item, Access>::Place(Item& item, bool auto_key, int index,
                                           std::string_view name) {
  const int position = InsertPosition(index);
  const auto key = ClaimKey(auto_key, name);
  if (!key) return false;
  InsertKey(position, *key);
  items_.insert(items_.begin() + position, std::move(item));
  return true;
}

template <class Item, class Access>
Item TKeyedCollection<Item, Access>::Extract(int index) {
  Item item = std::move(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
  EraseKey(index);
  return item;
}

}  // namespace qm
