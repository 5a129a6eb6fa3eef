#include <array>
#include <iterator>

#include "engine/core/abstract_object.h"
#include "widgets/controls/button_control.h"
#include "widgets/controls/control_widget.h"
#include "widgets/core/decorate_widget.h"
#include "widgets/core/group_widget.h"
#include "widgets/core/surface_widget.h"
#include "widgets/core/widget_factory.h"
#include "widgets/effects/appearance_effect.h"
#include "widgets/effects/appearance_effect_collection.h"
#include "widgets/effects/effect_widget.h"
#include "widgets/effects/transition_effect.h"
#include "widgets/widget_classes.h"

namespace qm {
namespace {

struct TWidgetClassRow {
  std::string_view type_name;
  void (*register_class)(std::string_view type_name);
};

constexpr TWidgetClassRow kWidgetClasses[] = {
    // Trees
    {"group_widget",                &RegisterObjectClass<TVisualGroupWidget>},
    {"replicator_widget",           &RegisterObjectClass<TReplicatorWidget>},
    // Controls
    {"Control",                     &RegisterObjectClass<TControlWidget>},
    {"ButtonControl",               &RegisterObjectClass<TButtonControl>},
    // Effects
    {"appearance_effect_widget",    &RegisterObjectClass<TAppearanceEffectWdiget>},
    {"appearance_effects",          &RegisterObjectClass<TAppearanceEffectCollection>},
    {"func_appearance_effect",      &RegisterObjectClass<TFunctionAppearanceEffect>},
    {"sequience_transition_effect", &RegisterObjectClass<TSequienceTransitionEffectWdiget>},
    // Pictures
    {"surface_widget",              &RegisterObjectClass<TSurfaceWidget>},
    {"linked_surface_widget",       &RegisterObjectClass<TLinkedSurfaceWidget>},
    // Templates
    {"WidgetFactory",               &RegisterObjectClass<TWidgetFactory>},
};
constexpr std::size_t kWidgetClassCount = 11;
static_assert(std::size(kWidgetClasses) == kWidgetClassCount, "one row per registered type string");

constexpr auto kWidgetClassNames = [] {
  std::array<std::string_view, kWidgetClassCount> names{};
  for (std::size_t i = 0; i < kWidgetClassCount; ++i) names[i] = kWidgetClasses[i].type_name;
  return names;
}();

}  // namespace

void RegisterWidgetClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const TWidgetClassRow& row : kWidgetClasses) row.register_class(row.type_name);
}

std::span<const std::string_view> WidgetClassNames() { return kWidgetClassNames; }

}  // namespace qm
