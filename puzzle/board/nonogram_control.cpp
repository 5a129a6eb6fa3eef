/*
 * Joins the rules of a nonogram board to the widgets that show it and to the game around it.
 * Notifications load and start a level; pointer input is turned into cell places and passed to
 * board_, which answers through the observer methods that change widgets, play sounds and run
 * scenarios. Scenarios pace the level: play begins, or the level finishes, when OnScenarioFinished
 * hears that the scenario of that name has ended. SetOwner finds the groups that building a board
 * needs, and Detach undoes that binding but keeps the loaded layouts.
 */
#include "puzzle/board/nonogram_control.h"

#include <algorithm>
#include <vector>

#include "engine/core/abstract_object.h"
#include "engine/core/param_string.h"
#include "engine/objects/param_collection.h"
#include "engine/objects/persistent_io.h"
#include "puzzle/board/level_picture.h"
#include "puzzle/game_codes.h"
#include "shell/cursors/cursor.h"
#include "shell/profiles/user_profile_collection.h"
#include "widgets/core/widget_values.h"
#include "widgets/game_screen_interfaces.h"
#include "widgets/widget_collection.h"

// [SECTION] index
//   Attachment and storage   Initialize, LoadData, SetOwner, Detach
//   Commands                 Notify, LoadLevel, StartLevel, BuildBoard, hints,
//                            scenarios
//   Input and clock          AdvanceTime, MouseMove, MouseDown, MouseUp
//   Board effects            the INonogramBoardObserver calls
//   Services                 the game owner, profile, sounds, cursors, screens

namespace qm {
namespace {

constexpr std::string_view kGridDefsParam = "grid_defs";
constexpr std::string_view kStartLevel = "scenario_start_level";
constexpr std::string_view kEndLevel = "scenario_end_level";
constexpr std::string_view kFailedLevel = "scenario_failed_level";
constexpr std::string_view kNonogramError = "scenario_nonogram_error";
constexpr std::string_view kShowFinalPicture = "scenario_show_final_picture";
constexpr std::string_view kTitleHints = "title_hints";

// A value that does not read as an integer gives def.
int IntOf(const Variant& value, int def = 0) { return PropertyInt(value).value_or(def); }

// An empty value becomes empty text, so callers can compare the result without testing the value
// first.
std::string TextOf(const Variant& value) { return value.IsEmpty() ? std::string() : value.AsString(); }

ParamCollectionPtr NewParams() { return CreateObject<TParamCollection>(); }

// A hint screen shown once per profile: the level asks for it through level_flag, and the profile
// remembers under profile_key that it was shown.
struct TOneTimeHint {
  std::string_view level_flag;
  std::string_view profile_key;
  const char* screen;
};

constexpr TOneTimeHint kOneTimeHints[] = {
    {"show_button_hint", profile_keys::kShowHintButtonHint, "GS_HintButtonHint"},
    {"show_right_button_hint", profile_keys::kShowRightButtonHint, "GS_RightButtonHint"},
    {"show_autocomplete_hint", profile_keys::kShowAutocompleteHint, "GS_AutoCompleteHint"},
};

}  // namespace

// [SECTION] Attachment and storage

void TQuillamoreControlGameNonogram::Initialize() {
  TControlWidget::Initialize();
  // An empty collection stands in until LoadData finds a "grids" child, so the pointer is set even
  // for a control stored without layouts.
  grid_defs_ = CreateObject<TGridDefCollection>();
  board_.SetObserver(this);
}

void TQuillamoreControlGameNonogram::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  if (auto grids = CreateAndLoadFromChild<TGridDefCollection>(storage, "grids")) grid_defs_ = std::move(grids);
}

