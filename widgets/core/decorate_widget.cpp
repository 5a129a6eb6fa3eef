/*
 * Puts a widget around one inner widget and stands between it and the rest of the tree. Owner
 * changes, clock ticks, invalidation and mouse queries go down to the inner widget, while its
 * requests for the engine, the window or a factory go up through the decorator to the decorator's
 * own owner. The inner pointer and its cached base pointer change together in one place, and a
 * replacement detaches the old widget before it attaches the new one. The behaviour variant also
 * passes on the dirty pass and takes its size from the inner widget; the replicator draws the same
 * inner widget repeatedly in a grid.
 */
#include "widgets/core/decorate_widget.h"

#include <algorithm>

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "widgets/core/group_widget.h"
#include "widgets/core/widget_values.h"

namespace qm {
namespace {

// The first and last of `count` copies `step` apart from `origin` that can reach into
// [low, high), with one copy to spare on each side; with no step every copy is the first.
std::pair<int, int> VisibleCopies(int count, int step, int origin, int low, int high) {
  // Last lies before first here, so a loop from first to last does not run.
  if (count <= 0) return {0, -1};
  // Also keeps the divisions below from dividing by zero.
  if (step <= 0) return {0, 0};
  // With step 32, origin -70 and the range [0, 200), first is 70 / 32 - 1 = 1 and last is 270 / 32
  // + 1 = 9. Copy 2 starts at -6 and copy 8 at 186, so 1 and 9 are the spare ones. The 64-bit
  // difference cannot overflow.
  const std::int64_t first = std::max<std::int64_t>(0, (std::int64_t{low} - origin) / step - 1);
  const std::int64_t last = std::min<std::int64_t>(count - 1, (std::int64_t{high} - origin) / step + 1);
  return {static_cast<int>(first), static_cast<int>(last)};
}

}  // namespace

// [SECTION] TDecorateWidget

WidgetOwnerPtr TDecorateWidget::SelfAsOwner() {
  // Needs a decorator already held by a shared_ptr, so it cannot be called from a constructor.
  return std::static_pointer_cast<TDecorateWidget>(shared_from_this());
}

// The inner widget is only stored here; it gets its owner when SetOwner runs on the decorator. The
// depth object lives to the end of the method and so spans the nested load. An element that is no
// widget casts to null and leaves the decorator without an inner widget.
void TDecorateWidget::LoadData(const HierStoragePtr& storage) {
  TVisualWidget::LoadData(storage);
  TWidgetLoadDepth depth;
  if (!depth.Allowed() || storage->GetChildCount("widgets") == 0) return;
  const HierStoragePtr widgets = storage->GetChild("widgets", 0);
  if (widgets) StoreInner(std::dynamic_pointer_cast<IWidget>(CreateObjectFromChild(widgets, "widget")));
}

void TDecorateWidget::SaveData(const HierStoragePtr& storage) {
  TVisualWidget::SaveData(storage);
  if (!inner_) return;
  if (const HierStoragePtr widgets = storage->AddChild("widgets")) SavePersistentToChild(inner_, widgets, "widget");
}

void TDecorateWidget::ClearContents() {
  StoreInner(nullptr);
  TVisualWidget::ClearContents();
}

// The new widget is stored before it gets its owner, so a lookup through the decorator during
// SetOwner already finds it. The generation bump makes function links look up their path targets
// again. StoreInner takes its argument by value, so passing the current inner widget detaches and
// reattaches it.
void TDecorateWidget::SetInner(const WidgetPtr& inner) {
  if (inner_) inner_->Detach();
  StoreInner(inner);
  BumpWidgetTreeGeneration();
  if (inner_) inner_->SetOwner(SelfAsOwner());
}

// The one place that writes both pointers: the raw one is valid only as long as inner_ holds the
// same widget.
void TDecorateWidget::StoreInner(WidgetPtr inner) {
  inner_ = std::move(inner);
  inner_base_ = dynamic_cast<TAbstractWidget*>(inner_.get());
}

void TDecorateWidget::UpdateFrame(bool force_old, bool force_new) {
  TVisualWidget::UpdateFrame(force_old, force_new);
  ClearAdvancedBelow();
}

// Goes down level by level through the inner widget's own override. A widget not built on
// TAbstractWidget has just its own flag cleared.
void TDecorateWidget::ClearAdvancedBelow() {
  if (!inner_) return;
  inner_->SetAdvanced(false);
  if (inner_base_ != nullptr) inner_base_->ClearAdvancedBelow();
}

void TDecorateWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "widget") value = Variant(std::shared_ptr<IInterface>(inner_));
  else TVisualWidget::DoGetProperty(name, value);
}

