/*
 * Sends commands to a tools control and checks its whole visible effect at once: state, active
 * tool, cursor, frame and the two tool images. Each command goes through Notify, and State then
 * folds the result into one string that is compared with the expected text. One screen holds
 * images under a board group that the control finds by itself, the other holds images that the
 * control reaches through paths in its own parameters. The control must be switched to "active"
 * before a tool command can show an effect.
 */
#include "puzzle/controls/tools_control.h"

#include <gtest/gtest.h>

#include <string>

#include "puzzle/game_codes.h"
#include "tests/puzzle/screen_test_support.h"

namespace qm::testing {
namespace {

// The images start enabled, so a 0 in the expected text means that the tools control disabled
// them.
std::string Image(const std::string& name) {
  return WidgetXml("Control", name, R"(enabled="yes" width="4" height="4")");
}

// Tools that find the board's images, and on a screen without a board tools whose images
// are named by their own properties.
std::string ToolsScreens() {
  // The frame carries one position for each tool, and these are the coordinates expected later:
  // 10,20 beside the arrow and 30,40 beside the hammer.
  const std::string frame = WidgetXml("test_box", "frame", R"(extraparams="\arrow_x=10\arrow_y=20\hammer_x=30\hammer_y=40")");
  return ScreenXml("GS_Tools", "GameScreen",
                   WidgetXml("group_widget", "control_game_nonogram", "", Image("image_select") + Image("image_hammer")) +
                       WidgetXml("QuillamoreControlTools", "control_tools", "", frame)) +
         ScreenXml("GS_OwnTools", "GameScreen",
                   WidgetXml("group_widget", "own", "", Image("fill") + Image("break")) +
                       WidgetXml("QuillamoreControlTools", "other_tools",
                                 R"(extraparams="\arrow=../own/fill\hammer=../own/break")", frame));
}

class ToolsControlTest : public PuzzleScreenFixture {
 protected:
  void SetUp() override {
    PuzzleScreenFixture::SetUp();
    StartGame(ToolsScreens());
    ASSERT_TRUE(Game()->ShowGameScreen("GS_Tools", nullptr));
    Frames(1);
  }

  void Send(const std::string& tools, int code, const ParamCollectionPtr& params = nullptr) {
    Find(screen_, tools)->Notify(code, params);
  }
  // "<tools_state> <active_tool> <cursor> frame@x,y:visible images:enabled,enabled"
  std::string State(const std::string& tools, const std::string& arrow, const std::string& hammer) {
    // Positions are cut to whole numbers, which loses nothing for the integer coordinates used
    // here. The image digits report whether the images are enabled, not whether they are visible.
    const WidgetPtr control = Find(screen_, tools);
    const WidgetPtr frame = Find(screen_, tools + "/frame");
    return control->GetProperty("tools_state").AsString() + " " + control->GetProperty("active_tool").AsString() +
           " " + CurrentCursor() + " frame@" + std::to_string(static_cast<int>(frame->GetAnchorLeft())) + "," +
           std::to_string(static_cast<int>(frame->GetAnchorTop())) + ":" + (frame->IsVisible() ? "1" : "0") +
           " images:" + (Find(screen_, arrow)->IsEnabled() ? "1" : "0") + "," +
           (Find(screen_, hammer)->IsEnabled() ? "1" : "0");
  }

  // Send and State look widgets up on this screen, so a test that shows another screen must change
  // it first.
  std::string screen_ = "GS_Tools";
  std::string Board() { return State("control_tools", "control_game_nonogram/image_select", "control_game_nonogram/image_hammer"); }
};

TEST_F(ToolsControlTest, CommandsSwitchTheStateAndTheToolWithTheFrameAndTheCursor) {
  struct Step {
    const char* what;
    int code;
    ParamCollectionPtr params;
    std::string state;
  };
  // The steps run on one control and build on each other, so their order matters. The unknown name
  // "saw" comes while the hammer is active, which tells "nothing changed" apart from a fall back
  // to the arrow. Likewise the reset comes after a toggle to the hammer. Switching off hides the
  // frame but leaves it at 10,20, where the arrow had put it.
  const Step steps[] = {
      {"switched on: the arrow", NotifyToolsState, MakeParams({{"tools_state", Variant("active")}}),
       "active arrow arrow frame@10,20:1 images:1,1"},
      {"the hammer by name", NotifySetTool, MakeParams({{"active_tool", Variant("hammer")}}),
       "active hammer hammer frame@30,40:1 images:1,1"},
      {"a tool of another name changes nothing", NotifySetTool, MakeParams({{"active_tool", Variant("saw")}}),
       "active hammer hammer frame@30,40:1 images:1,1"},
      {"no parameters toggle", NotifySetTool, nullptr, "active arrow arrow frame@10,20:1 images:1,1"},
      {"and toggle back", NotifySetTool, nullptr, "active hammer hammer frame@30,40:1 images:1,1"},
      {"reset to the arrow", NotifyResetTool, nullptr, "active arrow arrow frame@10,20:1 images:1,1"},
      {"switched off", NotifyToolsState, MakeParams({{"tools_state", Variant("nonactive")}}),
       "nonactive arrow default frame@10,20:0 images:0,0"},
      {"a code the tools do not know", 5, nullptr, "nonactive arrow default frame@10,20:0 images:0,0"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Send("control_tools", step.code, step.params);
    EXPECT_EQ(Board(), step.state);
  }
}

TEST_F(ToolsControlTest, AToolIsSelectedOnlyWhileBothImagesShow) {
  Send("control_tools", NotifyToolsState, MakeParams({{"tools_state", Variant("active")}}));
  // Only the hammer image is hidden, yet both the selection by name and the toggle are refused.
  // The images still read 1,1 below because hiding one does not disable it.
  Find("GS_Tools", "control_game_nonogram/image_hammer")->SetVisible(false);
  Send("control_tools", NotifySetTool, MakeParams({{"active_tool", Variant("hammer")}}));
  Send("control_tools", NotifySetTool, nullptr);
  EXPECT_EQ(Board(), "active arrow arrow frame@10,20:1 images:1,1");
}

TEST_F(ToolsControlTest, WithoutTheBoardsImagesTheOwnPathsNameThem) {
  screen_ = "GS_OwnTools";
  ASSERT_TRUE(Game()->ShowGameScreen(screen_, nullptr));
  Frames(1);
  // A state other than "active" is kept as given but acts as switched off: the cursor is the
  // default and both images are disabled. The frame has not been placed yet, hence 0,0 rather than
  // the arrow's position.
  Send("other_tools", NotifyToolsState, MakeParams({{"tools_state", Variant("other")}}));
  EXPECT_EQ(State("other_tools", "own/fill", "own/break"), "other arrow default frame@0,0:0 images:0,0");
  Send("other_tools", NotifyToolsState, MakeParams({{"tools_state", Variant("active")}}));
  // Activation has selected the arrow, so a single toggle gives the hammer.
  Send("other_tools", NotifySetTool, nullptr);
  EXPECT_EQ(State("other_tools", "own/fill", "own/break"), "active hammer hammer frame@30,40:1 images:1,1");
}

}  // namespace
}  // namespace qm::testing
