/*
 * Keeps named cursors, each with a widget and a hot spot, and switches between them by showing one
 * widget and hiding another. A cursor's widget is hidden as soon as it is set, whether by code or
 * from storage, so only SelectCursor makes it visible. Loading fills the collection and the
 * default name but selects nothing; a caller has to pass a name to SelectCursor.
 */
#include "shell/cursors/cursor.h"

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"

namespace qm {

void TCursor::Initialize() {
  TPersistObject::Initialize();
  SetTagName("cursor");
}

void TCursor::SetWidget(const WidgetPtr& widget) {
  widget_ = widget;
  if (widget_) widget_->SetVisible(false);
}

void TCursor::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  hot_spot_.X = ReadStorageInt(storage, "hotspotx", 0);
  hot_spot_.Y = ReadStorageInt(storage, "hotspoty", 0);
  // A missing child or one that is no widget ends up as nil, which SetWidget accepts.
  SetWidget(std::dynamic_pointer_cast<IWidget>(CreateObjectFromChild(storage, "widget")));
}

void TCursor::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  // One test governs both coordinates, so a hot spot of (0, 5) also writes its 0.
  const bool has_hot_spot = hot_spot_.X != 0 || hot_spot_.Y != 0;
  WriteStorageInt(storage, "hotspotx", hot_spot_.X, has_hot_spot);
  WriteStorageInt(storage, "hotspoty", hot_spot_.Y, has_hot_spot);
  if (widget_) SavePersistentToChild(widget_, storage, "widget");
}

void TCursorCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("cursors", "cursor");
  SetItemClass<TCursor>();
}

CursorPtr TCursorCollection::GetCursor(const Variant& key) const {
  return Items().GetItemAs<ICursor>(key);
}

void TCursorCollection::AddCursor(const CursorPtr& cursor) {
  if (cursor) Items().Add(cursor, false, -1, cursor->GetName());
}

// An item that is not a cursor casts to nil, and AddCursor ignores nil.
void TCursorCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  AddCursor(std::dynamic_pointer_cast<ICursor>(item));
}

bool TCursorCollection::SelectCursor(std::string_view name) {
  // Looked up before anything is hidden, so an unknown name leaves the current cursor showing.
  CursorPtr next = Items().GetItemAs<ICursor>(Variant(name));
  if (!next) return false;
  if (current_) {
    if (const WidgetPtr old = current_->GetWidget()) {
      old->SetVisible(false);
      old->UpdateFrame(false, false);
    }
  }
  current_ = std::move(next);
  if (const WidgetPtr widget = current_->GetWidget()) widget->SetVisible(true);
  return true;
}

std::string TCursorCollection::GetDefaultCursorName() const {
  // Checked at each call because the stored default may name a cursor the collection does not
  // hold.
  if (Contains(default_name_)) return default_name_;
  if (const CursorPtr first = GetCursor(Variant(0))) return first->GetName();
  return {};
}

void TCursorCollection::LoadData(const HierStoragePtr& storage) {
  default_name_ = ReadStorageString(storage, "default_cursor_name", "");
  TStaticCreationPersistItemCollection::LoadData(storage);
}

void TCursorCollection::SaveData(const HierStoragePtr& storage) {
  WriteStorageString(storage, "default_cursor_name", default_name_);
  TStaticCreationPersistItemCollection::SaveData(storage);
}

}  // namespace qm
