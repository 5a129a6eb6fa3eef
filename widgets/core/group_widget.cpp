/*
 * Holds a list of child widgets, runs their clocks and dirty passes, and keeps a rectangle of what
 * they paint so that drawing can skip those out of reach. A tick advances the group, then its
 * children, then drops the dead ones. The dirty pass sorts by z, updates the children and then
 * renews the painted rectangle from the collection's paint blocks. The visual group draws from
 * those blocks, or from one cached picture that Invalidate rebuilds. Initialize must run first,
 * since it creates the child list that the other methods use unchecked.
 */
#include "widgets/core/group_widget.h"

#include <algorithm>

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/surface/blend_mode.h"
#include "widgets/core/widget_factory.h"
#include "widgets/core/widget_values.h"

namespace qm {
namespace {

// A is B grown by one pixel on every side: anchors rounded level by level may place a
// picture one pixel off its rounded bounds.
bool Misses(const TRect& a, const TRect& b) {
  // The comparisons are strict, which gives the spare pixel: a rectangle ending at 10 does not
  // miss one starting at 10, though they share no pixel, but misses one starting at 11.
  return a.Right < b.Left || b.Right < a.Left || a.Bottom < b.Top || b.Bottom < a.Top;
}

}  // namespace

// [SECTION] TGroupWidget

void TGroupWidget::Initialize() {
  TVisualWidget::Initialize();
  children_ = CreateObject<TWidgetCollection>();
}

WidgetOwnerPtr TGroupWidget::SelfAsOwner() { return std::static_pointer_cast<TGroupWidget>(shared_from_this()); }

// Past the allowed depth the group keeps its own attributes but loads no children, which ends
// runaway nesting. The factory list stays null unless the storage has one, so its users check for
// it.
void TGroupWidget::LoadData(const HierStoragePtr& storage) {
  TVisualWidget::LoadData(storage);
  TWidgetLoadDepth depth;
  if (!depth.Allowed()) return;
  if (storage->GetChildCount("widgets") > 0) children_->Load(storage->GetChild("widgets", 0));
  if (storage->GetChildCount("widgetfactories") > 0) {
    factories_ = CreateAndLoadFromChild<TWidgetFactoryCollection>(storage, "widgetfactories");
  }
}

void TGroupWidget::SaveData(const HierStoragePtr& storage) {
  TVisualWidget::SaveData(storage);
  SavePersistentToChild(children_, storage, "");
  if (factories_) SavePersistentToChild(factories_, storage, "");
}

void TGroupWidget::ClearContents() {
  children_->Clear();
  factories_.reset();
  TVisualWidget::ClearContents();
}

// The group's own owner is set first, so that children can reach the engine and window through it
// while they are attached; Detach lets the children go before the group loses its owner.
void TGroupWidget::SetOwner(const WidgetOwnerPtr& owner) {
  TVisualWidget::SetOwner(owner);
  children_->SetOwner(SelfAsOwner());
}

void TGroupWidget::Detach() {
  children_->DetachAll();
  TVisualWidget::Detach();
}

void TGroupWidget::Invalidate() {
  for (int i = children_->GetCount() - 1; i >= 0; --i) children_->WidgetAt(i)->Invalidate();
  TVisualWidget::Invalidate();
}

void TGroupWidget::Restart() {
  TVisualWidget::Restart();
  for (int i = children_->GetCount() - 1; i >= 0; --i) children_->WidgetAt(i)->Restart();
}

void TGroupWidget::Resume() {
  TVisualWidget::Resume();
  for (int i = children_->GetCount() - 1; i >= 0; --i) children_->WidgetAt(i)->Resume();
}

void TGroupWidget::Pause() {
  TVisualWidget::Pause();
  for (int i = children_->GetCount() - 1; i >= 0; --i) children_->WidgetAt(i)->Pause();
}

void TGroupWidget::AdvanceTime(int elapsed_ms) {
  TVisualWidget::AdvanceTime(elapsed_ms);
  AdvanceChildren(elapsed_ms);
}

// Dead children are removed only after the whole list has ticked, so a child that reaches its time
// to live goes within the same tick and the list is not thinned out during the pass.
void TGroupWidget::AdvanceChildren(int elapsed_ms) {
  children_->AdvanceAll(elapsed_ms);
  children_->RemoveDead();
}

// The flags are read before the base pass, so the decisions rest on the state the frame began
// with. Sorting comes first because the children are drawn in list order, later ones over earlier
// ones.
void TGroupWidget::UpdateFrame(bool force_old, bool force_new) {
  children_->SortByZ();
  const bool visible = IsVisible();
  const bool was_visible = WasVisible();
  const bool moved = IsMoved();
  // The children's new places are repainted when the group is forced, just shown, moved or
  // changed; their old places when it is forced, just hidden or moved. A group hidden in this
  // frame gives old true and new false, a group just shown the reverse, and a moved one both.
  const bool new_force = visible && (force_new || !was_visible || moved || GetChanged());
  const bool old_force = was_visible && (force_old || !visible || moved);
  children_->UpdateAll(old_force, new_force);
  const bool repaint_own = visible && (moved || first_update_ || GetChanged() || force_new || !was_visible);
  TVisualWidget::UpdateFrame(force_old, force_new);
  const bool children_changed = children_->IsChanged();
  // Merged after the base pass, because the abstract widget's UpdateFrame resets this flag. An
  // owner such as TBehaviourWidget reads it to learn that something inside repainted.
  rect_invalidated_ = rect_invalidated_ || children_changed;
  if (!visible || !HasOwner()) {
    // Makes the first visible frame compute the rectangle afresh; meanwhile an empty one says that
    // nothing is painted.
    painted_valid_ = false;
    SetPaintRect(TRect{});
    return;
  }
  // The union is kept from frame to frame and rebuilt only when a child or the group itself may
  // have changed it.
  if (children_changed || repaint_own || new_force || !painted_valid_) UpdateChildrenPaintRect();
  SetPaintRect(painted_);
}

void TGroupWidget::UpdateChildrenPaintRect() {
  // The union of what the visible children paint and the group's own rectangle; unknown
  // when any child's is.
  std::optional<TRect> paint;
  if (!IsRectEmpty(CurrentRect())) paint = CurrentRect();
  for (const auto& block : children_->PaintBlocks()) {
    if (!block.known) {
      painted_.reset();
      // Valid means computed, not known: an empty optional with this flag set is a finished
      // answer, so it is not worked out again each frame.
      painted_valid_ = true;
      return;
    }
    if (!block.any) continue;
    if (paint) UnionRects(*paint, block.paint, *paint);
    else paint = block.paint;
  }
  // With nothing painted the result is an empty rectangle, which lets the group be skipped, unlike
  // an unknown one. Blocks {0, 0, 10, 10} and {20, 5, 30, 15} with no own rectangle give {0, 0,
  // 30, 15}.
  painted_ = paint.value_or(TRect{});
  painted_valid_ = true;
}

IEngine* TGroupWidget::GetEngine() { return HasOwner() ? OwnerRaw()->GetEngine() : nullptr; }

WindowPtr TGroupWidget::GetWindow() { return HasOwner() ? OwnerRaw()->GetWindow() : nullptr; }

EventHandlerPtr TGroupWidget::GetEventHandler() { return HasOwner() ? OwnerRaw()->GetEventHandler() : nullptr; }

TPoint TGroupWidget::ScreenToLocal(const TPoint& point) {
  const TPoint owner_point = ScreenToOwner(point);
  return {SubSat(owner_point.X, RoundToInt(GetAnchorLeft())), SubSat(owner_point.Y, RoundToInt(GetAnchorTop()))};
}

// The nearest factory wins. When the group has none of that name, or its factory returns null, the
// request goes on to the owner.
WidgetPtr TGroupWidget::CreateWidgetFromFactory(std::string_view name, const ParamCollectionPtr& params) {
  if (factories_) {
    if (const WidgetFactoryPtr factory = factories_->GetFactory(Variant(name))) {
      if (WidgetPtr widget = factory->CreateWidgetFromTemplate(params)) return widget;
    }
  }
  return HasOwner() ? OwnerRaw()->CreateWidgetFromFactory(name, params) : nullptr;
}

void TGroupWidget::InvalidateRect(const TRect& rect) {
  if (HasOwner()) OwnerRaw()->InvalidateRect(rect);
}

// [SECTION] TVisualGroupWidget

namespace {

void DrawChild(IWidget& child, const SurfacePtr& surface, int x, int y) {
  if (!child.IsVisible()) return;
  child.Draw(surface, AddSat(x, RoundToInt(child.GetAnchorLeft())), AddSat(y, RoundToInt(child.GetAnchorTop())));
}

}  // namespace

void TVisualGroupWidget::LoadData(const HierStoragePtr& storage) {
  TGroupWidget::LoadData(storage);
  caching_ = ReadStorageBool(storage, "caching", false);
  return_self_by_pos_ = ReadStorageBool(storage, "returnselfbypos", false);
}

void TVisualGroupWidget::SaveData(const HierStoragePtr& storage) {
  TGroupWidget::SaveData(storage);
  WriteStorageBool(storage, "caching", caching_, caching_);
  WriteStorageBool(storage, "returnselfbypos", return_self_by_pos_, return_self_by_pos_);
}

void TVisualGroupWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "caching") value = Variant(caching_);
  else if (name == "cachesurface") value = Variant(std::shared_ptr<IInterface>(cache_));
  else TGroupWidget::DoGetProperty(name, value);
}