// Writing null removes the inner widget. The name is taken before the base's lookup, so an extra
// parameter or alias called "widget" is not reached.
void TDecorateWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "widget") SetInner(value.AsInterface<IWidget>());
  else TVisualWidget::DoSetProperty(name, value);
}

// The decorator takes its owner first, so that the inner widget can reach the engine and window
// through it while being attached. Detach goes the other way round for the same reason.
void TDecorateWidget::SetOwner(const WidgetOwnerPtr& owner) {
  TVisualWidget::SetOwner(owner);
  if (inner_) inner_->SetOwner(SelfAsOwner());
}

void TDecorateWidget::Detach() {
  if (inner_) inner_->Detach();
  TVisualWidget::Detach();
}

void TDecorateWidget::Invalidate() {
  if (inner_) inner_->Invalidate();
  TVisualWidget::Invalidate();
}

void TDecorateWidget::Restart() {
  TVisualWidget::Restart();
  if (inner_) inner_->Restart();
}

void TDecorateWidget::Resume() {
  TVisualWidget::Resume();
  if (inner_) inner_->Resume();
}

void TDecorateWidget::Pause() {
  TVisualWidget::Pause();
  if (inner_) inner_->Pause();
}

void TDecorateWidget::AdvanceTime(int elapsed_ms) {
  TVisualWidget::AdvanceTime(elapsed_ms);
  // Elapsed time already carries the decorator's rate, and the inner widget applies its own: at
  // rates 0.5 and 2, 40 ms become 20 here and 40 inside. The local copy keeps the widget alive if
  // its tick replaces the inner widget.
  if (const WidgetPtr inner = inner_; inner && !inner->IsPaused()) inner->AdvanceTimeScaled(elapsed_ms);
}

WidgetPtr TDecorateWidget::WidgetAtPos(const TPoint& point) {
  WidgetPtr found = TVisualWidget::WidgetAtPos(point);
  if (!found || !inner_) return found;
  // The inner widget measures from the decorator's rounded anchor: with the anchor at (10, 5), the
  // point (25, 30) becomes (15, 25).
  const TPoint local{SubSat(point.X, RoundToInt(GetAnchorLeft())), SubSat(point.Y, RoundToInt(GetAnchorTop()))};
  if (WidgetPtr inner = inner_->WidgetAtPos(local)) return inner;
  return found;
}

// HasOwner checks the weak pointer before the raw one is used, since the raw one does not keep the
// owner alive. The other requests passed up below rely on the same check.
IEngine* TDecorateWidget::GetEngine() { return HasOwner() ? OwnerRaw()->GetEngine() : nullptr; }

WindowPtr TDecorateWidget::GetWindow() { return HasOwner() ? OwnerRaw()->GetWindow() : nullptr; }

EventHandlerPtr TDecorateWidget::GetEventHandler() {
  return HasOwner() ? OwnerRaw()->GetEventHandler() : nullptr;
}

TPoint TDecorateWidget::ScreenToLocal(const TPoint& point) {
  const TPoint owner_point = ScreenToOwner(point);
  return {SubSat(owner_point.X, RoundToInt(GetAnchorLeft())), SubSat(owner_point.Y, RoundToInt(GetAnchorTop()))};
}

// A decorator holds no factories, so the request climbs to the owner.
WidgetPtr TDecorateWidget::CreateWidgetFromFactory(std::string_view name, const ParamCollectionPtr& params) {
  return HasOwner() ? OwnerRaw()->CreateWidgetFromFactory(name, params) : nullptr;
}

void TDecorateWidget::InvalidateRect(const TRect& rect) {
  if (HasOwner()) OwnerRaw()->InvalidateRect(rect);
}

