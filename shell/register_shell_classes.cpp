/*
 * Connects type strings to the shell's classes, so that objects can be registered under those
 * strings. One constant table holds the pairs; RegisterShellClasses walks it once, and
 * ShellClassNames exposes its first column. A new class therefore needs one row and a matching
 * change of the count, and the list of names follows by itself.
 */
#include <array>
#include <iterator>
#include <string_view>

#include "engine/core/abstract_object.h"
#include "shell/dialogs/name_entry_screens.h"
#include "shell/dialogs/options_screens.h"
#include "shell/dialogs/query_dialogs.h"
#include "shell/dialogs/quit_screen.h"
#include "shell/dialogs/user_profiles_screen.h"
#include "shell/game/game.h"
#include "shell/resources/resource_file.h"
#include "shell/screens/game_screen.h"
#include "shell/settings/settings_commands.h"
#include "shell/splash/splash_screens.h"
#include "shell/splash/step_loaders.h"
#include "shell/shell_classes.h"

namespace qm {

namespace {

// Each row stores a plain function pointer to one instantiation of RegisterObjectClass. The class
// is fixed by the template argument, so rows for different classes share one type and can sit in
// one array.
struct TShellClassRow {
  std::string_view type_name;
  void (*register_class)(std::string_view);
};

constexpr TShellClassRow kShellClasses[] = {
    // the game and its screens
    {"Game",                                 &RegisterObjectClass<TGame>},
    {"GameScreen",                           &RegisterObjectClass<TGameScreen>},
    // start-up and loading screens
    {"GameScreenSplash",                     &RegisterObjectClass<TGameScreenSplash>},
    {"GameScreenSplashLogos",                &RegisterObjectClass<TGameScreenSplashLogos>},
    {"GameScreenSplashProgress",             &RegisterObjectClass<TGameScreenSplashProgress>},
    {"GameScreenSplashSelfRefresh",          &RegisterObjectClass<TGameScreenSplashSelfRefresh>},
    {"GameScreenSplashResourceLoad",         &RegisterObjectClass<TGameScreenSplashResourceLoad>},
    {"GameScreenSplashResourceDefsLoad",     &RegisterObjectClass<TGameScreenSplashResourceDefsLoad>},
    // standard dialogs
    {"GameScreenQueryDialog",                &RegisterObjectClass<TGameScreenQueryDialog>},
    {"GameScreenQueryDeleteProfile",         &RegisterObjectClass<TGameScreenQueryDeleteProfile>},
    {"GameScreenOptions",                    &RegisterObjectClass<TGameScreenOptions>},
    {"GameScreenOptionsWideScreen",          &RegisterObjectClass<TGameScreenOptionsWideScreen>},
    {"GameScreenQuit",                       &RegisterObjectClass<TGameScreenQuit>},
    {"GameScreenNewUser",                    &RegisterObjectClass<TGameScreenNewUser>},
    {"GameScreenUserProfiles",               &RegisterObjectClass<TGameScreenUserProfiles>},
    {"GameScreenSubmitScore",                &RegisterObjectClass<TGameScreenSubmitScore>},
    {"GameScreenSubmitError",                &RegisterObjectClass<TGameScreenSubmitError>},
    // custom-settings commands
    {"param_command",                        &RegisterObjectClass<TParamSettingsCommand>},
    {"load_resource_command",                &RegisterObjectClass<TLoadResourcesSettingsCommand>},
    {"add_widget_command",                   &RegisterObjectClass<TAddWidgetSettingsCommand>},
    {"widget_change_property_value_command", &RegisterObjectClass<TWidgetChangePropertyValueSettingsCommand>},
    // resource files
    {"ResourceFile",                         &RegisterObjectClass<TResourceFile>},
};
// Written out by hand so that adding or dropping a row must be confirmed here. With a 23rd row and
// this still at 22, the assertion below stops the build; without it, the last name would be
// missing from kShellClassNames.
constexpr std::size_t kShellClassCount = 22;
static_assert(std::size(kShellClasses) == kShellClassCount, "one row per registered type string");

// The lambda is called on the spot and its result is a compile-time constant. Names are copied
// from the rows in the same order, so index i means the same class in both arrays. The views point
// at string literals, which last for the whole program.
constexpr auto kShellClassNames = [] {
  std::array<std::string_view, kShellClassCount> names{};
  for (std::size_t i = 0; i < kShellClassCount; ++i) names[i] = kShellClasses[i].type_name;
  return names;
}();

}  // namespace

void RegisterShellClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the loop, so a call made again while the rows are being registered returns at once,
  // as does any later call.
  registered = true;
  for (const TShellClassRow& row : kShellClasses) row.register_class(row.type_name);
}

// The span refers to the static array and owns nothing, so callers may keep it.
std::span<const std::string_view> ShellClassNames() { return kShellClassNames; }

}  // namespace qm
