#pragma once

// "QuillamoreControlTools": shows and switches the two tools of a level, the arrow that
// fills and the hammer that breaks, and sets the matching cursor.
//
// Partners: the tool images "control_game_nonogram/image_select" and
// "control_game_nonogram/image_hammer" of the screen, or, when one is missing, the widget at
// the path of the control's own property "arrow" or "hammer"; the child "frame" (the marker
// around the active tool) with the properties "arrow_x", "arrow_y", "hammer_x", "hammer_y".
// Properties (read): "tools_state" (the last one set: "active" or another text) and
// "active_tool" ("arrow" or "hammer").
// Commands: 13 "tools_state" = "active" turns the tools on (images enabled, frame shown,
// arrow), any other text off (cursor "default", images disabled, frame hidden); 14 selects
// "active_tool" or, without parameters, toggles, only while both images are visible; 18
// back to the arrow.

#include <string>

#include "widgets/controls/control_widget.h"

namespace qm {

class TQuillamoreControlTools : public TControlWidget {
 public:
  enum class Tool { kArrow, kHammer };

  void Notify(int code, const ParamCollectionPtr& params) override;

  Tool ActiveTool() const { return tool_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;

 private:
  void SetToolsState(const std::string& state);
  void SetTool(const ParamCollectionPtr& params);
  void Select(Tool tool);
  // The image of the screen, else the widget at the own property's path; nil when neither.
  WidgetPtr ToolImage(std::string_view screen_path, std::string_view own_property);
  void SelectCursor(std::string_view name);

  std::string tools_state_;
  Tool tool_ = Tool::kArrow;
};

}  // namespace qm
