#include "tests/puzzle/board_test_support.h"

#include <utility>

#include "engine/core/abstract_object.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "platform/messages.h"
#include "puzzle/game_codes.h"
#include "puzzle/levels/level_def_ref.h"
#include "puzzle/puzzle_classes.h"
#include "scripting/scripting_classes.h"

namespace qm::testing {
namespace {

// An empty variant becomes an empty string here, so AsString is called only when there is a value.
std::string Text(const Variant& value) { return value.IsEmpty() ? std::string() : value.AsString(); }

// The comma depends on the text gathered so far: "a", "", "b" gives "a,,b", while an empty first
// part leaves no trace.
std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
  return text;
}

// Size "2_3" and code "1" give a factory named cell2_3_1. The %name% mark stays in the text as a
// placeholder for whoever creates the cell, while final_ms is written in at once as the length of
// the final animation.
std::string CellTemplate(const std::string& size, const std::string& code, int final_ms) {
  return R"(<widgetfactory type="WidgetFactory" name="cell)" + size + "_" + code + R"("><widgetstring>
      <widget type="QuillamoreCell" name="cell%name%" visible="yes"><widgets>
        <widget type="test_box" name="closed" visible="yes" width="8" height="8" color="$FF808080" extraparams="\highlight=no"/>
        <widget type="test_box" name="full" width="8" height="8" color="$FF202020"/>
        <widget type="test_box" name="empty" width="8" height="8" color="$FFE0E0E0"/>
        <widget type="test_box" name="final_animation" width="8" height="8" color="$FFC04040" extraparams="\animationtime=)" +
         std::to_string(final_ms) + R"("/>
      </widgets></widget></widgetstring></widgetfactory>)";
}

// With Crossing_shown a crossed digit shows a red mark instead of keeping "crossed".
std::string DigitTemplate(const std::string& size, bool crossing_shown) {
  // Both forms answer to the name crossed: the first through an alias to the visible property of
  // the child struck, the second through an extra parameter that starts at 0.
  const std::string crossing = crossing_shown ? R"(extraparams="\text=%text%" aliases="\crossed=struck/visible")"
                                              : R"(extraparams="\text=%text%\crossed=0")";
  return R"(<widgetfactory type="WidgetFactory" name="digit)" + size + R"("><widgetstring>
      <widget type="group_widget" name="digit%name%" visible="yes" )" + crossing + R"(><widgets>
        <widget type="test_box" name="face" visible="yes" width="4" height="6" color="$FF4060A0"/>
        <widget type="test_box" name="digit_on" width="4" height="6" color="$FFFFFF00"/>
        <widget type="test_box" name="struck" anchor_top="2" width="4" height="2" color="$FFE02020"/>
      </widgets></widget></widgetstring></widgetfactory>)";
}

// All sizes share the same figures and differ only in name. The x and y values are unequal, so a
// test that checks positions notices swapped axes.
std::string GridDef(const std::string& size) {
  return R"(<grid name=")" + size + R"("><properties>
      <param name="start_x" value="10"/><param name="start_y" value="20"/>
      <param name="regular_shift" value="1"/><param name="fivefold_shift" value="3"/>
      <param name="info_shift_x" value="-6"/><param name="info_shift_y" value="-8"/>
      <param name="info_regular_shift" value="1"/></properties></grid>)";
}

}  // namespace

// [SECTION] Game and screen

TBoardGame::TBoardGame() {
  // A current profile and two named cursors exist from the start, so Profile and SetProfile work
  // without further setup.
  profiles = CreateObject<TUserProfileCollection>();
  profiles->AddProfile("Ann");
  profiles->SetCurrentProfile("Ann");
  cursors = CreateObject<TCursorCollection>();
  for (const char* name : {"default", "hint"}) {
    auto cursor = CreateObject<TCursor>();
    cursor->SetName(name);
    cursors->AddCursor(cursor);
  }
}

// An unknown name gives a null variant, and the lookup adds nothing to params.
Variant TBoardGame::GetParam(const std::string& name) {
  const auto found = params.find(name);
  return found == params.end() ? Variant::MakeNull() : found->second;
}

// shared_from_this needs an object already held by a shared pointer, so this can't be called from
// the constructor. The result is null if the object doesn't implement the interface.
GameScreenOwnerPtr TBoardGame::GetGameScreenOwner() {
  return std::dynamic_pointer_cast<IGameScreenOwner>(shared_from_this());
}

// No screen is opened: the name is logged in call order, the parameters are ignored, and the
// caller is told that it worked.
bool TBoardGame::ShowGameScreen(const std::string& name, const ParamCollectionPtr&) {
  shown_screens.push_back(name);
  return true;
}

