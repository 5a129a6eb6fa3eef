// Index
//   [SECTION] Construction, storage        Initialize, LoadData, SaveData, ClearContents
//   [SECTION] Owner, clock                 SetOwner, Detach, AdvanceTimeScaled, AdvanceTime, Restart
//   [SECTION] Geometry and input defaults  ScreenToOwner, GetBoundsRect, WidgetAtPos, HitTest
//   [SECTION] Sounds                       PlaySound, StopSound
//   [SECTION] Paths                        GetFullName, FindWidget, ResolvePropertyPath
//   [SECTION] Properties                   SetProperty, DoGetProperty, DoSetProperty, aliases
//   [SECTION] Function protocol            links bound once, push, calculate, pull

#include "widgets/core/abstract_widget.h"

#include <cmath>
#include <exception>

#include "engine/core/param_string.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/sound/sound_definitions.h"
#include "widgets/core/property_chain.h"
#include "widgets/core/widget_path.h"
#include "widgets/core/widget_values.h"
#include "widgets/window.h"

namespace qm {
// [SECTION] Construction, storage

void TAbstractWidget::Initialize() {
  TPropertyObject::Initialize();
  SetTagName("widget");
}

void TAbstractWidget::SetName(std::string_view name) {
  TPropertyObject::SetName(name);
  // Function links cache widgets found by name, so a rename must make them resolve their paths
  // again.
  BumpWidgetTreeGeneration();
}

void TAbstractWidget::LoadData(const HierStoragePtr& storage) {
  TPropertyObject::LoadData(storage);
  paused_ = ReadStorageBool(storage, "paused", false);
  // The stored start time stays apart from the running clock: SaveData writes this one, so saving
  // a widget in mid-run keeps the time it was loaded with.
  start_time_ = ReadStorageInt(storage, "currenttime", 0);
  current_time_ = start_time_;
  time_to_live_ = ReadStorageInt(storage, "timetolive", 0);
  const double rate = ReadStorageFloat(storage, "time_rate", 1.0);
  // An infinite or not-a-number rate falls back to normal speed.
  time_rate_ = std::isfinite(rate) ? rate : 1.0;
  // Keeps the low eight bits rather than limiting the value: 300 becomes 44 and 256 becomes 0.
  transparent_level_ = static_cast<std::uint8_t>(ReadStorageInt(storage, "transparentlevel", 255) & 0xFF);
  aliases_ = ReadStorageString(storage, "aliases", "");
  redefined_params_ = ReadStorageString(storage, "redefinedparams", "");
  const std::string extra = ReadStorageString(storage, "extraparams", "");
  if (!extra.empty()) {
    extra_params_ = CreateObject<TParamCollection>();
    for (const auto& [name, value] : SplitNameValuePairs(extra)) extra_params_->SetParam(name, Variant(value));
  }
  LoadSounds(storage);
  LoadFunction(storage);
}

void TAbstractWidget::LoadSounds(const HierStoragePtr& storage) {
  // Without stored sounds the widget keeps the collection it has, if any.
  if (storage->GetChildCount("sounds") == 0) return;
  sounds_ = CreateAndLoadFromChild<TSoundCollection>(storage, "sounds");
}

void TAbstractWidget::LoadFunction(const HierStoragePtr& storage) {
  if (storage->GetChildCount("function_widget") == 0) return;
  // An object of another kind gives null here, and the rest of the class then treats the widget as
  // having no function. The old links go because their rows belong to the former function;
  // SetOwner or the next push binds new ones.
  function_ = std::dynamic_pointer_cast<IFunction>(CreateObjectFromChild(storage, "function_widget"));
  output_links_.clear();
  input_links_.clear();
}

void TAbstractWidget::SaveData(const HierStoragePtr& storage) {
  TPropertyObject::SaveData(storage);
  // The last argument says whether the key is written, so values equal to the defaults of LoadData
  // are left out of the storage.
  WriteStorageBool(storage, "paused", paused_, paused_);
  WriteStorageInt(storage, "currenttime", start_time_, start_time_ != 0);
  WriteStorageInt(storage, "timetolive", time_to_live_, time_to_live_ != 0);
  WriteStorageFloat(storage, "time_rate", time_rate_, time_rate_ != 1.0);
  WriteStorageInt(storage, "transparentlevel", transparent_level_, transparent_level_ != 255);
  WriteStorageString(storage, "aliases", aliases_, !aliases_.empty());
  WriteStorageString(storage, "redefinedparams", redefined_params_, !redefined_params_.empty());
  if (extra_params_) {
    std::string text;
    for (int i = 0; i < extra_params_->GetCount(); ++i) {
      const ParamPtr param = extra_params_->GetParam(Variant(i));
      // Interface values are left out, as the text form holds only name and value. Two parameters
      // a and b with values 1 and 2 become \a=1\b=2, which LoadData splits again.
      if (!param || param->GetValue().IsInterface()) continue;
      text += '\\';
      text += param->GetName();
      text += '=';
      text += param->GetValue().AsString();
    }
    WriteStorageString(storage, "extraparams", text);
  }
  if (sounds_) SavePersistentToChild(sounds_, storage, "");
  if (function_) SavePersistentToChild(function_, storage, "function_widget");
}

void TAbstractWidget::ClearContents() {
  extra_params_.reset();
  sounds_.reset();
  function_.reset();
  // The links describe rows of the function just dropped, so they go with it.
  output_links_.clear();
  input_links_.clear();
  TPropertyObject::ClearContents();
}

// [SECTION] Owner, clock

void TAbstractWidget::SetOwner(const WidgetOwnerPtr& owner) {
  owner_ = owner;
  // The raw pointer mirrors owner_ for quick access in the geometry, sound and path methods, so
  // both must change together, here and in Detach.
  owner_raw_ = owner.get();
  BumpWidgetTreeGeneration();
  // Needs the owner in place, because a source may be a path through it, and comes before the
  // function so that its first push reads the copied values.
  ApplyRedefinedParams();
  if (function_) {
    function_->Bind(nullptr);
    // The order matters: links are found first, Prepare then sees the current properties, and the
    // first calculation gives the widget its values before any tick.
    BindFunctionLinks();
    PrepareFunction();
    CalculateFunction();
  }
}

void TAbstractWidget::Detach() {
  // Unbinds while the owner is still set; the bump below then keeps path links from using targets
  // found through the old place in the tree.
  if (function_) function_->Unbind();
  owner_.reset();
  owner_raw_ = nullptr;
  BumpWidgetTreeGeneration();
}

void TAbstractWidget::AdvanceTime(int elapsed_ms) {
  advanced_ = true;
  // Added in 64 bits and limited, so a clock near the largest integer stays there instead of
  // wrapping to a negative time.
  current_time_ = SaturateToInt(std::int64_t{current_time_} + elapsed_ms);
  // A lifetime of 0 or less means no limit. With 500, a clock at 490 and a tick of 16 reach 506
  // and mark the widget dead; the function still calculates on that tick.
  if (time_to_live_ > 0 && current_time_ >= time_to_live_) SetDead(true);
  CalculateFunction();
}

void TAbstractWidget::Restart() {
  // Goes back to 0, not to the stored start time.
  current_time_ = 0;
  paused_ = false;
  PrepareFunction();
  // A tick of zero length lets the function and derived classes show the state at time 0 at once,
  // and may already mark the widget dead if its function moves the clock past the lifetime.
  AdvanceTime(0);
}

void TAbstractWidget::Show(bool value) {
  SetVisible(value);
  // Showing clears the pause even when it was set separately before the widget was hidden.
  SetPaused(!value);
}

// [SECTION] Geometry and input defaults

TPoint TAbstractWidget::ScreenToOwner(const TPoint& point) {
  return HasOwner() ? owner_raw_->ScreenToLocal(point) : point;
}

TRect TAbstractWidget::GetBoundsRect() {
  const double left = GetLeft();
  const double top = GetTop();
  // Rounds the edges, not the size, so neighbours that share an edge meet on the same pixel: left
  // 10.6 with width 20 gives 11 and 31.
  return {RoundToInt(left), RoundToInt(top), RoundToInt(left + GetWidth()), RoundToInt(top + GetHeight())};
}

void TAbstractWidget::SetTransparentLevel(std::uint8_t value) {
  // Only a real difference marks the widget changed, so writing the same level on every tick
  // causes no extra work here.
  if (value != transparent_level_) SetChanged(true);
  transparent_level_ = value;
}

WidgetPtr TAbstractWidget::WidgetAtPos(const TPoint& point) {
  if (IsVisible() && IsMouseStop() && HitTest(point, false)) {
    return std::static_pointer_cast<TAbstractWidget>(shared_from_this());
  }
  return nullptr;
}

bool TAbstractWidget::HitTest(const TPoint& point, bool ignore_visibility) {
  if (!ignore_visibility && !IsVisible()) return false;
  const TRect r = GetBoundsRect();
  // All four edges count as inside: bounds from 10 to 30 accept both X = 10 and X = 30.
  return point.X >= r.Left && point.X <= r.Right && point.Y >= r.Top && point.Y <= r.Bottom;
}

// [SECTION] Sounds

platform::SoundHandle TAbstractWidget::PlaySound(std::string_view name, bool override_definition, int pan,
                                                 int volume) {
  // The result 0 stands for nothing played: no sounds, no owner, an unknown name or no engine.
  if (!sounds_ || !HasOwner()) return 0;
  const SoundPtr sound = sounds_->GetSound(Variant(name));
  IEngine* engine = sound ? owner_raw_->GetEngine() : nullptr;
  if (!engine) return 0;
  if (!override_definition) return engine->PlaySound(sound);
  // The sound object is shared by later plays, so the caller's pan and volume are set only around
  // this one call and the stored ones put back afterwards.
  const int saved_pan = sound->GetPan();
  const int saved_volume = sound->GetVolume();
  sound->SetPan(pan);
  sound->SetVolume(volume);
  const platform::SoundHandle channel = engine->PlaySound(sound);
  sound->SetPan(saved_pan);
  sound->SetVolume(saved_volume);
  return channel;
}

void TAbstractWidget::StopSound(std::string_view name) {
  if (!sounds_ || !HasOwner()) return;
  const SoundPtr sound = sounds_->GetSound(Variant(name));
  IEngine* engine = sound ? owner_raw_->GetEngine() : nullptr;
  if (engine) engine->StopSound(sound);
}

// [SECTION] Paths

std::string TAbstractWidget::GetFullName() {
  const std::string& name = GetName();
  // A widget without an owner is the root of its own path.
  if (!HasOwner()) return "/" + name;
  std::string full = owner_raw_->GetFullName();
  // An unnamed widget adds no segment and so reports its owner's path: under "/main" a child "ok"
  // gives "/main/ok", a nameless one "/main".
  if (!name.empty()) {
    full += '/';
    full += name;
  }
  return full;
}

// A plain widget has no children; a class that has some overrides this, and FindChild and the path
// walk then find them by name.
WidgetPtr TAbstractWidget::GetChild(const Variant&) { return nullptr; }

WidgetPtr TAbstractWidget::FindChild(std::string_view name) { return GetChild(Variant(name)); }

WidgetPtr TAbstractWidget::FindWidget(std::string_view path) {
  // Walks down and up the tree segment by segment, so no path, however long, deepens the
  // stack. An owner that is no widget (the screen) and a window answer for themselves with
  // the widget they resolve paths from, and the walk goes on from there.
  WidgetPtr current = std::static_pointer_cast<TAbstractWidget>(shared_from_this());
  // An empty path skips the loop and gives the widget itself, which is what the calls with {}
  // below rely on.
  std::string_view rest = path;
  while (!rest.empty()) {
    // Only this class offers the single-step look-up used below. Another kind of widget gets the
    // whole remaining path, and since that is a nested call it needs a permitted step; a refusal
    // counts as not found.
    auto* node = dynamic_cast<TAbstractWidget*>(current.get());
    if (node == nullptr) {
      TPropertyChainStep step;
      return step.Allowed() ? current->FindWidget(rest) : nullptr;
    }
    // Takes one segment per round: for "../ok" the first round moves to the owner and the second
    // to its child "ok". A segment that leads nowhere ends the walk with null.
    const auto [head, tail] = SplitWidgetPath(rest);
    rest = tail;
    if (head == ".") continue;
    if (head == ".." || head == "window:") {
      const WidgetOwnerPtr owner = node->GetOwner();
      if (!owner) return nullptr;
      if (head == "..") {
        if (auto owner_widget = std::dynamic_pointer_cast<IWidget>(owner)) {
          current = std::move(owner_widget);
        } else {
          current = owner->FindWidget({});
        }
      } else {
        const WindowPtr window = owner->GetWindow();
        current = window ? window->FindWidget({}) : nullptr;
      }
    } else {
      current = node->FindChild(head);
    }
    if (!current) return nullptr;
  }
  return current;
}

WidgetPtr TAbstractWidget::ResolvePropertyPath(std::string_view path, std::string_view& property) {
  WidgetPtr current = std::static_pointer_cast<TAbstractWidget>(shared_from_this());
  std::string_view rest = path;
  // Every segment before the last slash names a widget and the remainder is the property:
  // "../ok/visible" goes to the owner, then to "ok", and leaves "visible".
  while (current && rest.find('/') != std::string_view::npos) {
    const auto [head, tail] = SplitWidgetPath(rest);
    current = current->FindWidget(head);
    rest = tail;
  }
  // A view into the caller's path, valid only as long as that text. After a failed walk it holds
  // whatever was left, so callers check the widget first.
  property = rest;
  return current;
}

// [SECTION] Properties

void TAbstractWidget::SetProperty(std::string_view name, const Variant& value) {
  // Overrides of DoSetProperty may throw on a bad value; only writes that come through here are
  // shielded, so outside callers should use this method.
  try {
    DoSetProperty(name, value);
  } catch (const std::exception&) {
    // A value that does not convert leaves the widget as it was.
  }
}

void TAbstractWidget::DoGetProperty(std::string_view name, Variant& value) {
  // The search goes from paths to built-in names, extra parameters and aliases, and the first
  // match wins. An extra parameter called "left" is therefore hidden by the built-in one.
  if (name.find('/') != std::string_view::npos) {
    TPropertyChainStep step;
    std::string_view property;
    const WidgetPtr target = step.Allowed() ? ResolvePropertyPath(name, property) : nullptr;
    value = target ? target->GetProperty(property) : Variant::MakeNull();
    return;
  }
  if (GetBuiltIn(name, value)) return;
  if (extra_params_) {
    if (const Variant* extra = extra_params_->FindValue(name)) {
      value = *extra;
      return;
    }
  }
  // Owns the text of the alias target; the view below points into it and must stay valid through
  // the nested call.
  std::string storage;
  const std::string_view target = FindAlias(name, storage);
  if (!target.empty()) {
    // Aliases can lead to each other, as in \a=b\b=a. The step stays in scope during the nested
    // call, and once one is refused the chain ends with null.
    TPropertyChainStep step;
    if (step.Allowed()) {
      // Starts the whole search again through the virtual method, so an alias may name a path, an
      // extra parameter or a property of a derived class.
      DoGetProperty(target, value);
      return;
    }
  }
  value = Variant::MakeNull();
}

void TAbstractWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name.find('/') != std::string_view::npos) {
    TPropertyChainStep step;
    if (!step.Allowed()) return;
    std::string_view property;
    if (const WidgetPtr target = ResolvePropertyPath(name, property)) target->SetProperty(property, value);
    return;
  }
  // Read-only built-in names count as handled too, so the write stops here and cannot reach an
  // extra parameter or alias of the same name.
  if (SetBuiltIn(name, value)) return;
  if (extra_params_) {
    // Changes existing extra parameters only; SetExtraParam is what adds one. A name that no stage
    // knows is ignored silently.
    if (const ParamPtr extra = extra_params_->FindParam(name)) {
      extra->SetValue(value);
      return;
    }
  }
  std::string storage;
  const std::string_view target = FindAlias(name, storage);
  if (!target.empty()) {
    TPropertyChainStep step;
    if (step.Allowed()) DoSetProperty(target, value);
  }
}

