#include <array>
#include <iterator>

#include "engine/core/abstract_object.h"
#include "widgets/core/widget_factory.h"
#include "widgets/widget_classes.h"

namespace qm {
namespace {

struct TWidgetClassRow {
  std::string_view type_name;
  void (*register_class)(std::string_view type_name);
};

constexpr TWidgetClassRow kWidgetClasses[] = {
    // Templates
    {"WidgetFactory", &RegisterObjectClass<TWidgetFactory>},
};
constexpr std::size_t kWidgetClassCount = 1;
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