// An empty result can mean no current profile, a missing key or a stored empty value; tests can't
// tell these apart here.
std::string TBoardGame::Profile(const std::string& key) const {
  const UserProfilePtr profile = profiles->GetCurrentProfile();
  return profile ? Text(profile->GetParams()->GetParamValue(key, Variant(""))) : std::string();
}

// Without a current profile the value is dropped silently.
void TBoardGame::SetProfile(const std::string& key, const std::string& value) const {
  if (const UserProfilePtr profile = profiles->GetCurrentProfile()) profile->GetParams()->SetParam(key, Variant(value));
}

std::string TBoardGame::CurrentCursor() const {
  const CursorPtr cursor = cursors->GetCurrentCursor();
  return cursor ? cursor->GetName() : std::string();
}

// A missing parameter reads as "-" and a present but empty one as "", so a test can tell the two
// apart.
std::string TReceivedEvent::Param(const std::string& name) const {
  const ParamPtr param = params ? params->FindParam(name) : nullptr;
  return param ? Text(params->GetParamValue(name, Variant(""))) : std::string("-");
}

std::string TReceivedEvent::Names() const {
  std::vector<std::string> names;
  // The null check sits in the loop condition, so an event without parameters yields an empty
  // string. Otherwise the names keep the order of the collection.
  for (int i = 0; params && i < params->GetCount(); ++i) names.push_back(params->GetParam(Variant(i))->GetName());
  return Join(names);
}

void TBoardScreen::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  // The base class handles the event first, so the log entry is added only after that call
  // returns. A null sender is logged with an empty name.
  TTestScreen::OnEvent(sender, code, params);
  received.push_back({sender ? sender->GetName() : std::string(), code, params});
}

// [SECTION] Stand-ins

void TTestTools::Notify(int code, const ParamCollectionPtr& params) {
  // Stands in for the real tool panel: it logs each set-tool command as text and keeps the current
  // tool, which active_tool then reports.
  TVisualGroupWidget::Notify(code, params);
  if (code != NotifySetTool) return;
  // Without parameters the command means switch over: arrow becomes hammer, and any other tool
  // becomes arrow. The log entry is then a bare "14".
  if (!params) {
    commands.push_back("14");
    tool_ = tool_ == "arrow" ? "hammer" : "arrow";
    return;
  }
  const std::string tool = Text(params->GetParamValue("active_tool", Variant("")));
  commands.push_back("14:" + tool);
  // An unknown or empty name is still logged, for example as "14:", but leaves the current tool as
  // it was.
  if (tool == "arrow" || tool == "hammer") tool_ = tool;
}

void TTestTools::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "tools_state") {
    value = Variant(state_);
  } else if (name == "active_tool") {
    value = Variant(tool_);
  } else {
    TVisualGroupWidget::DoGetProperty(name, value);
  }
}

// Setting active_tool here stores any string as it is and logs nothing, so commands holds only
// what came through Notify.
void TTestTools::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "tools_state") {
    state_ = value.AsString();
  } else if (name == "active_tool") {
    tool_ = value.AsString();
  } else {
    TVisualGroupWidget::DoSetProperty(name, value);
  }
}

// The two lists grow together, so entry i of sender_dead belongs to entry i of finished. It tells
// whether the watched widget was already dead when the notification arrived; with nothing watched
// it is false.
void TFinishRecorder::Notify(int code, const ParamCollectionPtr& params) {
  TVisualGroupWidget::Notify(code, params);
  if (code != NotifyScenarioFinished || !params) return;
  finished.push_back(Text(params->GetParamValue("scenario_to_finalize", Variant(""))));
  sender_dead.push_back(watched && watched->IsDead());
}

// The name serves both the factory and the box it makes, so a test can find the created widget by
// the template's name. The attributes are pasted in as raw XML and need their own quotes.
std::string BoxTemplate(const std::string& name, const std::string& attributes) {
  return R"(<widgetfactory type="WidgetFactory" name=")" + name + R"("><widgetstring><widget type="test_box" name=")" +
         name + "\" " + attributes + "/></widgetstring></widgetfactory>";
}

// The factory can be found by name, but its widget has a type that this fixture never registers,
// which lets tests follow the path where creation fails.
std::string BrokenTemplate(const std::string& name) {
  return R"(<widgetfactory type="WidgetFactory" name=")" + name +
         R"("><widgetstring><widget type="no_such_widget" name="x"/></widgetstring></widgetfactory>)";
}

// [SECTION] Fixture

