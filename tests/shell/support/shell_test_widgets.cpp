/*
 * Builds small widget trees from storage nodes and notes what happens to them in one process-wide
 * log. A group holds a child list and makes itself the children's owner, so a child's request for
 * the engine, window or event handler climbs from owner to owner. Controls and signals send their
 * events along that chain. Time, frame updates and drawing go down the tree in list order, while
 * hit testing goes backwards so that the topmost child wins. Owners are set after loading as well
 * as on adding, so either order works.
 */
#include "tests/shell/support/shell_test_widgets.h"

#include <algorithm>

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/surface/blend_mode.h"
#include "platform/messages.h"
#include "widgets/core/widget_values.h"
#include "widgets/event_handler.h"
#include "widgets/widget_classes.h"

namespace qm::testing {

namespace {

// Paints a rectangle of one colour through the surface's blits, so the dirty region clips it;
// the opaque mask is kept per size.
void FillBox(SurfacePtr& mask, const SurfacePtr& surface, int left, int top, int width, int height,
             std::uint32_t color) {
  // Only the top byte decides whether anything is painted: 0x00FF0000 is fully transparent red and
  // draws nothing.
  if (!surface || (color >> 24) == 0 || width <= 0 || height <= 0) return;
  // The mask holds coverage only and the colour comes in with DrawColor, so a new colour reuses it
  // and only a new size builds another.
  if (!mask || mask->GetWidth() != width || mask->GetHeight() != height) {
    mask = CreateObject<TSurface>();
    mask->SetSize(width, height);
    mask->SetAlphaChannel(true);
    for (int y = 0; y < height; ++y) std::fill_n(mask->GetScanLine(y), width, 0xFF000000u);
  }
  surface->DrawColor(color, mask, {0, 0, width, height}, {left, top, left + width, top + height}, 255,
                     kBlendNormal);
}

// The event is dropped when the widget has no owner or the owner has no handler. The widget must
// be held by a shared pointer, since shared_from_this throws otherwise.
void ReportEvent(TAbstractWidget& widget, int code) {
  const WidgetOwnerPtr owner = widget.GetOwner();
  const EventHandlerPtr handler = owner ? owner->GetEventHandler() : nullptr;
  if (handler) handler->OnEvent(std::dynamic_pointer_cast<IWidget>(widget.shared_from_this()), code, nullptr);
}

}  // namespace

TShellLog& TShellLog::Current() {
  static TShellLog log;
  return log;
}

// Assigning a fresh log also drops on_load, so a hook that captured a test's locals does not run
// in the next test. References from Current stay valid.
void TShellLog::Reset() { Current() = TShellLog{}; }

// [SECTION] Child list

void TTestWidgetList::AddWidget(const WidgetPtr& widget) {
  if (widget) AddWidgetNamed(widget, widget->GetName());
}

void TTestWidgetList::AddWidgetNamed(const WidgetPtr& widget, std::string_view name) {
  // A refused add leaves the changed flag and the widget's owner as they were.
  if (!widget || !Items().Add(widget, false, -1, name)) return;
  changed_ = true;
  // Children loaded before the group has an owner skip this and receive theirs from SetOwner
  // later.
  if (owner_) widget->SetOwner(owner_);
}

void TTestWidgetList::AdvanceAll(int elapsed_ms) {
  // The count is read again at each step because a child's clock can fire an event, and its
  // handler may change the list.
  for (int i = 0; i < GetCount(); ++i) {
    if (const WidgetPtr child = GetWidgetByIndex(i)) child->AdvanceTimeScaled(elapsed_ms);
  }
  // Cleared after the loop, so changes made during the pass are cleared too and IsChanged tells of
  // those made since it ended.
  changed_ = false;
}

void TTestWidgetList::RemoveDead() {
  // Going backwards keeps the indexes still to visit valid: deleting item 2 of 4 moves only item
  // 3, which has already been checked.
  for (int i = GetCount() - 1; i >= 0; --i) {
    const WidgetPtr child = GetWidgetByIndex(i);
    if (!child || !child->IsDead()) continue;
    // The last frame update comes before Detach, while the child can still reach its owner.
    child->UpdateFrame(true, false);
    child->Detach();
    Items().DeleteAt(i);
    changed_ = true;
  }
}

void TTestWidgetList::SetPropertyAll(std::string_view name, const Variant& value) {
  for (int i = 0; i < GetCount(); ++i) {
    if (const WidgetPtr child = GetWidgetByIndex(i)) child->SetProperty(name, value);
  }
}

void TTestWidgetList::UpdateAll(bool force_old, bool force_new) {
  for (int i = 0; i < GetCount(); ++i) {
    const WidgetPtr child = GetWidgetByIndex(i);
    // A child hidden since its last frame still gets an update, so that the area it leaves can be
    // repainted.
    if (child && (child->IsVisible() || child->WasVisible())) child->UpdateFrame(force_old, force_new);
  }
}

void TTestWidgetList::SetOwner(const WidgetOwnerPtr& owner) {
  owner_ = owner;
  for (int i = 0; i < GetCount(); ++i) {
    if (const WidgetPtr child = GetWidgetByIndex(i)) child->SetOwner(owner);
  }
}

void TTestWidgetList::DetachAll() {
  // The owner is the group that holds this list, so the two keep each other alive until this
  // reset. The items themselves stay listed.
  owner_.reset();
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (const WidgetPtr child = GetWidgetByIndex(i)) child->Detach();
  }
}