void TQuillamoreControlGameNonogram::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  grid_ = FindWidget("grid");
  widgets_.SetGroups(FindWidget("grid/cells"), FindWidget("grid/digits"));
  scenario_group_ = FindWidget("scenario_group");
  tools_ = OwnerWidget("control_tools");
  // Publishes the layouts to the rest of the game through a parameter of the game owner; Detach
  // sets the same parameter to null.
  if (const auto game = GameOwner()) game->SetParam(std::string(kGridDefsParam), Variant(grid_defs_));
}

void TQuillamoreControlGameNonogram::Detach() {
  board_.ClearDragLine();
  tools_.reset();
  scenario_group_.reset();
  level_def_.reset();
  grid_.reset();
  if (const auto game = GameOwner()) game->SetParam(std::string(kGridDefsParam), Variant::MakeNull());
  // The layouts are the control's data and stay for its next attachment.
  widgets_.Release();
  widgets_.SetGroups(nullptr, nullptr);
  // With the widgets forgotten, the board also gives up its picture and is reset, so both sides
  // are empty at the next attachment.
  board_.LoadPicture(NonogramPicture());
  board_.ResetForStart();
  TControlWidget::Detach();
}

// [SECTION] Commands

void TQuillamoreControlGameNonogram::Notify(int code, const ParamCollectionPtr& params) {
  TControlWidget::Notify(code, params);
  switch (code) {
    case NotifyStartLevel:
      // The level must be loaded first, because StartLevel works from level_def_. A restart skips
      // this step and runs again on the level loaded last.
      LoadLevel(params);
      StartLevel();
      break;
    case NotifyRestartLevel:
      StartLevel();
      break;
    case NotifyCloseLevel:
      if (const WidgetPtr close = OwnerWidget("button_close")) close->SetVisible(false);
      // Closing does not finish the level here. The end scenario runs first, and the report that
      // it has ended leads to FinishLevel(true).
      RunScenario(kEndLevel, SizeParams());
      break;
    case NotifyUseHint:
      board_.SetHintMode(true, params ? TextOf(params->GetParamValue("name", Variant(""))) : std::string());
      break;
    case NotifyScenarioFinished:
      OnScenarioFinished(params);
      break;
    case NotifyClearBoard:
      widgets_.Clear();
      ClearWidgetGroup(scenario_group_);
      break;
    default:
      break;
  }
}

void TQuillamoreControlGameNonogram::LoadLevel(const ParamCollectionPtr& params) {
  const auto game = GameOwner();
  const auto list = game ? game->GetParam("level_def_refs").AsInterface<IQuillamoreLevelDefRefCollection>()
                         : nullptr;
  // Without the list the level loaded before stays in place. With a list but an unknown reference,
  // level_def_ becomes nil and StartLevel stops after its reset.
  if (!list) return;
  const std::string ref = params ? TextOf(params->GetParamValue("level_ref", Variant(""))) : std::string();
  level_ref_ = list->FindLevelDefRef(ref);
  level_def_ = level_ref_ ? level_ref_->LoadLevelDef() : nullptr;
  location_ = params ? TextOf(params->GetParamValue("active_map_part", Variant(""))) : std::string();
}

int TQuillamoreControlGameNonogram::LevelValue(std::string_view name) const {
  // Reads 0 while no level is loaded, so SizeParams and the callers here need no test of their
  // own.
  return level_def_ ? LevelInt(*level_def_, name) : 0;
}

ParamCollectionPtr TQuillamoreControlGameNonogram::SizeParams() const {
  ParamCollectionPtr params = NewParams();
  params->SetParam("rows", Variant(LevelValue("rows")));
  params->SetParam("cols", Variant(LevelValue("cols")));
  return params;
}

