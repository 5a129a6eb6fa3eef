#pragma once

// The base of every widget: name, owner, clock, properties by name and by path, aliases,
// extra parameters, sounds and the bound function.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/param_collection.h"
#include "engine/objects/property_object.h"
#include "engine/sound/sound_interfaces.h"
#include "widgets/core/widget_generations.h"
#include "widgets/core/widget_values.h"
#include "widgets/function_interfaces.h"
#include "widgets/widget.h"
#include "widgets/widget_owner.h"

namespace qm {

// Storage keys (attributes of the widget's element), in the order the loader reads them:
//   "paused"            yes/no      no   the clock stands still
//   "currenttime"       integer ms  0    the clock's start; saved as loaded
//   "timetolive"        integer ms  0    the widget dies when its clock reaches it; 0 never
//   "time_rate"         float       1    factor on the elapsed time; rates multiply down a tree
//   "transparentlevel"  0-255       255  opacity of the widget's blits
//   "aliases"           param str   ""   "\alias=target\..." property names read as others
//   "redefinedparams"   param str   ""   "\target=source\..." written when the owner is set;
//                                        either side may be a path ("../x", "window:/a/x")
//   "extraparams"       param str   ""   "\name=value\..." free parameters, read and written
//                                        as properties once they exist
//   child "sounds"           the widget's sound definitions
//   child "function_widget"  a function object ("type"), calculated every clock tick: its
//                            cells named like properties (or property paths) are filled from
//                            them, and its outputs written back
//
// Properties, in lookup order: a name with "/" is a path to another widget's property;
// then the built-in names ("currenttime", "name", "dead", "paused", "visible", "z",
// "anchor_left", "anchor_top", "left", "top", "width", "height", "enabled", "tabstop",
// "mousestop", "timetolive", "time_rate", "owner", "transparentlevel", "image"); then the
// extra parameters; then the aliases. Unknown names read Null and ignore writes; a value
// that does not convert leaves the widget as it was. Alias and path chains are followed at
// most TPropertyChainStep::kLimit deep across all widgets: past that a read is Null, a write nothing.
class TAbstractWidget : public TPropertyObject, public virtual IWidget {
 public:
  void Initialize() override;
  void SetName(std::string_view name) override;
  void SetProperty(std::string_view name, const Variant& value) override;
  void ClearContents() override;

  // IWidget
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Invalidate() override { SetChanged(true); }
  WidgetOwnerPtr GetOwner() const override { return owner_.lock(); }
  bool IsDead() final { return dead_; }
  void SetDead(bool value) override { dead_ = value; }
  bool IsPaused() final { return paused_; }
  void SetPaused(bool value) override { paused_ = value; }
  bool IsAdvanced() const final { return advanced_; }
  void SetAdvanced(bool value) final { advanced_ = value; }
  void AdvanceTimeScaled(int elapsed_ms) final {
    if (time_rate_ != 1.0) elapsed_ms = RoundToInt(time_rate_ * elapsed_ms);
    AdvanceTime(elapsed_ms);
  }
  void Restart() override;
  void Resume() override { paused_ = false; }
  void Pause() override { paused_ = true; }
  WidgetCollectionPtr GetChildren() override { return nullptr; }
  WidgetPtr FindWidget(std::string_view path) override;
  bool IsVisible() override { return false; }
  void SetVisible(bool) override {}
  int GetZ() override { return -1; }
  void SetZ(int) override {}
  double GetAnchorLeft() override { return 0; }
  void SetAnchorLeft(double) override {}
  double GetAnchorTop() override { return 0; }
  void SetAnchorTop(double) override {}
  TPoint ScreenToOwner(const TPoint& point) override;
  double GetTop() override { return 0; }
  double GetLeft() override { return 0; }
  int GetWidth() override { return 0; }
  int GetHeight() override { return 0; }
  TRect GetBoundsRect() override;
  std::uint8_t GetTransparentLevel() const final { return transparent_level_; }
  void SetTransparentLevel(std::uint8_t value) override;
  void Draw(const SurfacePtr&, int, int) override {}
  SurfacePtr GetImage() override { return nullptr; }
  bool IsEnabled() override { return false; }
  void SetEnabled(bool) override {}
  bool IsTabStop() override { return false; }
  void SetTabStop(bool) override {}
  bool IsMouseStop() override { return false; }
  void SetMouseStop(bool) override {}
  WidgetPtr WidgetAtPos(const TPoint& point) override;
  bool HitTest(const TPoint& point, bool ignore_visibility) override;
  void CaptureLost() override {}
  void FocusLost() override {}
  void FocusReceived() override {}
  bool MouseMessage(std::uint32_t, const TPoint&, std::uintptr_t) override { return false; }
  bool KeyMessage(std::uint32_t, std::uintptr_t, std::intptr_t) override { return false; }
  platform::SoundHandle PlaySound(std::string_view name, bool override_definition, int pan,
                                  int volume) final;
  void StopSound(std::string_view name) final;
  SoundCollectionPtr GetSounds() final { return sounds_; }
  void Notify(int, const ParamCollectionPtr&) override {}
  void UpdateFrame(bool, bool) override {
    advanced_ = false;
    rect_invalidated_ = false;
  }
  bool WasVisible() override { return false; }
  bool GetChanged() const final { return changed_; }
  void SetChanged(bool value) override { changed_ = value; }
  bool IsRectInvalidated() const final { return rect_invalidated_; }
  // Clears the advanced flags that this widget's dirty pass clears below it, without
  // repainting anything: for owners that do not pass the dirty pass on.
  virtual void ClearAdvancedBelow() {}
  void Show(bool value) final;
  void SetExtraParam(std::string_view name, const Variant& value) final;

