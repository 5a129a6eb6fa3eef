/*
 * Keeps a group's children in entries_ beside the hash table behind Items(), and runs the
 * per-frame passes over them. Insert and Extract change both tables together; other code reaches
 * the hash table through them. In a frame AdvanceAll must come first, since it resets changed_,
 * which RemoveDead and UpdateAll then raise. UpdateAll also clears the advanced flags that
 * AdvanceAll tests and records the paint rectangles that PaintBlocks merges into runs. Calls into
 * a child may change the list, so the passes go by index and check it again afterwards.
 */
#include "widgets/core/widget_collection.h"

#include <algorithm>
#include <optional>

#include "engine/core/errors.h"
#include "widgets/core/abstract_widget.h"
#include "widgets/core/visual_widget.h"

namespace qm {

// [SECTION] TSimpleWidgetCollection

void TSimpleWidgetCollection::Initialize() {
  TTypedCreationPersistItemCollection::Initialize();
  SetTagNames("widgets", "widget");
}

bool TSimpleWidgetCollection::Insert(const WidgetPtr& widget, std::string_view name, int position) {
  // The hash table decides first, so a taken name leaves entries_ as it was.
  if (!Items().Add(widget, false, -1, name)) return false;
  // A position outside 0..GetCount() appends: with 3 entries, -1 and 7 both end up last.
  const auto at = position < 0 || position > GetCount() ? entries_.end() : entries_.begin() + position;
  TEntry entry;
  entry.widget = widget;
  entry.key = TCollectionIndex::KeyOf(name);
  entry.base = dynamic_cast<TAbstractWidget*>(widget.get());
  entry.visual = dynamic_cast<TVisualWidget*>(widget.get());
  entries_.insert(at, std::move(entry));
  layout_changed_ = true;
  BumpWidgetTreeGeneration();
  return true;
}

// Index is not checked and must be in range. The widget and key are taken out before the erase
// destroys the entry, and the returned pointer lets the caller decide when the list's reference
// goes.
WidgetPtr TSimpleWidgetCollection::Extract(int index) {
  WidgetPtr widget = std::move(entries_[static_cast<std::size_t>(index)].widget);
  const std::uint32_t key = entries_[static_cast<std::size_t>(index)].key;
  entries_.erase(entries_.begin() + index);
  layout_changed_ = true;
  Items().DeleteByHash(key);
  BumpWidgetTreeGeneration();
  return widget;
}

// Compares the key stored by Insert, so a widget is found under the name it was added with. The
// scan follows list order, which the answered index refers to.
int TSimpleWidgetCollection::IndexOf(std::string_view name) const {
  const std::uint32_t key = TCollectionIndex::KeyOf(name);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

// An index out of range or a key of another kind is ignored, while an unknown name throws.
void TSimpleWidgetCollection::Delete(const Variant& key) {
  int index = -1;
  if (key.kind() == Variant::Kind::Int) {
    const std::int64_t value = key.AsInt();
    if (value < 0 || value >= GetCount()) return;
    index = static_cast<int>(value);
  } else if (key.kind() == Variant::Kind::String) {
    index = IndexOf(key.StringView());
    if (index < 0) throw HashTableError("Hash not found.");
  } else {
    return;
  }
  // The reference is dropped at the end of the scope, when both tables have already forgotten the
  // widget.
  const WidgetPtr doomed = Extract(index);
}

void TSimpleWidgetCollection::Clear() {
  while (!entries_.empty()) Delete(Variant(GetCount() - 1));
}

// Unlike Delete, an unknown name is no error here: every miss gives null.
WidgetPtr TSimpleWidgetCollection::GetWidget(const Variant& key) const {
  if (key.kind() == Variant::Kind::Int) {
    const std::int64_t value = key.AsInt();
    return value >= 0 && value < GetCount() ? entries_[static_cast<std::size_t>(value)].widget : nullptr;
  }
  if (key.kind() == Variant::Kind::String) return GetWidgetByName(key.StringView());
  return nullptr;
}

WidgetPtr TSimpleWidgetCollection::GetWidgetByIndex(int index) const {
  return index >= 0 && index < GetCount() ? entries_[static_cast<std::size_t>(index)].widget : nullptr;
}

WidgetPtr TSimpleWidgetCollection::GetWidgetByName(std::string_view name) const {
  const int index = IndexOf(name);
  return index >= 0 ? entries_[static_cast<std::size_t>(index)].widget : nullptr;
}

void TSimpleWidgetCollection::AddWidget(const WidgetPtr& widget) {
  if (widget) AddWidgetNamed(widget, widget->GetName());
}

void TSimpleWidgetCollection::AddWidgetNamed(const WidgetPtr& widget, std::string_view name) {
  if (widget) Insert(widget, name, -1);
}

void TSimpleWidgetCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // Goes through the virtual AddWidget, so a TWidgetCollection also adopts loaded children and
  // places them by z.
  if (const auto widget = std::dynamic_pointer_cast<IWidget>(item)) AddWidget(widget);
}

void TSimpleWidgetCollection::SaveData(const HierStoragePtr& storage) {
  for (const TEntry& entry : entries_) {
    const HierStoragePtr item_storage = storage->AddChild("widget");
    // The element has to exist before SaveItem can fill it, so it is taken out again when nothing
    // was saved.
    if (item_storage && !SaveItem(entry.widget, item_storage)) storage->RemoveChild(item_storage);
  }
}

// [SECTION] TWidgetCollection

namespace {

// Runs F with the child as the most derived of the core bases it has, so that the flags
// are read without a call and the passes are entered without a thunk.
template <class Entry, class F>
inline void WithChild(const Entry& entry, F&& f) {
  // F is instantiated for all three types, so it may use only what each of them offers.
  if (entry.visual != nullptr) f(*entry.visual);
  else if (entry.base != nullptr) f(*entry.base);
  else f(*entry.widget);
}

}  // namespace

// Marks a pass over the children; removed widgets are released when the outermost one ends.
class TWidgetCollection::TPass {
 public:
  explicit TPass(TWidgetCollection& collection) : collection_(collection) { ++collection_.pass_depth_; }
  ~TPass() {
    if (--collection_.pass_depth_ == 0 && !collection_.released_.empty()) {
      // Swapped into a local first: a widget's destructor may reenter this collection, which then
      // finds released_ empty and free to be filled by a new pass.
      std::vector<WidgetPtr> released;
      released.swap(collection_.released_);
    }
  }
  TPass(const TPass&) = delete;
  TPass& operator=(const TPass&) = delete;