// Resets the board, rebuilds its widgets, sets the bars and timers back and runs the start
// scenario. Play does not begin here: the board is left in its starting phase until
// OnScenarioFinished is told that the start scenario has ended.
void TQuillamoreControlGameNonogram::StartLevel() {
  board_.ResetForStart();
  ClearWidgetGroup(scenario_group_);
  if (!level_def_) return;

  const int rows = LevelValue("rows");
  const int cols = LevelValue("cols");
  // Comes before BuildBoard, which takes the size, the colour codes and the clues from the board.
  // Without layouts the board gets an empty picture and BuildBoard makes nothing.
  board_.LoadPicture(grid_defs_ ? LoadLevelPicture(*level_def_, *grid_defs_) : NonogramPicture());
  BuildBoard();

  // The same text serves twice: the bar gets it as it stands in "error_pos", and the board gets
  // the number of mistakes parsed from it.
  const std::string errors = TextOf(level_def_->GetProperty("errors"));
  if (const WidgetPtr bar = FindWidget("errors")) {
    bar->SetProperty("value", Variant(0));
    bar->SetProperty("error_pos", Variant(errors));
  }
  board_.SetMistakesAllowed(ParseAllowedMistakes(errors));
  board_.SetExpertTime(LevelValue("cup_time"));

  if (const WidgetPtr timer = FindWidget("timer")) {
    timer->SetProperty("currenttime", Variant(0));
    timer->SetPaused(true);
  }
  if (const WidgetPtr expert = FindWidget("timer/expert")) {
    expert->SetVisible(true);
    expert->SetPaused(true);
    // Puts the mark back at its starting height "init_y"; where that is not given, the mark stays
    // where it is.
    expert->SetAnchorTop(PropertyFloat(expert->GetProperty("init_y")).value_or(expert->GetAnchorTop()));
  }

  ParamCollectionPtr params = NewParams();
  // With location "map2" and level name "7" the text is "%map2%", a line break, then
  // "%label_level% 7".
  params->SetParam("LevelName", Variant("%" + location_ + "%\n%label_level% " + TextOf(level_def_->GetProperty("LevelName"))));
  params->SetParam("rows", Variant(rows));
  params->SetParam("cols", Variant(cols));
  RunScenario(kStartLevel, params);

  board_.BeginStarting();
  ShowHintButtons();
}

void TQuillamoreControlGameNonogram::BuildBoard() {
  // Forgetting the cells first means that an early return leaves Cell answering nil, not handing
  // out widgets of the previous level.
  widgets_.Release();
  if (board_.Picture().Empty() || !grid_defs_) return;
  const GridDefPtr grid_def = grid_defs_->GetGridDef(Variant(GridDefName(board_.Rows(), board_.Cols())));
  if (!grid_def) return;
  // A distance that the layout does not give counts as 0.
  const auto value = [&grid_def](std::string_view name) { return IntOf(grid_def->GetProperty(name)); };
  NonogramLayout layout;
  layout.start_x = value("start_x");
  layout.start_y = value("start_y");
  layout.regular_shift = value("regular_shift");
  layout.fivefold_shift = value("fivefold_shift");
  layout.info_shift_x = value("info_shift_x");
  layout.info_shift_y = value("info_shift_y");
  layout.info_regular_shift = value("info_regular_shift");
  // The control passes itself as the owner whose factories make the cells and digits.
  widgets_.Build(*this, board_, layout);
}

// Only the hint buttons count: "title_hints" may stand anywhere among them.
void TQuillamoreControlGameNonogram::ShowHintButtons() {
  const WidgetPtr group = FindWidget("../hint_buttons");
  const WidgetCollectionPtr children = group ? group->GetChildren() : nullptr;
  if (!children) return;
  std::vector<WidgetPtr> buttons;
  for (int i = 0; i < children->GetCount(); ++i) {
    const WidgetPtr child = children->GetWidgetByIndex(i);
    if (!child) continue;
    if (SameTextAscii(child->GetName(), kTitleHints)) {
      child->SetVisible(true);
    } else {
      buttons.push_back(child);
    }
  }
  // With "hints" at 3 and five buttons, the first three are shown and enabled and the other two
  // hidden and disabled; with "hints" at 8, all five are shown.
  const int limit = std::min(LevelValue("hints"), static_cast<int>(buttons.size()));
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    const WidgetPtr& button = buttons[static_cast<std::size_t>(i)];
    // Set in both directions, because OnHintUsed hides and disables a button once its hint is
    // spent.
    button->SetVisible(i < limit);
    button->SetEnabled(i < limit);
    button->Restart();
  }
}

