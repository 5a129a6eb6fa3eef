#pragma once

#include <span>
#include <string_view>

namespace qm {

// Registers the widget toolkit's classes; safe to call more than once.
void RegisterWidgetClasses();

// The type strings RegisterWidgetClasses registers, in its order.
std::span<const std::string_view> WidgetClassNames();

}  // namespace qm