 private:
  TWidgetCollection& collection_;
};

// Outside a pass the argument just goes out of scope and drops its reference.
void TWidgetCollection::Release(WidgetPtr widget) {
  if (pass_depth_ > 0 && widget) released_.push_back(std::move(widget));
}

void TWidgetCollection::Adopt(const WidgetPtr& widget) {
  // Makes a running AdvanceAll go round again, so the new child is reached in the same call.
  modified_ = true;
  const WidgetOwnerPtr owner = owner_.lock();
  const WidgetOwnerPtr current = widget->GetOwner();
  // The old owner is left before the new one is set. If owner_ has expired, the widget ends up
  // with no owner.
  if (current != owner) {
    if (current) widget->Detach();
    if (owner) widget->SetOwner(owner);
  }
  widget->UpdateFrame(false, true);
  changed_ = true;
}

void TWidgetCollection::AddWidget(const WidgetPtr& widget) {
  if (widget) AddWidgetNamed(widget, widget->GetName());
}

void TWidgetCollection::AddWidgetNamed(const WidgetPtr& widget, std::string_view name) {
  if (!widget) return;
  Adopt(widget);
  int position = -1;
  if (sorted_) {
    const int z = widget->GetZ();
    // Searches from the back for the last child whose z is not greater, so equal ones keep the
    // order they were added in. With z 1, 3, 3, 7 a new 3 goes to position 3; if all are greater
    // it goes to 0.
    position = 0;
    for (int i = GetCount() - 1; i >= 0; --i) {
      if (WidgetAt(i)->GetZ() <= z) {
        position = i + 1;
        break;
      }
    }
  }
  // The z generation starts at 1 and counts up, so 0 never matches and the next SortByZ sorts. An
  // insert by z keeps the order and needs no reset.
  if (Insert(widget, name, position) && !sorted_) sorted_generation_ = 0;
}

void TWidgetCollection::Delete(const Variant& key) {
  int index = -1;
  if (key.kind() == Variant::Kind::Int) {
    const std::int64_t value = key.AsInt();
    if (value < 0 || value >= GetCount()) return;
    index = static_cast<int>(value);
  } else if (key.kind() == Variant::Kind::String) {
    index = IndexOf(key.StringView());
    if (index < 0) throw HashTableError("Hash not found.");
  } else {
    return;
  }
  // Entries behind the removed one move down, so a running AdvanceAll could step over one; this
  // makes it go round again.
  modified_ = true;
  // A copy, so the widget outlives the calls below even if they take it out of the list.
  WidgetPtr widget = entries_[static_cast<std::size_t>(index)].widget;
  if (widget->GetOwner()) {
    // Runs before Detach, while the widget still has its owner.
    widget->UpdateFrame(true, false);
    changed_ = true;
    widget->Detach();
  }
  // Telling the widget may have changed the list: it is looked up again.
  for (int i = 0; i < GetCount(); ++i) {
    if (entries_[static_cast<std::size_t>(i)].widget == widget) {
      Release(Extract(i));
      break;
    }
  }
}

void TWidgetCollection::Clear() {
  while (!entries_.empty()) Delete(Variant(GetCount() - 1));
}

int TWidgetCollection::ZOf(const TEntry& entry) {
  return entry.base != nullptr ? entry.base->GetZ() : entry.widget->GetZ();
}

// Needs at least one entry; SortByZ calls it with two or more. It sweeps until nothing moves,
// which is cheap for a nearly sorted list, and swaps only on a strictly smaller z, so equal ones
// keep their order. With z 5, 2, 4 the first sweep gives 2, 5, 4 and then 2, 4, 5; the second
// finds nothing to do.
void TWidgetCollection::Resort() {
  const int count = GetCount();
  bool moved = true;
  while (moved) {
    moved = false;
    int previous_z = ZOf(entries_[0]);
    for (int i = 1; i < count; ++i) {
      const int z = ZOf(entries_[static_cast<std::size_t>(i)]);
      if (z < previous_z) {
        std::swap(entries_[static_cast<std::size_t>(i - 1)], entries_[static_cast<std::size_t>(i)]);
        layout_changed_ = true;
        moved = true;
      } else {
        // After a swap previous_z stays, because the larger z now sits at i.
        previous_z = z;
      }
    }
  }
  sorted_generation_ = WidgetZGeneration();
}

void TWidgetCollection::AdvanceAll(int elapsed_ms) {
  TPass pass(*this);
  changed_ = false;
  modified_ = true;
  while (modified_) {
    // Cleared before the sweep so that a child added or deleted during it asks for another. If
    // entry 2 is deleted at i = 2, entry 3 moves into its place and is stepped over; the next
    // sweep reaches it, while children already flagged as advanced are skipped.
    modified_ = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      WithChild(entries_[i], [elapsed_ms](auto& child) {
        if (!child.IsAdvanced() && !child.IsPaused() && !child.IsDead()) child.AdvanceTimeScaled(elapsed_ms);
      });
    }
  }
}