std::string_view TAbstractWidget::FindAlias(std::string_view name, std::string& storage) const {
  if (name.empty() || aliases_.empty()) return {};
  // The alias counts only when written as "\" + Name + "=" (exact case).
  bool declared = false;
  // The name can also occur inside another name or a value, so each hit is checked. For "b" in
  // \ab=c\b=d the first hit follows an "a" and fails; the second stands between the separator and
  // the equals sign.
  for (std::size_t at = aliases_.find(name); at != std::string::npos; at = aliases_.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if (at > 0 && aliases_[at - 1] == kParamSeparator && end < aliases_.size() && aliases_[end] == kParamAssign) {
      declared = true;
      break;
    }
  }
  if (!declared) return {};
  auto target = FindNameValue(aliases_, name);
  // An alias to itself counts as none, which spares a pointless round through the property search.
  if (!target || *target == name) return {};
  // The returned view points into the caller's string, not into aliases_, so it lives as long as
  // that string.
  storage = std::move(*target);
  return storage;
}

// False means the name is not built in and lets the search go on; value is then untouched.
bool TAbstractWidget::GetBuiltIn(std::string_view name, Variant& value) {
  if (name == "currenttime") value = Variant(current_time_);
  else if (name == "name") value = Variant(GetName());
  else if (name == "dead") value = Variant(IsDead());
  else if (name == "paused") value = Variant(IsPaused());
  else if (name == "visible") value = Variant(IsVisible());
  else if (name == "z") value = Variant(GetZ());
  else if (name == "anchor_left") value = Variant(GetAnchorLeft());
  else if (name == "anchor_top") value = Variant(GetAnchorTop());
  else if (name == "left") value = Variant(GetLeft());
  else if (name == "top") value = Variant(GetTop());
  else if (name == "width") value = Variant(GetWidth());
  else if (name == "height") value = Variant(GetHeight());
  else if (name == "enabled") value = Variant(IsEnabled());
  else if (name == "tabstop") value = Variant(IsTabStop());
  else if (name == "mousestop") value = Variant(IsMouseStop());
  else if (name == "timetolive") value = Variant(time_to_live_);
  else if (name == "time_rate") value = Variant(time_rate_);
  else if (name == "owner") value = Variant(std::shared_ptr<IInterface>(GetOwner()));
  else if (name == "transparentlevel") value = Variant(int{transparent_level_});
  else if (name == "image") value = Variant(std::shared_ptr<IInterface>(GetImage()));
  else return false;
  return true;
}