// [SECTION] Test widgets

void TTestGroup::Initialize() {
  TSingleWidget::Initialize();
  // The other methods use children_ without a null check, so Initialize must run before them.
  children_ = CreateObject<TTestWidgetList>();
}

void TTestGroup::ClearContents() {
  TSingleWidget::ClearContents();
  // Detaching walks the items, so it has to come before Clear empties the list.
  children_->DetachAll();
  children_->Clear();
}

void TTestGroup::SetOwner(const WidgetOwnerPtr& owner) {
  TSingleWidget::SetOwner(owner);
  // The children get this group as owner, not the group's own owner, because their positions are
  // relative to the group.
  children_->SetOwner(std::dynamic_pointer_cast<IWidgetOwner>(shared_from_this()));
}

void TTestGroup::Detach() {
  // Children go first, while the group still has an owner through which they can reach the engine
  // and window.
  children_->DetachAll();
  TSingleWidget::Detach();
}

void TTestGroup::SetVisible(bool value) {
  if (fade_ms_ <= 0) {
    TSingleWidget::SetVisible(value);
    return;
  }
  // Showing takes effect at once and only the effect time runs on; it also cancels a hide in
  // progress. Hiding just starts the countdown, and AdvanceTime makes the group invisible at its
  // end.
  if (value) {
    TSingleWidget::SetVisible(true);
    hiding_ = false;
    effect_left_ = fade_ms_;
  } else if (IsVisible()) {
    hiding_ = true;
    effect_left_ = fade_ms_;
  }
}

void TTestGroup::AdvanceTime(int elapsed_ms) {
  TSingleWidget::AdvanceTime(elapsed_ms);
  children_->AdvanceAll(elapsed_ms);
  if (effect_left_ <= 0) return;
  // With fade_ms 100, a hide followed by steps of 60 and 60 leaves 40, then -20, so the group
  // disappears on the second step.
  effect_left_ -= elapsed_ms;
  if (effect_left_ > 0) return;
  effect_left_ = 0;
  // The base method is called directly because the group's own SetVisible would start the fade
  // again and the group would never disappear.
  if (hiding_) TSingleWidget::SetVisible(false);
  hiding_ = false;
}

void TTestGroup::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "applyingeffect") value = Variant(effect_left_ > 0);
  else TSingleWidget::DoGetProperty(name, value);
}

void TTestGroup::Draw(const SurfacePtr& surface, int x, int y) {
  ++draws;
  FillBox(mask_, surface, x, y, GetWidth(), GetHeight(), color_);
  for (int i = 0; i < children_->GetCount(); ++i) {
    const WidgetPtr child = children_->GetWidgetByIndex(i);
    if (!child || !child->IsVisible()) continue;
    child->Draw(surface, x + RoundToInt(child->GetAnchorLeft()), y + RoundToInt(child->GetAnchorTop()));
  }
}

WidgetPtr TTestGroup::WidgetAtPos(const TPoint& point) {
  if (!IsVisible()) return nullptr;
  // The point comes in the owner's coordinates. For a group at (10, 20), (15, 25) becomes (5, 5)
  // for the children, while the base call below needs the unshifted point.
  const TPoint local{point.X - RoundToInt(GetAnchorLeft()), point.Y - RoundToInt(GetAnchorTop())};
  for (int i = children_->GetCount() - 1; i >= 0; --i) {
    const WidgetPtr child = children_->GetWidgetByIndex(i);
    if (WidgetPtr hit = child ? child->WidgetAtPos(local) : nullptr) return hit;
  }
  return TSingleWidget::WidgetAtPos(point);
}

void TTestGroup::UpdateFrame(bool force_old, bool force_new) {
  TSingleWidget::UpdateFrame(force_old, force_new);
  children_->UpdateAll(force_old, force_new);
}

void TTestGroup::Invalidate() {
  TSingleWidget::Invalidate();
  for (int i = 0; i < children_->GetCount(); ++i) {
    if (const WidgetPtr child = children_->GetWidgetByIndex(i)) child->Invalidate();
  }
}