void TWidgetCollection::RemoveDead() {
  const auto dead = [](const TEntry& entry) {
    return entry.base != nullptr ? entry.base->IsDead() : entry.widget->IsDead();
  };
  // With nobody dead the list is only read and no pass is opened.
  if (std::none_of(entries_.begin(), entries_.end(), dead)) return;
  TPass pass(*this);
  // Going backwards, a removal shifts only entries already checked. The calls below may shorten
  // the list further, hence the range check.
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (i >= GetCount()) continue;
    bool dead = false;
    WithChild(entries_[static_cast<std::size_t>(i)], [&dead](auto& child) { dead = child.IsDead(); });
    if (!dead) continue;
    const WidgetPtr child = entries_[static_cast<std::size_t>(i)].widget;
    child->UpdateFrame(true, false);
    child->Detach();
    // Entries removed during the calls move the child to a lower place, so the search runs down
    // from i.
    for (int j = std::min(i, GetCount() - 1); j >= 0; --j) {
      if (entries_[static_cast<std::size_t>(j)].widget == child) {
        Release(Extract(j));
        break;
      }
    }
    changed_ = true;
  }
}

void TWidgetCollection::SetPropertyAll(std::string_view name, const Variant& value) {
  TPass pass(*this);
  for (int i = 0; i < GetCount(); ++i) WidgetAt(i)->SetProperty(name, value);
}

