/*
 * Holds the active tool and keeps the cursor and the frame in step with it. Notify turns the three
 * commands into calls, and each change of tool ends in Select, which stores the tool, sets the
 * cursor and moves the frame. The tool images are looked up anew for each command that needs them,
 * so no pointer to them is held between commands.
 */
#include "puzzle/controls/tools_control.h"

#include "puzzle/game_codes.h"
#include "shell/cursors/cursor.h"
#include "widgets/core/widget_values.h"
#include "widgets/event_handler.h"
#include "widgets/game_screen_interfaces.h"
#include "widgets/widget_owner.h"

namespace qm {

namespace {

constexpr std::string_view kActive = "active";
constexpr std::string_view kArrowImage = "control_game_nonogram/image_select";
constexpr std::string_view kHammerImage = "control_game_nonogram/image_hammer";

// A value that is not text counts as empty, so a state of another type turns the tools off.
std::string TextOf(const Variant& value) { return value.IsString() ? value.AsString() : std::string(); }

void SetImageEnabled(const WidgetPtr& image, bool enabled) {
  if (image) image->SetEnabled(enabled);
}

}  // namespace

WidgetPtr TQuillamoreControlTools::ToolImage(std::string_view screen_path, std::string_view own_property) {
  const WidgetOwnerPtr owner = GetOwner();
  // The screen's image wins; the path in the own property is searched from this control, not from
  // its owner.
  if (WidgetPtr image = owner ? owner->FindWidget(screen_path) : nullptr) return image;
  const std::string path = TextOf(GetProperty(own_property));
  return path.empty() ? nullptr : FindWidget(path);
}

void TQuillamoreControlTools::Notify(int code, const ParamCollectionPtr& params) {
  TControlWidget::Notify(code, params);
  if (code == NotifyToolsState) {
    SetToolsState(params ? TextOf(params->GetParamValue("tools_state", Variant(""))) : std::string());
  } else if (code == NotifySetTool) {
    SetTool(params);
  } else if (code == NotifyResetTool) {
    // Unlike NotifySetTool, this asks neither for the images nor for their visibility.
    Select(Tool::kArrow);
  }
}

void TQuillamoreControlTools::SetToolsState(const std::string& state) {
  tools_state_ = state;
  const bool active = state == kActive;
  if (!active) SelectCursor("default");
  SetImageEnabled(ToolImage(kArrowImage, "arrow"), active);
  SetImageEnabled(ToolImage(kHammerImage, "hammer"), active);
  if (const WidgetPtr frame = FindChild("frame")) frame->SetVisible(active);
  // Turning the tools on starts from the arrow, whichever tool was active before. Turning them off
  // leaves tool_ unchanged, so "active_tool" still reports the last one.
  if (active) Select(Tool::kArrow);
}

void TQuillamoreControlTools::SetTool(const ParamCollectionPtr& params) {
  const WidgetPtr arrow = ToolImage(kArrowImage, "arrow");
  const WidgetPtr hammer = ToolImage(kHammerImage, "hammer");
  if (!arrow || !hammer || !arrow->IsVisible() || !hammer->IsVisible()) return;
  if (!params) {
    Select(tool_ == Tool::kArrow ? Tool::kHammer : Tool::kArrow);
    return;
  }
  // A missing or unknown name changes nothing; only null parameters toggle.
  const std::string wanted = TextOf(params->GetParamValue("active_tool", Variant("")));
  if (wanted == "hammer") {
    Select(Tool::kHammer);
  } else if (wanted == "arrow") {
    Select(Tool::kArrow);
  }
}

void TQuillamoreControlTools::Select(Tool tool) {
  tool_ = tool;
  const bool arrow = tool == Tool::kArrow;
  SelectCursor(arrow ? "arrow" : "hammer");
  const WidgetPtr frame = FindChild("frame");
  // The tool and the cursor have already changed by now, so a control without a frame still
  // switches.
  if (!frame) return;
  const auto place = [&frame](std::string_view name, double current) {
    // A position the frame does not define falls back to its current anchor, so the frame stays
    // put on that axis.
    return PropertyFloat(frame->GetProperty(name)).value_or(current);
  };
  frame->SetAnchorLeft(place(arrow ? "arrow_x" : "hammer_x", frame->GetAnchorLeft()));
  frame->SetAnchorTop(place(arrow ? "arrow_y" : "hammer_y", frame->GetAnchorTop()));
}

void TQuillamoreControlTools::SelectCursor(std::string_view name) {
  const EventHandlerPtr handler = GetEventHandler();
  const GameScreenOwnerPtr game = handler ? handler->GetGameScreenOwner() : nullptr;
  if (const auto cursors = game ? game->GetCursors() : nullptr) cursors->SelectCursor(name);
}

void TQuillamoreControlTools::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "tools_state") {
    value = Variant(tools_state_);
  } else if (name == "active_tool") {
    value = Variant(tool_ == Tool::kArrow ? "arrow" : "hammer");
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

}  // namespace qm
