/*
 * Makes the scene match the profile: one location visible, in it one layer, and in that layer the
 * magic items the player has. The layer is read from the profile first, because the key of the
 * item list contains it. The widgets are then walked from the outside in, each step ending quietly
 * when its widget is missing.
 */
#include "puzzle/scene/scene_layer_state.h"

#include <algorithm>

#include "puzzle/game_codes.h"
#include "widgets/widget_collection.h"

namespace qm {

namespace {

constexpr std::string_view kFirstLayer = "layer_1";

std::string ProfileText(const UserProfilePtr& profile, const std::string& key, std::string_view def) {
  const ParamCollectionPtr params = profile ? profile->GetParams() : nullptr;
  const Variant value = params ? params->GetParamValue(key, Variant(def)) : Variant(def);
  // An empty value counts as missing, so a location without a stored layer starts at "layer_1".
  return value.IsEmpty() ? std::string(def) : value.AsString();
}

std::string PropertyText(const WidgetPtr& widget, std::string_view name) {
  const Variant value = widget->GetProperty(name);
  return value.IsString() ? value.AsString() : std::string();
}

template <class Visit>
void ForEachChild(const WidgetPtr& widget, Visit visit) {
  const WidgetCollectionPtr children = widget ? widget->GetChildren() : nullptr;
  if (!children) return;
  for (int i = 0; i < children->GetCount(); ++i) {
    if (const WidgetPtr child = children->GetWidgetByIndex(i)) visit(child);
  }
}

WidgetPtr ChildNamed(const WidgetPtr& widget, std::string_view name) {
  const WidgetCollectionPtr children = widget ? widget->GetChildren() : nullptr;
  return children ? children->GetWidgetByName(name) : nullptr;
}

}  // namespace

// Empty entries are dropped: "a,,b," gives "a" and "b". Spaces are kept as part of a name.
std::vector<std::string> SplitNameList(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view entry = list.substr(0, comma);
    if (!entry.empty()) names.emplace_back(entry);
    // Needed to end the loop: npos + 1 wraps to 0, and removing nothing would repeat the last
    // entry forever.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return names;
}

void ApplySceneLayerState(const WidgetPtr& widget, const UserProfilePtr& profile, std::string_view location) {
  using namespace profile_keys;
  const std::string layer = ProfileText(profile, ProfileKey(kLocationLayer, location), kFirstLayer);
  const std::vector<std::string> bought = SplitNameList(ProfileText(profile, ProfileKey(kItems, location, layer), ""));

  const WidgetPtr locations = widget ? widget->FindWidget("../locations") : nullptr;
  if (!locations) return;
  // Runs before the location is looked up, so an unknown location leaves all of them hidden.
  ForEachChild(locations, [&](const WidgetPtr& child) { child->SetVisible(child->GetName() == location); });

  const WidgetPtr picture = ChildNamed(locations, location);
  if (!picture) return;
  ForEachChild(picture, [&](const WidgetPtr& child) {
    // Children without "layer" in their name keep their visibility.
    if (child->GetName().find("layer") == std::string::npos) return;
    const bool current = child->GetName() == layer;
    child->SetVisible(current);
    if (const WidgetPtr items = ChildNamed(child, "items")) items->SetVisible(current);
  });

  const WidgetPtr items = ChildNamed(ChildNamed(picture, layer), "items");
  if (!items) return;
  items->SetVisible(true);
  ForEachChild(items, [&](const WidgetPtr& item) {
    // Only "magic" items follow the purchases; others keep their state and visibility.
    if (PropertyText(item, "item_type") != "magic") return;
    const bool unlocked = std::find(bought.begin(), bought.end(), item->GetName()) != bought.end();
    item->SetProperty("state", Variant(unlocked ? "unlocked" : "locked"));
    item->SetVisible(unlocked);
  });
}

}  // namespace qm
