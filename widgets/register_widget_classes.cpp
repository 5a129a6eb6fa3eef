/*
 * Ties the type strings of the widget classes to the code that registers them. One constexpr table
 * pairs each string with a function pointer, and both public functions draw on it:
 * RegisterWidgetClasses walks the rows and hands each string to its function, while
 * WidgetClassNames gives out a list of the same strings, built from the table at compile time. The
 * list therefore cannot drift from what gets registered, and it can be read before registration
 * has run. A new class needs its header, a row and a higher kWidgetClassCount.
 */
#include <array>
#include <iterator>

#include "engine/core/abstract_object.h"
#include "widgets/controls/animated_bar_control.h"
#include "widgets/controls/button_control.h"
#include "widgets/controls/check_box_control.h"
#include "widgets/controls/control_widget.h"
#include "widgets/controls/digit_timer_control.h"
#include "widgets/controls/edit_control.h"
#include "widgets/controls/high_scores_grid_control.h"
#include "widgets/controls/label_control.h"
#include "widgets/controls/list_box_control.h"
#include "widgets/controls/number_label_control.h"
#include "widgets/controls/progress_bar_control.h"
#include "widgets/controls/radio_group_control.h"
#include "widgets/controls/sequence_control.h"
#include "widgets/controls/text_vizualization_control.h"
#include "widgets/controls/track_bar_control.h"
#include "widgets/core/decorate_widget.h"
#include "widgets/core/group_widget.h"
#include "widgets/core/surface_widget.h"
#include "widgets/core/widget_factory.h"
#include "widgets/curve/curve_widget.h"
#include "widgets/effects/appearance_effect.h"
#include "widgets/effects/appearance_effect_collection.h"
#include "widgets/effects/effect_widget.h"
#include "widgets/effects/transition_effect.h"
#include "widgets/motion/move_widget.h"
#include "widgets/motion/rect_widget.h"
#include "widgets/resource/animation_widget.h"
#include "widgets/resource/blink_widget.h"
#include "widgets/resource/image_widget.h"
#include "widgets/resource/sound_widget.h"
#include "widgets/text/text_widget.h"
#include "widgets/transform/contour_widget.h"
#include "widgets/transform/cut_sector_widget.h"
#include "widgets/transform/masked_widget.h"
#include "widgets/transform/scroll_area_widget.h"
#include "widgets/transform/zoom_widget.h"
#include "widgets/widget_classes.h"

namespace qm {
namespace {

// Plain constant data, so the table is ready before any dynamic initialisation runs and does not
// depend on the order in which other units start up.
struct TWidgetClassRow {
  // Views a string literal, which lives as long as the program, so the view stays valid wherever
  // it is kept.
  std::string_view type_name;
  // The class is fixed by the template argument when the pointer is taken; only the string travels
  // at run time. Rows for unrelated types can so share one signature and one loop.
  void (*register_class)(std::string_view type_name);
};

// The strings are passed on exactly as spelled here, "sequience_transition_effect" included, so
// respelling one changes the name its class is registered under. Row order is both the order of
// registration and the order of WidgetClassNames. The assertion below counts rows and does not
// compare strings, so they must be kept distinct by hand.
constexpr TWidgetClassRow kWidgetClasses[] = {
    // Trees
    {"group_widget",                &RegisterObjectClass<TVisualGroupWidget>},
    {"replicator_widget",           &RegisterObjectClass<TReplicatorWidget>},
    // Controls
    {"Control",                     &RegisterObjectClass<TControlWidget>},
    {"ButtonControl",               &RegisterObjectClass<TButtonControl>},
    {"LabelControl",                &RegisterObjectClass<TLabelControl>},
    {"NumLabelControl",             &RegisterObjectClass<TNumLabelControl>},
    {"CheckBoxControl",             &RegisterObjectClass<TCheckBoxControl>},
    {"RadioGroupControl",           &RegisterObjectClass<TRadioGroupControl>},
    {"EditControl",                 &RegisterObjectClass<TEditControl>},
    {"ListBoxControl",              &RegisterObjectClass<TListBoxControl>},
    {"TrackBarControl",             &RegisterObjectClass<TTrackBarControl>},
    {"ProgressBarControl",          &RegisterObjectClass<TProgressBarControl>},
    {"AnimatedBarControl",          &RegisterObjectClass<TAnimatedBarControl>},
    {"SequenceControl",             &RegisterObjectClass<TSequenceControl>},
    {"HighScoresGridControl",       &RegisterObjectClass<THighScoresGridControl>},
    {"control_text_vizualization",  &RegisterObjectClass<TControlTextVizualization>},
    {"DigitTimerControl",           &RegisterObjectClass<TDigitTimerControl>},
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
    // Resources
    {"image_widget",                &RegisterObjectClass<TImageWidget>},
    {"animation_widget",            &RegisterObjectClass<TAnimationWidget>},
    {"sequence_animation_widget",   &RegisterObjectClass<TSequenceAnimationWidget>},
    {"blink_widget",                &RegisterObjectClass<TBlinkWidget>},
    {"sound_widget",                &RegisterObjectClass<TSoundWidget>},
    // Text
    {"text_widget",                 &RegisterObjectClass<TTextWidget>},
    // Shapes and motion
    {"rect_widget",                 &RegisterObjectClass<TRectWidget>},
    {"move_widget",                 &RegisterObjectClass<TMoveWidget>},
    {"circular_motion_widget",      &RegisterObjectClass<TCircularMotionWidget>},
    // Transforms
    {"smooth_move_widget",          &RegisterObjectClass<TSmoothMoveWidget>},
    {"zoom_widget",                 &RegisterObjectClass<TZoomWidget>},
    {"rotate_widget",               &RegisterObjectClass<TRotateWidget>},
    {"rotate_widget_timed",         &RegisterObjectClass<TTimedRotateWidget>},
    {"masked_widget",               &RegisterObjectClass<TMaskedSurfaceWidget>},
    {"contour_widget",              &RegisterObjectClass<TContourWidget>},
    {"cutsector_widget",            &RegisterObjectClass<TCutSectorWidget>},
    {"scrollarea_widget",           &RegisterObjectClass<TScrollAreaWidget>},
    // Curves
    {"curve_widget",                &RegisterObjectClass<TCurveWidget>},
};
// Sizes the names array and bounds the loop that fills it, so it must equal the number of rows.
constexpr std::size_t kWidgetClassCount = 42;
// Adding or removing a row without changing the count stops the build here. Otherwise a count of
// 41 would leave the last name out of the list.
static_assert(std::size(kWidgetClasses) == kWidgetClassCount, "one row per registered type string");

// A lambda called on the spot, so that a loop can fill a constant. The array has static storage,
// which the span from WidgetClassNames relies on.
constexpr auto kWidgetClassNames = [] {
  std::array<std::string_view, kWidgetClassCount> names{};
  for (std::size_t i = 0; i < kWidgetClassCount; ++i) names[i] = kWidgetClasses[i].type_name;
  return names;
}();

}  // namespace

// Calls after the first do nothing, so no class is registered twice through here.
void RegisterWidgetClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the loop, so a call arriving from within a registration returns at once instead of
  // walking the table again.
  registered = true;
  for (const TWidgetClassRow& row : kWidgetClasses) row.register_class(row.type_name);
}

// The span borrows the static array, so callers may keep it for the life of the program.
std::span<const std::string_view> WidgetClassNames() { return kWidgetClassNames; }

}  // namespace qm