// True means the name was recognised, not that the value was taken: one that does not convert is
// dropped and the search still stops.
bool TAbstractWidget::SetBuiltIn(std::string_view name, const Variant& value) {
  if (name == "currenttime") {
    if (const auto v = PropertyInt(value); v && *v != current_time_) {
      SetChanged(true);
      // Moves only the running clock; the start time that gets saved stays as loaded.
      current_time_ = *v;
    }
  } else if (name == "name") {
    SetName(value.AsString());
  } else if (name == "dead") {
    if (const auto v = PropertyBool(value)) SetDead(*v);
  } else if (name == "paused") {
    if (const auto v = PropertyBool(value)) SetPaused(*v);
  } else if (name == "visible") {
    if (const auto v = PropertyBool(value)) SetVisible(*v);
  } else if (name == "z") {
    if (const auto v = PropertyInt(value)) SetZ(*v);
  } else if (name == "anchor_left") {
    if (const auto v = PropertyFloat(value)) SetAnchorLeft(*v);
  } else if (name == "anchor_top") {
    if (const auto v = PropertyFloat(value)) SetAnchorTop(*v);
  } else if (name == "enabled") {
    if (const auto v = PropertyBool(value)) SetEnabled(*v);
  } else if (name == "tabstop") {
    if (const auto v = PropertyBool(value)) SetTabStop(*v);
  } else if (name == "mousestop") {
    if (const auto v = PropertyBool(value)) SetMouseStop(*v);
  } else if (name == "timetolive") {
    // Takes effect on the next tick, when AdvanceTime compares it with the clock.
    if (const auto v = PropertyInt(value)) time_to_live_ = *v;
  } else if (name == "time_rate") {
    if (const auto v = PropertyFloat(value)) time_rate_ = *v;
  } else if (name == "transparentlevel") {
    // Wraps as loading does: 256 becomes 0 and -1 becomes 255.
    if (const auto v = PropertyInt64(value)) SetTransparentLevel(static_cast<std::uint8_t>(*v & 0xFF));
  } else if (name == "left" || name == "top" || name == "width" || name == "height" || name == "owner" ||
             name == "image") {
    // Read-only here.
  } else {
    return false;
  }
  return true;
}