  // The owner's full name, then "/" and the widget's name when it has one; without owner
  // "/" and the name.
  std::string GetFullName();
  const FunctionPtr& GetFunction() const { return function_; }
  int GetCurrentTime() const { return current_time_; }
  int GetTimeToLive() const { return time_to_live_; }

 protected:
  // The child under a name or index; nil here.
  virtual WidgetPtr GetChild(const Variant& key);
  // GetChild by name without making a Variant; groups answer from their index.
  virtual WidgetPtr FindChild(std::string_view name);
  // The clock tick: advanced, clock, time to live, function. Overrides call it first.
  virtual void AdvanceTime(int elapsed_ms);
  // Writes a property; runs inside SetProperty's guard, so conversions may raise.
  // Overrides handle their own names and pass the others on.
  virtual void DoSetProperty(std::string_view name, const Variant& value);
  void DoGetProperty(std::string_view name, Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  void ApplyRedefinedParams();
  void PushPropertiesToFunction();
  void PullPropertiesFromFunction();
  void PrepareFunction();
  void CalculateFunction();

  // Widgets that run on their own clock set it back (animations, blinks, timers, fixed
  // emission steps).
  void SetCurrentTime(int ms) { current_time_ = ms; }
  IWidgetOwner* OwnerRaw() const { return owner_raw_; }
  bool HasOwner() const { return owner_raw_ != nullptr && !owner_.expired(); }
  bool first_update_ = true;
  bool rect_invalidated_ = false;
  // The visual widget's per-frame state, kept here beside the clock's.
  bool visible_ = false;
  bool was_visible_ = false;
  bool moved_ = false;
  std::int32_t z_ = 0;

 private:
  // A function cell tied to a property: its own or, through a path, another widget's. The
  // widget behind a path is looked up again only when some tree has changed shape.
  struct TFunctionLink {
    int row = 0;
    std::string name;           // the property of this widget, or the whole path
    std::string property;       // the target's property name (after the last path segment)
    bool is_path = false;
    std::weak_ptr<IWidget> target;
    std::uint64_t generation = 0;
  };
  void BindFunctionLinks();
  WidgetPtr LinkTarget(TFunctionLink& link);
  Variant ReadLink(TFunctionLink& link);
  void WriteLink(TFunctionLink& link, const Variant& value);
  // The widget that holds the property a path names, and that property's name.
  WidgetPtr ResolvePropertyPath(std::string_view path, std::string_view& property);
  bool GetBuiltIn(std::string_view name, Variant& value);
  bool SetBuiltIn(std::string_view name, const Variant& value);
  // The alias target of Name; empty when none.
  std::string_view FindAlias(std::string_view name, std::string& storage) const;
  void LoadSounds(const HierStoragePtr& storage);
  void LoadFunction(const HierStoragePtr& storage);

  // Read by every frame's passes: kept together.
  bool changed_ = false;
  bool dead_ = false;
  bool paused_ = false;
  bool advanced_ = false;
  std::uint8_t transparent_level_ = 255;
  std::int32_t current_time_ = 0;
  std::int32_t time_to_live_ = 0;
  double time_rate_ = 1.0;
  IWidgetOwner* owner_raw_ = nullptr;
  FunctionPtr function_;
  std::weak_ptr<IWidgetOwner> owner_;
  std::int32_t start_time_ = 0;
  SoundCollectionPtr sounds_;
  std::string aliases_;
  std::shared_ptr<TParamCollection> extra_params_;
  std::string redefined_params_;
  std::vector<TFunctionLink> output_links_;
  std::vector<TFunctionLink> input_links_;
  const IFunction* links_function_ = nullptr;  // the function the links were built for
};

}  // namespace qm