// "cachesurface" has its own empty branch so that a write stops here and does not reach the base's
// properties.
void TVisualGroupWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "caching") {
    if (const auto v = value.TryBool()) SetCaching(*v);
  } else if (name == "cachesurface") {
    // Read-only.
  } else {
    TGroupWidget::DoSetProperty(name, value);
  }
}

// The field is set first because Invalidate reads it to decide whether to build a new cache or
// only drop the old one.
void TVisualGroupWidget::SetCaching(bool value) {
  caching_ = value;
  Invalidate();
}

// Children are invalidated first, so nested caches are fresh when this picture is taken. Caching
// is off while GetImage runs: Draw would otherwise take the cached path and find the cache just
// dropped.
void TVisualGroupWidget::Invalidate() {
  TGroupWidget::Invalidate();
  cache_.reset();
  if (!caching_) return;
  caching_ = false;
  cache_ = GetImage();
  caching_ = true;
}

void TVisualGroupWidget::Draw(const SurfacePtr& surface, int x, int y) {
  if (!surface) return;
  if (caching_) {
    // The cache is made only by Invalidate; until it exists a caching group draws nothing.
    if (!cache_) return;
    const TRect bounds = GetBoundsRect();
    // The picture starts at the bounds' corner, not at the anchor. With the anchor at 50 and the
    // leftmost child at -8, bounds.Left is 42, so a call with x = 150 places the picture at 150 -
    // 8 = 142.
    const int left = SubSat(x, RoundToInt(GetAnchorLeft() - bounds.Left));
    const int top = SubSat(y, RoundToInt(GetAnchorTop() - bounds.Top));
    const int width = cache_->GetWidth();
    const int height = cache_->GetHeight();
    // The transparent level acts on the flattened picture, so overlapping children do not show
    // through one another.
    surface->Draw(cache_, {0, 0, width, height}, {left, top, AddSat(left, width), AddSat(top, height)}, GetTransparentLevel(),
                  kBlendNormal);
    return;
  }
  // Children whose painted rectangle lies outside what the surface will change are skipped.
  std::optional<TRect> area = surface->GetDrawBounds();
  if (area) {
    // The area in the children's screen rectangles' terms: the children's origin is at (x, y).
    const TPoint origin = ScreenToLocal({0, 0});
    // Here origin is the screen's corner in local terms, the negative of the children's screen
    // position. With that position at 300 and x = 20, the shift is -(-300 + 20) = 280: the
    // surface's left edge lies 20 pixels left of the children's origin.
    area = ShiftRect(*area, SubSat(0, AddSat(origin.X, x)), SubSat(0, AddSat(origin.Y, y)));
  }
  // Without known bounds nothing can be ruled out, so no child is skipped by its rectangle.
  if (!area) {
    for (const auto& entry : Children()->Entries()) DrawChild(*entry.widget, surface, x, y);
    return;
  }
  // Whole runs of children that miss the area are passed over at once.
  const auto& entries = Children()->Entries();
  const auto& blocks = Children()->PaintBlocks();
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const TWidgetCollection::TPaintBlock block = blocks[b];
    // Only a known block may be skipped; one with an unknown child is checked entry by entry.
    if (block.known && (!block.any || Misses(block.paint, *area))) continue;
    const std::size_t first = b * TWidgetCollection::kPaintBlockSize;
    // Block b starts at entry b times the block size; the second condition handles a last block
    // that is not full.
    for (std::size_t i = first; i < first + TWidgetCollection::kPaintBlockSize && i < entries.size(); ++i) {
      const auto& entry = entries[i];
      // A known empty rectangle means the child paints nothing; an unknown one is drawn to be
      // sure.
      if (entry.paint_known && (IsRectEmpty(entry.paint) || Misses(entry.paint, *area))) continue;
      DrawChild(*entry.widget, surface, x, y);
    }
  }
}

