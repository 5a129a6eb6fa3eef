#include <string_view>

#include "engine/core/abstract_object.h"
#include "shell/resources/resource_file.h"
#include "shell/shell_classes.h"

namespace qm {

namespace {

struct TShellClassRow {
  std::string_view type_name;
  void (*register_class)(std::string_view);
};

constexpr TShellClassRow kShellClasses[] = {
    // resource files
    {"ResourceFile", &RegisterObjectClass<TResourceFile>},
};

}  // namespace

void RegisterShellClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const TShellClassRow& row : kShellClasses) row.register_class(row.type_name);
}

}  // namespace qm