// [SECTION] TBehaviourWidget

void TBehaviourWidget::Draw(const SurfacePtr& surface, int x, int y) {
  if (const WidgetPtr& inner = GetInner()) {
    // The given point already includes the decorator's anchor, so only the inner widget's is
    // added.
    inner->Draw(surface, AddSat(x, RoundToInt(inner->GetAnchorLeft())), AddSat(y, RoundToInt(inner->GetAnchorTop())));
  }
}

int TBehaviourWidget::GetWidth() { return GetInner() ? GetInner()->GetWidth() : 0; }
int TBehaviourWidget::GetHeight() { return GetInner() ? GetInner()->GetHeight() : 0; }
double TBehaviourWidget::GetLeft() { return GetAnchorLeft() + (GetInner() ? GetInner()->GetLeft() : 0); }
double TBehaviourWidget::GetTop() { return GetAnchorTop() + (GetInner() ? GetInner()->GetTop() : 0); }

// Runs before the base pass so that an inner repaint marks the decorator changed and moved in the
// same frame. TDecorateWidget's pass is left out on purpose: the inner widget gets a real dirty
// pass here.
void TBehaviourWidget::UpdateFrame(bool force_old, bool force_new) {
  if (const WidgetPtr inner = GetInner()) {
    inner->UpdateFrame(force_old, force_new);
    if (inner->IsRectInvalidated()) {
      SetChanged(true);
      SetMoved();
    }
  }
  TVisualWidget::UpdateFrame(force_old, force_new);
}

// [SECTION] TReplicatorWidget

void TReplicatorWidget::Initialize() {
  TDecorateWidget::Initialize();
  cols_ = 1;
  rows_ = 1;
}

void TReplicatorWidget::LoadData(const HierStoragePtr& storage) {
  TDecorateWidget::LoadData(storage);
  cols_ = ReadStorageInt(storage, "cols", 1);
  rows_ = ReadStorageInt(storage, "rows", 1);
}

void TReplicatorWidget::SaveData(const HierStoragePtr& storage) {
  TDecorateWidget::SaveData(storage);
  WriteStorageInt(storage, "cols", cols_);
  WriteStorageInt(storage, "rows", rows_);
}

void TReplicatorWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "cols") value = Variant(cols_);
  else if (name == "rows") value = Variant(rows_);
  else TDecorateWidget::DoGetProperty(name, value);
}

void TReplicatorWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "cols") {
    // A value that does not convert leaves the count as it was.
    if (const auto v = PropertyInt(value)) cols_ = *v;
  } else if (name == "rows") {
    if (const auto v = PropertyInt(value)) rows_ = *v;
  } else {
    TDecorateWidget::DoSetProperty(name, value);
  }
}

int TReplicatorWidget::GetWidth() {
  // The product is formed in 64 bits: 50000 copies of width 50000 give 2500000000, which is cut to
  // the largest int instead of wrapping.
  return GetInner() ? SaturateToInt(std::int64_t{GetInner()->GetWidth()} * cols_) : 0;
}

int TReplicatorWidget::GetHeight() {
  return GetInner() ? SaturateToInt(std::int64_t{GetInner()->GetHeight()} * rows_) : 0;
}

void TReplicatorWidget::Draw(const SurfacePtr& surface, int x, int y) {
  const WidgetPtr& inner = GetInner();
  if (!inner || !surface) return;
  const int width = inner->GetWidth();
  const int height = inner->GetHeight();
  // Copies that fall outside the surface draw nothing, so only the ones inside are drawn.
  const auto [first_col, last_col] = VisibleCopies(cols_, width, x, 0, surface->GetWidth());
  // Bounds are inclusive, hence the <= in the loops; a count of zero or less draws nothing.
  const auto [first_row, last_row] = VisibleCopies(rows_, height, y, 0, surface->GetHeight());
  for (int i = first_col; i <= last_col; ++i) {
    for (int j = first_row; j <= last_row; ++j) {
      inner->Draw(surface, SaturateToInt(x + std::int64_t{i} * width), SaturateToInt(y + std::int64_t{j} * height));
    }
  }
}

}  // namespace qm