// The result is in the owner's coordinates: child bounds are shifted by the rounded anchor. The
// first visible child replaces the starting value, so the anchor point itself does not count. With
// the anchor at (10, 10) and one child at {5, 5, 25, 15} the bounds are {15, 15, 35, 25}. Without
// visible children they are empty, at the anchor.
TRect TVisualGroupWidget::GetBoundsRect() {
  const int left = RoundToInt(GetAnchorLeft());
  const int top = RoundToInt(GetAnchorTop());
  TRect bounds{left, top, left, top};
  bool first = true;
  for (const auto& entry : Children()->Entries()) {
    IWidget* child = entry.widget.get();
    if (!child->IsVisible()) continue;
    TRect rect = child->GetBoundsRect();
    rect = ShiftRect(rect, left, top);
    if (first) {
      bounds = rect;
      first = false;
    } else {
      bounds = {std::min(bounds.Left, rect.Left), std::min(bounds.Top, rect.Top), std::max(bounds.Right, rect.Right),
                std::max(bounds.Bottom, rect.Bottom)};
    }
  }
  return bounds;
}

// Nothing is stored: each call walks the children again, so a caller needing both sizes does
// better with one GetBoundsRect.
int TVisualGroupWidget::GetWidth() {
  const TRect bounds = GetBoundsRect();
  return SubSat(bounds.Right, bounds.Left);
}