void TAbstractWidget::SetExtraParam(std::string_view name, const Variant& value) {
  // The collection is made on first use; a null one means there are no extra parameters.
  if (!extra_params_) extra_params_ = CreateObject<TParamCollection>();
  extra_params_->SetParam(name, value);
}

void TAbstractWidget::ApplyRedefinedParams() {
  if (redefined_params_.empty()) return;
  // Each pair reads \target=source and is copied once per SetOwner, not kept in step:
  // \visible=../enabled takes the owner's state at that moment.
  for (const auto& [target, source] : SplitNameValuePairs(redefined_params_)) {
    try {
      Variant value;
      DoGetProperty(source, value);
      SetProperty(target, value);
    } catch (const std::exception&) {
      // A pair that fails is skipped.
    }
  }
}

// [SECTION] Function protocol

void TAbstractWidget::BindFunctionLinks() {
  // Lists the function's named cells once, so that a tick need not ask for the names again. Column
  // 0 holds the outputs and column 1 the inputs.
  output_links_.clear();
  input_links_.clear();
  if (!function_) return;
  const auto collect = [this](int col, int count, std::vector<TFunctionLink>& links) {
    for (int row = 0; row < count; ++row) {
      const std::string& name = function_->GetCellLinkName(col, row);
      // Cells without a name are skipped, so a link's place in the list can differ from its row;
      // with rows 0 and 2 named, the second link carries row 2.
      if (name.empty()) continue;
      TFunctionLink link;
      link.row = row;
      link.name = name;
      link.is_path = name.find('/') != std::string::npos;
      links.push_back(std::move(link));
    }
  };
  collect(0, function_->GetOutputCount(), output_links_);
  collect(1, function_->GetInputCount(), input_links_);
  // Remembered only for comparison, so that a push can tell when the links belong to another
  // function.
  links_function_ = function_.get();
}