void BoardScreenTest::SetUp() {
  // Runs first because engine_ is used further down without being set here.
  WidgetScreenTest::SetUp();
  RegisterScriptingClasses();
  RegisterPuzzleClasses();
  // Class registration outlasts a single test, so the static initialiser runs it once per process,
  // while the objects below are made anew for each test.
  static const bool registered = [] {
    RegisterObjectClass<TTestTools>("test_tools");
    RegisterObjectClass<TFinishRecorder>("test_finish_recorder");
    return true;
  }();
  (void)registered;
  folder_ = std::make_unique<LevelFolder>();
  game_ = CreateObject<TBoardGame>();
  board_screen_ = CreateObject<TBoardScreen>();
  board_screen_->game = game_;
  board_screen_->SetName("GS_GameNonogram");
  board_screen_->SetEngine(engine_.get());
  // Replaces the screen of the base fixture, so its helpers and the recording screen work on the
  // same object.
  screen_ = board_screen_;
  SetScreenSize(128, 96);
}

void BoardScreenTest::TearDown() {
  // The base cleans up while the screen, game and level folder still exist. The fixture then lets
  // go of the screen before the game it refers to.
  WidgetScreenTest::TearDown();
  board_screen_.reset();
  game_.reset();
  folder_.reset();
}

void BoardScreenTest::LoadBoard(const std::string& scenarios, const std::string& control_children,
                                const std::string& screen_children, int final_ms) {
  std::string templates;
  std::string grids;
  for (const std::string size : {"2_3", "3_3", "5_5"}) {
    // Each size gets two cell templates, one digit template and one grid. crossing_shown_ is read
    // here, so a test must set it before calling LoadBoard.
    templates += CellTemplate(size, "0", final_ms) + CellTemplate(size, "1", final_ms) + DigitTemplate(size, crossing_shown_);
    templates += R"(<widgetfactory type="WidgetFactory" name="breaking_cell)" + size +
                 R"("><widgetstring><widget type="test_box" name="breaking%name%" anchor_left="%anchor_left%"/></widgetstring></widgetfactory>)";
    grids += GridDef(size);
  }
  std::string scenario_templates = scenarios;
  for (const std::string name : {"scenario_start_level", "scenario_end_level", "scenario_failed_level",
                                 "scenario_nonogram_error", "scenario_show_final_picture"}) {
    // A default box is added only if the caller's text lacks that exact name="..." string; passing
    // a template for scenario_end_level leaves four defaults. The search is on plain text, so the
    // attribute must be written with double quotes and no spaces around the equals sign.
    if (scenarios.find("name=\"" + name + "\"") == std::string::npos) scenario_templates += BoxTemplate(name);
  }
  // Hints, tools, close button and background are siblings of the control, not its children. Text
  // in control_children goes inside the control, and screen_children comes after it under root.
  Load(R"(<widget type="group_widget" name="root" visible="yes" mousestop="yes"><widgets>
      <widget type="group_widget" name="hint_buttons" visible="yes" anchor_left="100" extraparams="\init_x=90"><widgets>
        <widget type="Control" name="title_hints" width="4" height="4"/>
        <widget type="Control" name="hint_1" width="4" height="4"/>
        <widget type="Control" name="hint_2" width="4" height="4"/>
        <widget type="Control" name="hint_3" width="4" height="4"/>
      </widgets></widget>
      <widget type="test_tools" name="control_tools" visible="yes"><widgets>
        <widget type="test_box" name="frame" anchor_left="200" width="4" height="4" extraparams="\arrow_x=110"/>
      </widgets></widget>
      <widget type="test_box" name="button_close" width="4" height="4"/>
      <widget type="group_widget" name="bg_group" visible="yes" z="-1"><widgets>
        <widget type="test_box" name="blackout" visible="yes" width="128" height="96" color="$FF000000" transparentlevel="40"/>
      </widgets></widget>
      <widget type="QuillamoreControlGameNonogram" name="control_game_nonogram" visible="yes" mousestop="yes"
              enabled="yes" width="127" height="95">
        <grids>)" + grids + R"(</grids>
        <widgetfactories>)" + templates + scenario_templates + R"(</widgetfactories>
        <widgets>
          <widget type="group_widget" name="grid" visible="yes"><widgets>
            <widget type="group_widget" name="cells" visible="yes"/>
            <widget type="group_widget" name="digits" visible="yes"/>
          </widgets></widget>
          <widget type="group_widget" name="scenario_group" visible="yes" z="5"/>
          <widget type="test_box" name="errors" extraparams="\value=0\error_pos=0\current_value=0"/>
          <widget type="group_widget" name="timer" visible="yes" extraparams="\time_string=0 : 42 \time_in_sec=42"><widgets>
            <widget type="test_box" name="expert" anchor_top="50" width="2" height="2" extraparams="\init_y=7"/>
          </widgets></widget>)" + control_children + R"(
        </widgets>
      </widget>)" + screen_children + R"(
    </widgets></widget>)");
}

