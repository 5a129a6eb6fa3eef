#pragma once

// The child lists of groups: TSimpleWidgetCollection (widgets by position and by name, loaded
// from "widgets" > "widget" elements created by their "type") and TWidgetCollection (the
// z order and the per-frame passes).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/objects/persist_collection.h"
#include "widgets/core/widget_generations.h"
#include "widgets/widget_collection.h"

namespace qm {

class TAbstractWidget;
class TVisualWidget;

// Names are unique ignoring letter case; a widget whose name is taken is not added.
class TSimpleWidgetCollection : public TTypedCreationPersistItemCollection,
                                public virtual ISimpleWidgetCollection {
 public:
  void Initialize() override;

  int GetCount() const override { return static_cast<int>(entries_.size()); }
  void Delete(const Variant& key) override;
  int IndexOf(std::string_view name) const override;
  void Clear() override;

  WidgetPtr GetWidget(const Variant& key) const override;
  WidgetPtr GetWidgetByIndex(int index) const override;
  WidgetPtr GetWidgetByName(std::string_view name) const override;
  void AddWidget(const WidgetPtr& widget) override;
  void AddWidgetNamed(const WidgetPtr& widget, std::string_view name) override;

  // The child at Index without a reference count; Index must be in range.
  IWidget* WidgetAt(int index) const { return entries_[static_cast<std::size_t>(index)].widget.get(); }

 protected:
  struct TEntry {
    WidgetPtr widget;
    std::uint32_t key = 0;
    // The same object as the widget base and as a visual widget (nil for others), found once
    // when it is added: the passes call through them without a cast or an adjusting thunk.
    TAbstractWidget* base = nullptr;
    TVisualWidget* visual = nullptr;
    // Where the child painted as of its last dirty pass (screen coordinates), copied here by
    // that pass so that drawing can pass over it without touching the child.
    TRect paint;
    bool paint_known = false;
  };
  // Appends under Name, or inserts at Position; false when the name is taken.
  bool Insert(const WidgetPtr& widget, std::string_view name, int position);
  // Takes the entry out of both tables and answers its widget.
  WidgetPtr Extract(int index);
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
  void SaveData(const HierStoragePtr& storage) override;

  std::vector<TEntry> entries_;
  // Set whenever entries are added, removed or reordered.
  bool layout_changed_ = true;
};

// Every pass tolerates children that add or delete children while they run: a deleted
// widget is kept alive until the outermost pass of its collection has returned.
class TWidgetCollection final : public TSimpleWidgetCollection, public virtual IWidgetCollection {
 public:
  void Delete(const Variant& key) override;
  void Clear() override;
  void AddWidget(const WidgetPtr& widget) override;
  void AddWidgetNamed(const WidgetPtr& widget, std::string_view name) override;

  bool IsSorted() const override { return sorted_; }
  void SetSorted(bool value) override { sorted_ = value; }
  void SortByZ() override {
    if (entries_.size() >= 2 && sorted_generation_ != WidgetZGeneration()) Resort();
  }
  void AdvanceAll(int elapsed_ms) override;
  void RemoveDead() override;
  void SetPropertyAll(std::string_view name, const Variant& value) override;
  void UpdateAll(bool force_old, bool force_new) override;
  // What UpdateAll does to the advanced flags, alone.
  void ClearAdvanced();
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void DetachAll() override;
  bool IsChanged() const override { return changed_; }

  // The entries in list order, for the owner's drawing.
  const std::vector<TEntry>& Entries() const { return entries_; }

  // What a run of kPaintBlockSize consecutive entries paints (the last run may be shorter),
  // so that drawing and the owner's painted area pass over whole runs at once.
  static constexpr int kPaintBlockSize = 32;
  struct TPaintBlock {
    TRect paint;           // the union of the entries' non-empty paint rectangles
    bool any = false;      // some entry paints something
    bool known = true;     // every entry's paint rectangle is known
    bool stale = true;
  };
  // The runs in list order, brought up to date with the entries.
  const std::vector<TPaintBlock>& PaintBlocks();

 private:
  class TPass;
  static int ZOf(const TEntry& entry);
  void Resort();
  void Adopt(const WidgetPtr& widget);
  void Release(WidgetPtr widget);
  void MarkPaintStale(std::size_t index) {
    if (const std::size_t block = index / kPaintBlockSize; block < blocks_.size()) blocks_[block].stale = true;
  }

  bool sorted_ = true;
  // The order is known to be by z while no z changed since this generation.
  std::uint64_t sorted_generation_ = 0;
  std::weak_ptr<IWidgetOwner> owner_;
  bool changed_ = false;
  bool modified_ = false;
  int pass_depth_ = 0;
  std::vector<WidgetPtr> released_;
  std::vector<TPaintBlock> blocks_;
};

}  // namespace qm