// Goes through the table in order, and one start may show several screens. A hint is due when the
// level reference says "yes" and the profile still says "no", which is also the answer for a key
// the profile has not stored.
void TQuillamoreControlGameNonogram::ShowOneTimeHints() {
  const ParamCollectionPtr profile = ProfileParams();
  if (!profile || !level_ref_) return;
  for (const TOneTimeHint& hint : kOneTimeHints) {
    if (TextOf(level_ref_->GetPropertyDef(hint.level_flag, Variant(""))) != "yes") continue;
    if (TextOf(profile->GetParamValue(hint.profile_key, Variant("no"))) != "no") continue;
    profile->SetParam(hint.profile_key, Variant("yes"));
    ShowScreen(hint.screen);
  }
}

// Moves the level on according to which scenario ended. The start scenario opens play, the final
// picture brings up the close button, and the end and failed scenarios finish the level as solved
// or not. Other names, such as that of the mistake scenario, change nothing.
void TQuillamoreControlGameNonogram::OnScenarioFinished(const ParamCollectionPtr& params) {
  const std::string name = params ? TextOf(params->GetParamValue("scenario_to_finalize", Variant(""))) : std::string();
  if (name == kStartLevel) {
    board_.BeginPlaying();
    ShowOneTimeHints();
  } else if (name == kShowFinalPicture) {
    if (const WidgetPtr close = OwnerWidget("button_close")) close->SetVisible(true);
  } else if (name == kEndLevel) {
    board_.FinishLevel(true);
  } else if (name == kFailedLevel) {
    board_.FinishLevel(false);
  }
}

// Makes the scenario from the template of that name and adds it to the scenario group. False means
// that nothing was started: the group or the template is missing, or a scenario with the same
// widget name is already there. OnLevelEnding depends on this answer.
bool TQuillamoreControlGameNonogram::RunScenario(std::string_view name, const ParamCollectionPtr& params) {
  const WidgetCollectionPtr group = scenario_group_ ? scenario_group_->GetChildren() : nullptr;
  if (!group) return false;
  const WidgetPtr scenario = CreateWidgetFromFactory(name, params);
  if (!scenario || group->GetWidgetByName(scenario->GetName())) return false;
  group->AddWidget(scenario);
  // Gives the scenario a way back to this control.
  scenario->SetProperty("control_game", Variant(Self()));
  return true;
}

// [SECTION] Input and clock

void TQuillamoreControlGameNonogram::AdvanceTime(int elapsed_ms) {
  TControlWidget::AdvanceTime(elapsed_ms);
  // The board's clock runs during play alone, so time spent in the start or end scenarios does not
  // reach it.
  if (board_.State() != NonogramGameState::kPlaying) return;
  // Stays empty when there is no engine or the cursor is over no cell; the board is still
  // advanced.
  std::optional<CellPos> pointer;
  if (IEngine* engine = GetEngine()) pointer = widgets_.FindCellAt(engine->GetCursorPos());
  board_.AdvanceTime(elapsed_ms, pointer);
}

// Collected afresh for each press and each drag move, so a change of tool or of the profile's
// auto-complete setting counts from the next input on.
PressContext TQuillamoreControlGameNonogram::ReadPressContext() {
  PressContext context;
  if (tools_) {
    context.tools_active = TextOf(tools_->GetProperty("tools_state")) == "active";
    context.arrow_tool = TextOf(tools_->GetProperty("active_tool")) == "arrow";
  }
  if (const ParamCollectionPtr profile = ProfileParams()) {
    context.auto_complete =
        TextOf(profile->GetParamValue(profile_keys::kUseAutoComplete, Variant("no"))) == "yes";
  }
  return context;
}

