#pragma once

// The game's mouse cursors: each a widget (a picture or an animation) drawn above every screen
// with its hot spot at the mouse position; the collection keeps which one is current.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"
#include "engine/surface/rect.h"
#include "widgets/widget.h"

namespace qm {

class ICursor : public virtual INamedObject {
 public:
  // Nil when the cursor shows nothing.
  virtual WidgetPtr GetWidget() const = 0;
  // Keeps the widget and hides it until the cursor is selected.
  virtual void SetWidget(const WidgetPtr& widget) = 0;
  virtual TPoint GetHotSpot() const = 0;
  virtual void SetHotSpot(const TPoint& hot_spot) = 0;
};
using CursorPtr = std::shared_ptr<ICursor>;

// Element "cursor":
//   name      string   ""  the cursor's name
//   hotspotx  integer  0   the point of the widget that sits at the mouse; both written
//   hotspoty  integer  0   when either is not 0
//   child "widget"         the widget, created by its "type"; anything else is no widget
class TCursor : public TPersistObject, public virtual ICursor {
 public:
  void Initialize() override;

  WidgetPtr GetWidget() const override { return widget_; }
  void SetWidget(const WidgetPtr& widget) override;
  TPoint GetHotSpot() const override { return hot_spot_; }
  void SetHotSpot(const TPoint& hot_spot) override { hot_spot_ = hot_spot; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  TPoint hot_spot_;
  WidgetPtr widget_;
};

class ICursorCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual CursorPtr GetCursor(const Variant& key) const = 0;
  // Filed under its name; a taken name is refused.
  virtual void AddCursor(const CursorPtr& cursor) = 0;
  // Nil before the first selection.
  virtual CursorPtr GetCurrentCursor() const = 0;
  // False, changing nothing, for an unknown name. Otherwise the old cursor's widget hides
  // (and repaints its area at once) and the new one's shows.
  virtual bool SelectCursor(std::string_view name) = 0;
  // The default name when such a cursor exists, else the first cursor's, else empty.
  virtual std::string GetDefaultCursorName() const = 0;
};
using CursorCollectionPtr = std::shared_ptr<ICursorCollection>;

// Element "cursors":
//   default_cursor_name  string  ""  always written
//   one "cursor" child per cursor
class TCursorCollection : public TStaticCreationPersistItemCollection,
                          public virtual ICursorCollection {
 public:
  void Initialize() override;

  CursorPtr GetCursor(const Variant& key) const override;
  void AddCursor(const CursorPtr& cursor) override;
  CursorPtr GetCurrentCursor() const override { return current_; }
  bool SelectCursor(std::string_view name) override;
  std::string GetDefaultCursorName() const override;

  void SetDefaultCursorName(std::string_view name) { default_name_.assign(name); }

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string default_name_;
  CursorPtr current_;
};

}  // namespace qm
