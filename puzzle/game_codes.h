#pragma once

// The numbers and names the game's controls, screens and scenarios talk through.
//
// Commands go down: IWidget::Notify(code, params) on a receiver, params a parameter set or
// nil. A code means something only to the receivers listed with it (the same number may
// mean different things to different receivers); a receiver passes every command to the
// inherited Notify first and ignores the codes it does not list.
//
// Events go up: a game control calls OnEvent(sender, code, params) on its owner's event
// handler with its own widget as sender; screens tell senders apart by name, never by
// class. Event codes are unique in the game.
//
// Progress lives in the current profile's parameter set as text, under the keys below.

#include <array>
#include <string>
#include <string_view>

namespace qm {

// ---- commands: code                                receiver; parameters
inline constexpr int NotifyShowMap = 1;              // map control; "show_scroll" = "yes" scrolls up
inline constexpr int NotifySceneEvent = 3;           // scene control; answers evSceneEvent
inline constexpr int NotifyStartLevel = 5;           // nonogram, bonus control; the screen's show parameters
inline constexpr int NotifyRestartLevel = 6;         // nonogram (nil), bonus control (its show settings)
inline constexpr int NotifyCloseLevel = 7;           // nonogram control; nil: run the end-of-level scenario
inline constexpr int NotifyLevelResult = 7;          // map, scene control; the closed screen's results
inline constexpr int NotifyCompleteLocations = 8;    // map control; nil
inline constexpr int NotifyUseHint = 10;             // nonogram, bonus control; "name" of the hint button
inline constexpr int NotifyScenarioFinished = 11;    // game controls; "scenario_to_finalize"
inline constexpr int NotifyTutorialPart = 12;        // tutorial control; "tutorial_part"
inline constexpr int NotifyToolsState = 13;          // tools control; "tools_state" = "active" or other
inline constexpr int NotifySetTool = 14;             // tools control; "active_tool", nil toggles
inline constexpr int NotifyLocationResult = 15;      // map control; "location_expert"
inline constexpr int NotifyRefreshMedallion = 16;    // medallion control; nil
inline constexpr int NotifyShowMedallionPart = 17;   // medallion; "location_name", "location_expert"
inline constexpr int NotifyResetTool = 18;           // tools control; nil: back to the arrow
inline constexpr int NotifyShowScene = 20;           // scene control; "active_map_part", "show_scroll"
inline constexpr int NotifyInitShop = 21;            // shop control; the shop screen's show parameters
inline constexpr int NotifyRefreshMana = 22;         // scene control; nil
inline constexpr int NotifyItemBought = 23;          // shop control; nil
inline constexpr int NotifyStartCurrentLevel = 24;   // scene control; nil
inline constexpr int NotifyClearBoard = 25;          // nonogram, bonus control; nil

// ---- events: code                                  sender -> receiver; parameters
inline constexpr int evLocationClicked = 32770;      // map control -> map screen; "active_map_part"
inline constexpr int evStartLevel = 32771;           // scene control -> scene screen; "replay",
                                                     // "level_ref", "active_map_part", "show_tutorial"
inline constexpr int evSceneEvent = 32772;           // scene control -> scene screen; nil
inline constexpr int evLevelSolved = 32773;          // nonogram, bonus control -> their screen
inline constexpr int evLevelFailed = 32774;          // nonogram, bonus control -> their screen
inline constexpr int evLocationCompleted = 32775;    // scene, shop control; "location_name",
                                                     // "location_expert", "location_completed"
inline constexpr int evAllLocationsCompleted = 32776;  // map control -> map screen; nil
inline constexpr int evScenarioDone = 32778;         // map scroll, big-mosaic scenarios; nil
inline constexpr int evTutorialFinished = 32779;     // tutorial control -> tutorial screen; nil
inline constexpr int evTutorialSkip = 32780;         // tutorial control -> tutorial screen; nil
inline constexpr int evManaChanged = 32782;          // shop control -> shop screen; "mana_points"
inline constexpr int evReplayResult = 32783;         // scene control; "old_points", "new_points",
                                                     // "add_points"
inline constexpr int evShowItemInfo = 32784;         // shop control; "title", "icon_170", "desc",
                                                     // "after_buy"
inline constexpr int evCompleteLevelsFirst = 32785;  // shop control -> shop screen; nil
inline constexpr int evCompleteScene = 32786;        // scene control -> scene screen; nil
inline constexpr int evOpenShop = 32787;             // scene control; "start_level_after_quit"
inline constexpr int evStartNonogram = 32788;        // scene control -> scene screen; nil
inline constexpr int evSceneHint = 32789;            // scene control -> scene screen; nil

// ---- the map's locations and a location's layers
inline constexpr std::array<std::string_view, 8> kLocationNames = {
    "japan", "rome", "tibet", "egypt", "greece", "aztecs", "china", "arctica"};
inline constexpr std::array<std::string_view, 3> kLayerNames = {"layer_1", "layer_2", "layer_3"};

// ---- profile keys; <loc> a location, <ref> a level reference, <layer> a layer name
namespace profile_keys {

// Prefixes, completed by ProfileKey(prefix, ...).
inline constexpr std::string_view kLocationState = "location_state_";       // <loc>: kLocation*
inline constexpr std::string_view kExpertLocation = "expert_location_";     // <loc>: "yes"/"no"
inline constexpr std::string_view kCurrentLevel = "current_level_";         // <loc>: number, default 1
inline constexpr std::string_view kLocationLayer = "location_layer_";       // <loc>: <layer>, default
                                                                            // "layer_1"
inline constexpr std::string_view kBigMosaicCompleted = "big_mosaic_completed_";  // <loc>: "yes"
inline constexpr std::string_view kItems = "items_";       // <loc><layer>: names, each followed by ","
inline constexpr std::string_view kPoints = "points_";     // <ref>: best points of the level
inline constexpr std::string_view kAwardSpeed = "award_speed";  // <ref>: "yes" when earned
inline constexpr std::string_view kAwardHint = "award_hint";    // <ref>: "yes" when earned
inline constexpr std::string_view kAwardError = "award_error";  // <ref>: "yes" when earned
inline constexpr std::string_view kTrophyLocation = "trophy_";  // <loc>: "yes" when earned

// Values of kLocationState.
inline constexpr std::string_view kLocationLocked = "locked";
inline constexpr std::string_view kLocationAvailable = "available";
inline constexpr std::string_view kLocationCompleted = "completed";

// Whole keys.
inline constexpr std::string_view kMagicPoints = "magic_points";  // points to spend
inline constexpr std::string_view kErrorMedals = "error_medals";  // counts
inline constexpr std::string_view kHintMedals = "hint_medals";
inline constexpr std::string_view kSpeedMedals = "speed_medals";
inline constexpr std::string_view kTrophyErrorSmall = "trophy_error_small";  // "yes" when earned
inline constexpr std::string_view kTrophyErrorBig = "trophy_error_big";
inline constexpr std::string_view kTrophyHintSmall = "trophy_hint_small";
inline constexpr std::string_view kTrophyHintBig = "trophy_hint_big";
inline constexpr std::string_view kTrophySpeedSmall = "trophy_speed_small";
inline constexpr std::string_view kTrophySpeedBig = "trophy_speed_big";
inline constexpr std::string_view kShowTrophy = "show_trophy";  // names not yet shown, each + ","
inline constexpr std::string_view kShowHistory = "show_history";          // "yes" once shown
inline constexpr std::string_view kTutorialPassed = "tutorial_passed";    // "no" until done
inline constexpr std::string_view kNewBonusLevelsEnabled = "new_bonus_levels_enabled";  // "yes"
inline constexpr std::string_view kShowMap = "show_map";          // first-visit flags of the map
inline constexpr std::string_view kEnterToMap = "enter_to_map";
inline constexpr std::string_view kShowSceneHint = "show_scene_hint";  // "yes" once shown
inline constexpr std::string_view kShowHintError = "show_hint_error";  // "yes" once shown
inline constexpr std::string_view kShowHintButtonHint = "show_hint_button_hint";
inline constexpr std::string_view kShowRightButtonHint = "show_right_button_hint";
inline constexpr std::string_view kShowAutocompleteHint = "show_autocomplete_hint";
inline constexpr std::string_view kShowShopHint = "show_shop_hint";
inline constexpr std::string_view kShowHintAfterPurchase = "show_hint_after_purchase";
inline constexpr std::string_view kShowBonusHelp = "show_bonus_help";
inline constexpr std::string_view kUseRightButtonAsHammer = "UseRightButtonAsHammer";  // "yes"/"no"
inline constexpr std::string_view kUseAutoComplete = "UseAutoComplete";                // "yes"/"no"

// A prefix followed by its parts: ProfileKey(kItems, "rome", "layer_2") is
// "items_romelayer_2".
inline std::string ProfileKey(std::string_view prefix, std::string_view part,
                              std::string_view second_part = {}) {
  std::string key;
  key.reserve(prefix.size() + part.size() + second_part.size());
  key.append(prefix).append(part).append(second_part);
  return key;
}

}  // namespace profile_keys

}  // namespace qm