bool TQuillamoreControlGameNonogram::MouseDown(const TPoint& point, std::uintptr_t keys, int button) {
  const bool handled = TControlWidget::MouseDown(point, keys, button);
  if (board_.State() != NonogramGameState::kPlaying) return handled;
  if (button != kMouseButtonLeft && button != kMouseButtonRight) return handled;
  // A press beside the cells is passed on too, with no place. During play a left or right press
  // counts as handled either way.
  board_.MouseDown(widgets_.FindCellAt(point), button == kMouseButtonLeft ? MouseButton::kLeft : MouseButton::kRight,
                   ReadPressContext());
  return true;
}

bool TQuillamoreControlGameNonogram::MouseMove(const TPoint& point, std::uintptr_t keys) {
  const bool handled = TControlWidget::MouseMove(point, keys);
  // Moves matter to the board during a drag alone; otherwise the base widget's answer stands.
  if (board_.DragMode() == kDragNone) return handled;
  board_.MouseMove(widgets_.FindCellAt(point), ReadPressContext());
  return true;
}

bool TQuillamoreControlGameNonogram::MouseUp(const TPoint& point, std::uintptr_t keys, int button) {
  const bool handled = TControlWidget::MouseUp(point, keys, button);
  // Passed on for any button and in any state, unlike a press, so a drag can still end after play
  // has stopped.
  board_.MouseUp();
  return handled;
}

// [SECTION] Board effects

void TQuillamoreControlGameNonogram::OnCellOpened(CellPos cell, bool correct) {
  // A right and a wrong opening look the same here; the sound tells them apart.
  widgets_.SetCellState(cell, "full");
  PlayScreenSound(correct ? "sound_globe_ok" : "sound_globe_wrong");
}

// Puts a breaking animation over the cell and changes the cell's own look. With a delay of -300
// both clocks start at -300 and the cell turns "invisible" when its clock reaches 0; with a delay
// of 0 it becomes "empty" at once.
void TQuillamoreControlGameNonogram::OnCellBroken(CellPos cell, int delay_ms, bool correct) {
  const WidgetPtr widget = widgets_.Cell(cell);
  if (widget) {
    // The animation takes the cell's name and anchors, so it appears in the same place.
    ParamCollectionPtr params = NewParams();
    params->SetParam("name", Variant(widget->GetName()));
    params->SetParam("anchor_left", Variant(widget->GetAnchorLeft()));
    params->SetParam("anchor_top", Variant(widget->GetAnchorTop()));
    const WidgetCollectionPtr group = scenario_group_ ? scenario_group_->GetChildren() : nullptr;
    // On a board of 10 rows and 15 columns the template is "breaking_cell10_15".
    const WidgetPtr breaking =
        group ? CreateWidgetFromFactory("breaking_cell" + GridDefName(board_.Rows(), board_.Cols()), params) : nullptr;
    if (breaking) {
      group->AddWidget(breaking);
      breaking->SetProperty("currenttime", Variant(delay_ms));
      breaking->SetPaused(false);
    }
    if (delay_ms < 0) {
      // The cell keeps its look until its clock reaches 0.
      widget->SetProperty("state_to_set", Variant("invisible"));
      widget->SetProperty("currenttime", Variant(delay_ms));
    } else {
      widget->SetProperty("state", Variant("empty"));
    }
  }
  // Played at once, whatever the delay, and even when the cell has no widget.
  PlayScreenSound(correct ? "sound_empty_ok" : "sound_empty_wrong");
}

void TQuillamoreControlGameNonogram::OnMistakeCounted(CellPos) {
  // The bar counts from its own value, which StartLevel set to 0, and not from the board's total.
  if (const WidgetPtr bar = FindWidget("errors")) bar->SetProperty("value", Variant(IntOf(bar->GetProperty("value")) + 1));
}