IEngine* TTestGroup::GetEngine() {
  const WidgetOwnerPtr owner = GetOwner();
  return owner ? owner->GetEngine() : nullptr;
}

WindowPtr TTestGroup::GetWindow() {
  const WidgetOwnerPtr owner = GetOwner();
  return owner ? owner->GetWindow() : nullptr;
}

EventHandlerPtr TTestGroup::GetEventHandler() {
  const WidgetOwnerPtr owner = GetOwner();
  return owner ? owner->GetEventHandler() : nullptr;
}

TPoint TTestGroup::ScreenToLocal(const TPoint& point) {
  const TPoint outer = ScreenToOwner(point);
  return {outer.X - RoundToInt(GetAnchorLeft()), outer.Y - RoundToInt(GetAnchorTop())};
}

void TTestGroup::InvalidateRect(const TRect& rect) {
  const WidgetOwnerPtr owner = GetOwner();
  if (!owner) return;
  const int dx = RoundToInt(GetAnchorLeft());
  const int dy = RoundToInt(GetAnchorTop());
  // The reverse of ScreenToLocal's shift: in a group at (10, 20), {0, 0, 4, 4} becomes {10, 20,
  // 14, 24}. Each enclosing group adds its own offset in turn.
  owner->InvalidateRect({rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy});
}

void TTestGroup::LoadData(const HierStoragePtr& storage) {
  TSingleWidget::LoadData(storage);
  color_ = ReadStorageColor(storage, "color", 0);
  fade_ms_ = ReadStorageInt(storage, "fade_ms", 0);
  if (!storage) return;
  for (int i = 0; i < storage->GetChildCount(""); ++i) {
    const HierStoragePtr child = storage->GetChild("", i);
    // Child nodes without a type are taken as plain data and skipped; an object that is not a
    // widget is dropped by the cast below.
    if (!child || ReadStorageString(child, "type", "").empty()) continue;
    if (const auto widget = std::dynamic_pointer_cast<IWidget>(CreateObjectFromStorage(child))) {
      children_->AddWidget(widget);
    }
  }
}

void TTestControl::Draw(const SurfacePtr& surface, int x, int y) {
  FillBox(mask_, surface, x, y, GetWidth(), GetHeight(), color_);
}

bool TTestControl::KeyMessage(std::uint32_t, std::uintptr_t, std::intptr_t) {
  TShellLog::Add("key:" + GetName());
  return handles_keys_;
}

bool TTestControl::MouseMessage(std::uint32_t message, const TPoint&, std::uintptr_t) {
  // Any mouse message is logged as a click, releases included, even when the control then refuses
  // it.
  TShellLog::Add("click:" + GetName());
  if (!handles_clicks_) return false;
  // Only the left press reports, so a press and release pair gives one event, though both are
  // answered true.
  if (message == platform::WM_LBUTTONDOWN && click_code_ != 0) ReportEvent(*this, click_code_);
  return true;
}

void TTestControl::LoadData(const HierStoragePtr& storage) {
  TSingleWidget::LoadData(storage);
  tab_stop_ = ReadStorageBool(storage, "tabstop", false);
  handles_keys_ = ReadStorageBool(storage, "handles_keys", false);
  handles_clicks_ = ReadStorageBool(storage, "handles_clicks", false);
  click_code_ = ReadStorageInt(storage, "click_code", 0);
  color_ = ReadStorageColor(storage, "color", 0xFFFFFFFF);
}

void TTestSignal::AdvanceTime(int elapsed_ms) {
  TSingleWidget::AdvanceTime(elapsed_ms);
  // Fires on the first step at or past the set time: with at 50 and steps of 20, that is at 60.
  if (sent_ || GetCurrentTime() < at_) return;
  // Set before reporting, so a handler that advances the clock again cannot send the event twice.
  sent_ = true;
  ReportEvent(*this, code_);
}

void TTestSignal::LoadData(const HierStoragePtr& storage) {
  TSingleWidget::LoadData(storage);
  at_ = ReadStorageInt(storage, "at", 0);
  code_ = ReadStorageInt(storage, "code", 0);
}

void TTestResource::Load() {
  TResource::Load();
  TShellLog::Add("load:" + GetName());
  // The hook runs after the load is done and logged. An empty std::function throws when called,
  // hence the check.
  if (TShellLog::Current().on_load) TShellLog::Current().on_load(GetName());
}

void TTestResource::Unload() {
  TResource::Unload();
  TShellLog::Add("unload:" + GetName());
}

void RegisterShellTestWidgets() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterEngineClasses();
  RegisterWidgetClasses();
  RegisterObjectClass<TTestGroup>("test_group");
  RegisterObjectClass<TTestControl>("test_control");
  RegisterObjectClass<TTestSignal>("test_signal");
  RegisterObjectClass<TTestResource>("TestResource");
}

}  // namespace qm::testing
