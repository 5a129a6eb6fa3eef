/*
 * Registers the scripting types and offers the type strings of its own table. Functions and paths
 * are registered first through their own routines, then the scenarios and the particle system row
 * by row. The list of names covers the table alone, not the functions and paths.
 */
#include <array>
#include <iterator>

#include "engine/core/abstract_object.h"
#include "scripting/functions/register_function_classes.h"
#include "scripting/particles/function_particle_system.h"
#include "scripting/paths/register_path_classes.h"
#include "scripting/scenarios/state_scenario.h"
#include "scripting/scenarios/target_scenarios.h"
#include "scripting/scenarios/test_scenario.h"
#include "scripting/scripting_classes.h"

namespace qm {
namespace {

struct TScriptingClassRow {
  std::string_view type_name;
  void (*register_class)(std::string_view type_name);
};

constexpr TScriptingClassRow kScriptingClasses[] = {
    // Scenarios
    {"transparent_scenario",     &RegisterObjectClass<TTransparentScenario>},
    {"move_scenario",            &RegisterObjectClass<TMoveScenario>},
    {"scenario",                 &RegisterObjectClass<TTestScenario>},
    {"state_scenario",           &RegisterObjectClass<TStateScenario>},
    // Particles
    {"function_particle_system", &RegisterObjectClass<TFunctionParticleSystem>},
};
constexpr std::size_t kScriptingClassCount = 5;
// The array of names below is sized by the count, so a row added or removed without changing the
// count stops the build.
static_assert(std::size(kScriptingClasses) == kScriptingClassCount, "one row per registered type string");

// Built at compile time from the same rows that are registered, so the two cannot drift apart.
constexpr auto kScriptingClassNames = [] {
  std::array<std::string_view, kScriptingClassCount> names{};
  for (std::size_t i = 0; i < kScriptingClassCount; ++i) names[i] = kScriptingClasses[i].type_name;
  return names;
}();

}  // namespace

void RegisterScriptingClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterFunctionClasses();
  RegisterPathClasses();
  for (const TScriptingClassRow& row : kScriptingClasses) row.register_class(row.type_name);
}

// The span refers to a constant array that lives as long as the program, so it may be kept, and it
// is valid before anything is registered.
std::span<const std::string_view> ScriptingClassNames() { return kScriptingClassNames; }

}  // namespace qm