// Runs the mistake scenario at the cell's place. The first mistake marked under a profile also
// opens the explaining screen, and the profile is updated before the screen is shown so that it
// does not come up again.
void TQuillamoreControlGameNonogram::OnMistakeMarked(CellPos cell) {
  if (const WidgetPtr widget = widgets_.Cell(cell)) {
    ParamCollectionPtr params = NewParams();
    params->SetParam("name", Variant(widget->GetName()));
    params->SetParam("init_x", Variant(widget->GetAnchorLeft()));
    params->SetParam("init_y", Variant(widget->GetAnchorTop()));
    RunScenario(kNonogramError, params);
  }
  const ParamCollectionPtr profile = ProfileParams();
  if (profile && TextOf(profile->GetParamValue(profile_keys::kShowHintError, Variant("no"))) == "no") {
    profile->SetParam(profile_keys::kShowHintError, Variant("yes"));
    ShowScreen("GS_HintError");
  }
}

void TQuillamoreControlGameNonogram::OnLineCluesHidden(ClueOrder order, int line) {
  widgets_.HideLineDigits(order == ClueOrder::kRow ? board_.RowClues(line) : board_.ColumnClues(line));
}

void TQuillamoreControlGameNonogram::OnClueCrossed(const NonogramClue& clue) { widgets_.CrossDigit(clue); }

// A solved level waits for the player: the final picture runs, its end shows the close button, and
// closing runs the end scenario. A failed level needs no closing and finishes when its own
// scenario ends.
void TQuillamoreControlGameNonogram::OnLevelEnding(bool solved) {
  if (solved) {
    RunScenario(kShowFinalPicture, NewParams());
    PlayScreenSound("sound_level_completed");
    return;
  }
  // Without its scenario the level goes on to its result at once.
  if (!RunScenario(kFailedLevel, SizeParams())) board_.FinishLevel(false);
  PlayScreenSound("sound_level_failed");
}

// Gathers the outcome from the timer widget, the level definition, its reference and the board,
// and raises it as one event. Sources that are missing give empty text, or 0 for the level number.
// Without an event handler nothing is raised.
void TQuillamoreControlGameNonogram::RaiseResult(bool solved) {
  const EventHandlerPtr handler = GetEventHandler();
  if (!handler) return;
  const WidgetPtr timer = FindWidget("timer");
  const auto timer_value = [&timer](std::string_view name) {
    return timer ? timer->GetProperty(name) : Variant("");
  };
  const auto ref_value = [this](std::string_view name) {
    return level_ref_ ? level_ref_->GetProperty(name) : Variant("");
  };
  const Variant level(level_def_ ? level_def_->GetLevelNumber() : 0);
  const Variant cup_time = level_def_ ? level_def_->GetProperty("cup_time") : Variant("");
  // The mistakes made, not the bar's value, which may still be catching up.
  const Variant errors(std::to_string(board_.Mistakes()));
  const Variant hints(board_.HintsUsed());

  ParamCollectionPtr params = NewParams();
  params->SetParam("Level", level);
  // A solved level also carries its reference, location, bonuses, points and tip; a failed one
  // carries the time, cup time, mistakes and hints used.
  if (solved) {
    params->SetParam("level_ref", Variant(level_ref_ ? level_ref_->GetLevelRef() : std::string()));
    params->SetParam("level_time", timer_value("time_string"));
    params->SetParam("level_time_in_sec", timer_value("time_in_sec"));
    params->SetParam("level_cup_time", cup_time);
    params->SetParam("level_errors", errors);
    params->SetParam("level_hints_used", hints);
    params->SetParam("location_name", Variant(location_));
    params->SetParam("level_time_bonus", ref_value("level_time_bonus"));
    params->SetParam("level_hint_bonus", ref_value("level_hint_bonus"));
    params->SetParam("level_mistake_bonus", ref_value("level_mistake_bonus"));
    params->SetParam("hints", level_def_ ? level_def_->GetProperty("hints") : Variant(""));
    params->SetParam("tip", ref_value("tip"));
    params->SetParam("level_points", ref_value("level_points"));
    params->SetParam("level_completed", Variant("yes"));
  } else {
    params->SetParam("level_time_in_sec", timer_value("time_in_sec"));
    params->SetParam("level_cup_time", cup_time);
    params->SetParam("level_errors", errors);
    params->SetParam("level_hints_used", hints);
    params->SetParam("level_completed", Variant("no"));
  }
  handler->OnEvent(Self(), solved ? evLevelSolved : evLevelFailed, params);
}