// Values are pasted into the XML unescaped, so they must not contain quotes or ampersands. The row
// and column counts come from their own fields and not from cells, so a test can make them
// disagree.
void BoardScreenTest::SetLevels(const std::vector<TTestLevel>& levels) {
  std::string list = "<levels>";
  for (const TTestLevel& level : levels) {
    std::string rows;
    for (std::size_t r = 0; r < level.cells.size(); ++r) {
      rows += "<row name=\"r" + std::to_string(r) + "\" cells=\"" + level.cells[r] + "\"/>";
    }
    // For ref "a" with 2 rows and 3 columns this writes levels\a.xml, whose extraparams begin with
    // rows=2\cols=3. The list entry below must name the same path.
    folder_->Write("levels\\" + level.ref + ".xml",
                   "<level name=\"7\" LevelName=\"" + level.LevelName + "\" extraparams=\"rows=" +
                       std::to_string(level.rows) + "\\cols=" + std::to_string(level.cols) + "\\errors=" + level.errors +
                       "\\hints=" + level.hints + "\\cup_time=" + level.cup_time + "\"><rows>" + rows + "</rows></level>");
    list += "<level level=\"" + level.ref + "\"><properties><param name=\"filename\" value=\"levels\\" + level.ref +
            ".xml\"/>" + level.list_properties + "</properties></level>";
  }
  list += "</levels>";
  auto refs = CreateObject<TQuillamoreLevelDefRefCollection>();
  refs->Load(LoadStorageFromText(list));
  // The cast stores the interface pointer in the variant, so that a reader asking for that
  // interface gets a matching type. A second call replaces the whole list.
  game_->SetParam("level_def_refs", Variant(std::static_pointer_cast<IQuillamoreLevelDefRefCollection>(refs)));
}

// The control must already exist, so LoadBoard has to come first.
void BoardScreenTest::StartLevel(const std::string& ref) {
  auto params = CreateObject<TParamCollection>();
  params->SetParam("level_ref", Variant(ref));
  params->SetParam("active_map_part", Variant("japan"));
  Control()->Notify(NotifyStartLevel, params);
}

// Reports the scenario as finished straight to the control, so a test need not run frames until it
// ends by itself.
void BoardScreenTest::FinishScenario(const std::string& name) {
  auto params = CreateObject<TParamCollection>();
  params->SetParam("scenario_to_finalize", Variant(name));
  Control()->Notify(NotifyScenarioFinished, params);
}

// No frame passes between the two notifications, so the board is past its opening scenario at
// once.
void BoardScreenTest::Play(const std::string& ref) {
  StartLevel(ref);
  FinishScenario("scenario_start_level");
}

std::shared_ptr<TQuillamoreControlGameNonogram> BoardScreenTest::Control() {
  return FindAs<TQuillamoreControlGameNonogram>("control_game_nonogram");
}

// A cell that doesn't exist reads as "-", which no real state uses.
std::string BoardScreenTest::CellState(int row, int col) {
  const WidgetPtr cell = Cell(row, col);
  return cell ? Text(cell->GetProperty("state")) : std::string("-");
}

// Half of the 8 by 8 look is added to the anchors: a cell at 10, 20 gives 14, 24. This works as a
// screen position because LoadBoard gives the enclosing groups no offset. A missing cell gives a
// point outside the 128 by 96 screen.
TPoint BoardScreenTest::CellCentre(int row, int col) {
  const WidgetPtr cell = Cell(row, col);
  if (!cell) return {-100, -100};
  return {static_cast<int>(cell->GetAnchorLeft()) + 4, static_cast<int>(cell->GetAnchorTop()) + 4};
}

void BoardScreenTest::Press(int row, int col, bool right) {
  const TPoint point = CellCentre(row, col);
  Mouse(right ? platform::WM_RBUTTONDOWN : platform::WM_LBUTTONDOWN, point.X, point.Y);
}

void BoardScreenTest::MoveTo(int row, int col) {
  const TPoint point = CellCentre(row, col);
  Mouse(platform::WM_MOUSEMOVE, point.X, point.Y);
}

// The button goes up at 1, 1 whatever cell was pressed, so a Click doesn't release over its cell.
void BoardScreenTest::Release(bool right) { Mouse(right ? platform::WM_RBUTTONUP : platform::WM_LBUTTONUP, 1, 1); }

void BoardScreenTest::Click(int row, int col, bool right) {
  Press(row, col, right);
  Release(right);
}

// Names come in child order, so duplicates and sequence can be checked. A missing group and an
// empty one both give an empty string.
std::string BoardScreenTest::ScenarioNames() {
  const WidgetPtr group = Find("control_game_nonogram/scenario_group");
  std::vector<std::string> names;
  const WidgetCollectionPtr children = group ? group->GetChildren() : nullptr;
  for (int i = 0; children && i < children->GetCount(); ++i) names.push_back(children->GetWidgetByIndex(i)->GetName());
  return Join(names);
}

}  // namespace qm::testing