void TWidgetCollection::UpdateAll(bool force_old, bool force_new) {
  TPass pass(*this);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    bool visited = false;
    WithChild(entries_[i], [this, force_old, force_new, &visited](auto& child) {
      child.SetAdvanced(false);
      // A child that has just been hidden still gets its UpdateFrame through WasVisible.
      if (child.IsVisible() || child.WasVisible()) {
        child.UpdateFrame(force_old, force_new);
        if (child.IsRectInvalidated()) changed_ = true;
        visited = true;
      }
    });
    // UpdateFrame may have changed the list, so the entry is fetched only now and not held across
    // the call.
    if (!visited || i >= entries_.size()) continue;
    TEntry& entry = entries_[i];
    const std::optional<TRect> paint = entry.visual ? entry.visual->GetPaintRect() : std::nullopt;
    // Skips when both are unknown, or both known and equal, so a child that stays put does not
    // make its run stale.
    if (paint.has_value() == entry.paint_known && (!paint || *paint == entry.paint)) continue;
    entry.paint_known = paint.has_value();
    if (paint) entry.paint = *paint;
    MarkPaintStale(i);
  }
}

const std::vector<TWidgetCollection::TPaintBlock>& TWidgetCollection::PaintBlocks() {
  if (layout_changed_) {
    layout_changed_ = false;
    // Rounds up: 70 entries give (70 + 31) / 32 = 3 runs, the last with 6. Each new run starts
    // stale, so all are merged again below.
    blocks_.assign((entries_.size() + kPaintBlockSize - 1) / kPaintBlockSize, TPaintBlock{});
  }
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    TPaintBlock& block = blocks_[b];
    if (!block.stale) continue;
    block = TPaintBlock{};
    block.stale = false;
    const std::size_t end = std::min(entries_.size(), (b + 1) * kPaintBlockSize);
    for (std::size_t i = b * kPaintBlockSize; i < end; ++i) {
      const TEntry& entry = entries_[i];
      if (!entry.paint_known) {
        block.known = false;
        continue;
      }
      // An empty rectangle counts as known but adds nothing; a run of only such entries ends with
      // any false.
      if (IsRectEmpty(entry.paint)) continue;
      if (block.any) UnionRects(block.paint, entry.paint, block.paint);
      else block.paint = entry.paint;
      block.any = true;
    }
  }
  return blocks_;
}

void TWidgetCollection::ClearAdvanced() {
  TPass pass(*this);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    WithChild(entries_[i], [](auto& child) { child.SetAdvanced(false); });
    if (i >= entries_.size()) break;
    const TEntry& entry = entries_[i];
    // The same visibility test that UpdateAll uses before it enters a child.
    if (entry.base != nullptr && (entry.base->IsVisible() || entry.base->WasVisible())) entry.base->ClearAdvancedBelow();
  }
}

void TWidgetCollection::SetOwner(const WidgetOwnerPtr& owner) {
  TPass pass(*this);
  // Stored before the loop, so a child added while it runs is adopted by the new owner.
  owner_ = owner;
  for (int i = 0; i < GetCount(); ++i) WidgetAt(i)->SetOwner(owner);
}

void TWidgetCollection::DetachAll() {
  TPass pass(*this);
  // Dropped first, so Adopt gives no owner to a child added meanwhile. The children stay in the
  // list, only without an owner.
  owner_.reset();
  for (int i = 0; i < GetCount(); ++i) WidgetAt(i)->Detach();
}

}  // namespace qm