WidgetPtr TAbstractWidget::LinkTarget(TFunctionLink& link) {
  const std::uint64_t generation = WidgetTreeGeneration();
  WidgetPtr target = link.target.lock();
  // The cached widget counts only while it is alive and no rename, SetOwner or Detach has changed
  // the generation since. Otherwise the path might now lead to a different widget.
  if (target && link.generation == generation) return target;
  TPropertyChainStep step;
  if (!step.Allowed()) return nullptr;
  std::string_view property;
  target = ResolvePropertyPath(link.name, property);
  link.property = property;
  // A failed look-up stores null, so the path is tried again on the next use and a widget added
  // later is found.
  link.target = target;
  link.generation = generation;
  return target;
}

Variant TAbstractWidget::ReadLink(TFunctionLink& link) {
  // A path that leads nowhere leaves this empty, and the push then skips the cell.
  Variant value;
  if (!link.is_path) {
    DoGetProperty(link.name, value);
  } else if (const WidgetPtr target = LinkTarget(link)) {
    value = target->GetProperty(link.property);
  }
  return value;
}

void TAbstractWidget::WriteLink(TFunctionLink& link, const Variant& value) {
  if (!link.is_path) {
    // Uses the shielded write, so a result the property cannot take does not break the tick.
    SetProperty(link.name, value);
  } else if (const WidgetPtr target = LinkTarget(link)) {
    target->SetProperty(link.property, value);
  }
}