int TVisualGroupWidget::GetHeight() {
  const TRect bounds = GetBoundsRect();
  return SubSat(bounds.Bottom, bounds.Top);
}

// The group is hit only where a child is; gaps between children do not count. The visibility
// choice is passed down unchanged.
bool TVisualGroupWidget::HitTest(const TPoint& point, bool ignore_visibility) {
  if (!ignore_visibility && !IsVisible()) return false;
  const TPoint local{SubSat(point.X, RoundToInt(GetAnchorLeft())), SubSat(point.Y, RoundToInt(GetAnchorTop()))};
  const auto& entries = Children()->Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->widget->HitTest(local, ignore_visibility)) return true;
  }
  return false;
}

WidgetPtr TVisualGroupWidget::WidgetAtPos(const TPoint& point) {
  // A group that is no mouse stop hides its whole subtree from the mouse, whatever the children
  // say; HitTest does not ask this.
  if (!IsVisible() || !IsMouseStop()) return nullptr;
  const TPoint local{SubSat(point.X, RoundToInt(GetAnchorLeft())), SubSat(point.Y, RoundToInt(GetAnchorTop()))};
  const auto& entries = Children()->Entries();
  // Runs from the last child, which is drawn on top, so the uppermost one answers first. The count
  // is taken once, hence the null check for an index that no longer exists.
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
    // Held: a child's answer may change the list.
    const WidgetPtr child = Children()->GetWidgetByIndex(i);
    if (!child) continue;
    if (WidgetPtr found = child->WidgetAtPos(local)) return found;
  }
  // Reached when no child claimed the point: the group answers for itself only with this option on
  // and a child's shape under the point.
  if (return_self_by_pos_ && HitTest(point, false)) return std::static_pointer_cast<TGroupWidget>(shared_from_this());
  return nullptr;
}

}  // namespace qm