void TQuillamoreControlGameNonogram::OnLevelReported(bool solved) { RaiseResult(solved); }

void TQuillamoreControlGameNonogram::OnToolToggled() {
  // Sent without parameters, unlike the call in OnHintUsed, which names the tool to select.
  if (tools_) tools_->Notify(NotifySetTool, nullptr);
}

void TQuillamoreControlGameNonogram::OnHintArmed(const std::string&) { SelectCursor("hint"); }

void TQuillamoreControlGameNonogram::OnHintUsed(const std::string& button) {
  // With active tools the arrow tool is selected through them; otherwise the hint cursor set by
  // OnHintArmed is replaced here by the default one.
  if (tools_ && TextOf(tools_->GetProperty("tools_state")) == "active") {
    ParamCollectionPtr params = NewParams();
    params->SetParam("active_tool", Variant("arrow"));
    tools_->Notify(NotifySetTool, params);
  } else {
    SelectCursor("default");
  }
  PlayScreenSound("sound_using_hint");
  // The button is found by its name among the hint buttons beside this control, and stays hidden
  // until ShowHintButtons runs at the next start.
  if (const WidgetPtr widget = FindWidget("../hint_buttons/" + button)) {
    widget->Restart();
    widget->SetEnabled(false);
    widget->SetVisible(false);
  }
}

void TQuillamoreControlGameNonogram::OnCrossHighlighted(CellPos cell, bool on) { widgets_.HighlightCross(cell, on); }

void TQuillamoreControlGameNonogram::OnExpertTimePassed() {
  // StartLevel left this mark visible but paused.
  if (const WidgetPtr expert = FindWidget("timer/expert")) expert->Restart();
}

// [SECTION] Services

std::shared_ptr<IGameScreenOwner> TQuillamoreControlGameNonogram::GameOwner() {
  // The game owner is looked up through the event handler on each call and not stored, so callers
  // must expect nil.
  const EventHandlerPtr handler = GetEventHandler();
  return handler ? handler->GetGameScreenOwner() : nullptr;
}

// Follows the chain from game owner to current profile and gives nil if any link is missing;
// callers then go on without profile settings.
ParamCollectionPtr TQuillamoreControlGameNonogram::ProfileParams() {
  const auto game = GameOwner();
  const auto profiles = game ? game->GetUserProfiles() : nullptr;
  const UserProfilePtr profile = profiles ? profiles->GetCurrentProfile() : nullptr;
  return profile ? profile->GetParams() : nullptr;
}

WidgetPtr TQuillamoreControlGameNonogram::OwnerWidget(std::string_view name) {
  const WidgetOwnerPtr owner = GetOwner();
  // Searches from the owner, for widgets such as "button_close" that FindWidget is not used for
  // here.
  return owner ? owner->FindWidget(name) : nullptr;
}

void TQuillamoreControlGameNonogram::PlayScreenSound(std::string_view name) {
  if (const WindowPtr window = GetWindow()) window->PlaySound(name);
}

void TQuillamoreControlGameNonogram::SelectCursor(std::string_view name) {
  const auto game = GameOwner();
  if (const auto cursors = game ? game->GetCursors() : nullptr) cursors->SelectCursor(name);
}

void TQuillamoreControlGameNonogram::ShowScreen(const std::string& name) {
  if (const auto game = GameOwner()) game->ShowGameScreen(name, nullptr);
}

}  // namespace qm