void TAbstractWidget::PushPropertiesToFunction() {
  // The function can be replaced without a new SetOwner; its rows must be listed before the old
  // links are used on it.
  if (links_function_ != function_.get()) BindFunctionLinks();
  // Outputs are loaded as well as inputs, so the function starts from what the properties hold
  // now, including changes made from outside since the last tick.
  for (TFunctionLink& link : output_links_) {
    const Variant value = ReadLink(link);
    if (value.IsEmpty()) continue;
    if (const auto number = value.TryFloat()) function_->SetOutput(link.row, static_cast<float>(*number));
  }
  for (TFunctionLink& link : input_links_) {
    const Variant value = ReadLink(link);
    if (value.IsEmpty()) continue;
    // Values that are no number leave the cell as it was. Cells take single-precision numbers, so
    // a large integer loses its last digits: 16777217 arrives as 16777216.
    if (const auto number = value.TryFloat()) function_->SetInput(link.row, static_cast<float>(*number));
  }
}

void TAbstractWidget::PullPropertiesFromFunction() {
  // Each linked output is written back on each call, changed or not; inputs are never written. The
  // links must be up to date, which the push before it ensures.
  for (TFunctionLink& link : output_links_) {
    WriteLink(link, Variant(static_cast<double>(function_->GetOutput(link.row))));
  }
}

void TAbstractWidget::PrepareFunction() {
  if (!function_) return;
  // Push, work, pull is a fixed order here and in CalculateFunction: without the push the function
  // would work on old values, and without the pull its results would not reach the widgets.
  PushPropertiesToFunction();
  function_->Prepare();
  PullPropertiesFromFunction();
}

void TAbstractWidget::CalculateFunction() {
  // Runs on every AdvanceTime, so a widget without a function leaves at once.
  if (!function_) return;
  PushPropertiesToFunction();
  function_->Calculate();
  PullPropertiesFromFunction();
}

}  // namespace qm
