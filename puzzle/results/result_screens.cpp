/*
 * Fills the screens that follow a level and hands back the player's choice on closing. In the
 * level result, OnBeforeShow draws the solved picture and hides the lines to be revealed.
 * ShowResults then writes texts and awards and adds a scenario that is given result_. That same
 * result_ collects the awards, the total and the restart choice, and is what the screen closes
 * with. OK updates medals first and closes through the trophy screen when one opens. The bonus
 * result keeps its level name and total in members, because its buttons need them after the show
 * parameters are gone.
 */
#include "puzzle/results/result_screens.h"

#include <array>
#include <string_view>

#include "engine/core/random.h"
#include "engine/objects/persistent_io.h"
#include "engine/text/number_text.h"
#include "puzzle/board/board_widgets.h"
#include "puzzle/levels/level_def_ref.h"
#include "puzzle/results/level_points.h"
#include "puzzle/results/medals_and_trophies.h"
#include "puzzle/results/tip_choice.h"
#include "shell/dialogs/dialog_support.h"
#include "shell/profiles/user_profile_collection.h"
#include "widgets/control_events.h"
#include "widgets/core/widget_values.h"
#include "widgets/widget_collection.h"

// [SECTION] index
//   Helpers
//   Level result      show, awards, picture, OK and restart, medals
//   Result with tip
//   Failed level, level information
//   Bonus result

namespace qm {

// [SECTION] Helpers

namespace {

constexpr int kParticlesClear = 2;
constexpr std::string_view kTimeSeparator = " : ";

// Lines that start hidden and wait for a scenario. "level_Points" and "total_Points" are not among
// them, so the plain result shows both from the start; the screen with tips hides the first one
// itself.
constexpr std::array<std::string_view, 12> kRevealedLines = {
    "levelTime",    "levelExpertTime", "award_speed",   "levelHints",    "award_hint",    "levelErrors",
    "award_error",  "crystal_points",  "crystal_error", "crystal_hint",  "crystal_speed", "crystal_total"};

// "title_Result" is hidden with the rest, but ShowBonusResults makes it visible again at once when
// there are show parameters.
constexpr std::array<std::string_view, 9> kBonusLines = {
    "title_Result",    "levelProgress",  "level_Points",     "total_Points", "levelHintsBonus",
    "levelTimeBonus",  "levelTotalPoints", "award_record",   "award_text"};

// The default also stands in for nil Params and for a value that is empty or an interface, so
// callers can use the text unchecked.
std::string Text(const ParamCollectionPtr& params, std::string_view name, std::string_view def = "") {
  const Variant value = params ? params->GetParamValue(name, Variant(def)) : Variant(def);
  return value.IsEmpty() || value.IsInterface() ? std::string(def) : value.AsString();
}

void Hide(const WidgetPtr& widget) {
  if (widget) widget->SetVisible(false);
}

void SetText(const WidgetPtr& widget, const std::string& text) {
  if (widget) widget->SetProperty("text", Variant(text));
}

// The reader holds its own copy of the owner pointer, so it does not depend on the caller's local
// variable. Without an owner it answers with an empty Variant.
GameParamReader GameParams(const GameScreenOwnerPtr& owner) {
  return [owner](const std::string& name) { return owner ? owner->GetParam(name) : Variant(); };
}

UserProfilePtr CurrentProfile(const GameScreenOwnerPtr& owner) {
  const auto profiles = owner ? owner->GetUserProfiles() : nullptr;
  return profiles ? profiles->GetCurrentProfile() : nullptr;
}

bool IsClick(const WidgetPtr& sender, int code, std::string_view name) {
  return code == evClick && IsControl(sender, name);
}

}  // namespace

// [SECTION] Level result

void TQuillamoreGameScreenNonogramStat::Initialize() {
  TGameScreen::Initialize();
  // Created once and afterwards only cleared: ShowResults and OnEvent use result_ without a nil
  // check.
  result_ = CreateObject<TParamCollection>();
}

void TQuillamoreGameScreenNonogramStat::SetOwner(const GameScreenOwnerPtr& owner) {
  TGameScreen::SetOwner(owner);
  scenario_group_ = FindWidget("scenario_group");
  grid_ = FindWidget("grid");
}

void TQuillamoreGameScreenNonogramStat::ReleaseOwner() {
  scenario_group_.reset();
  grid_.reset();
  // The values go but the object stays, since Initialize is the only place that makes one.
  if (result_) result_->Clear();
  TGameScreen::ReleaseOwner();
}

void TQuillamoreGameScreenNonogramStat::OnBeforeShow(const ParamCollectionPtr& params) {
  TGameScreen::OnBeforeShow(params);
  // DrawSolvedPicture uses grid_ unchecked, so this test is its precondition.
  if (grid_) DrawSolvedPicture(params);
  for (const std::string_view name : kRevealedLines) Hide(FindWidget(name));
  if (const WidgetPtr particles = FindWidget("ps_statlevel")) particles->Notify(kParticlesClear, nullptr);
}

void TQuillamoreGameScreenNonogramStat::Show(const ParamCollectionPtr& params) {
  TGameScreen::Show(params);
  // Has to come before ShowResults, which adds the new scenario to this group; otherwise one from
  // an earlier show would remain beside it.
  ClearWidgetGroup(scenario_group_);
  ShowResults(params);
}

void TQuillamoreGameScreenNonogramStat::ShowResults(const ParamCollectionPtr& params) {
  // Result and total start afresh, so showing the screen twice does not add the points up. With
  // nil Params the result stays empty, yet the scenario is still added.
  result_->Clear();
  total_ = 0;
  if (params) {
    const TLevelStatistics stats = TLevelStatistics::FromParams(params);
    result_->SetParam("level_ref", Variant(Text(params, "level_ref")));

    SetText(FindWidget("level_Points"), Text(params, "level_points"));
    // The total counts from the parsed statistics, while the line above displays the parameter's
    // text. Base points 500 with bonuses 100, 0 and 50 end as 650 in "total_Points" and
    // "level_total_points".
    total_ += stats.points;

    const WidgetPtr time = FindWidget("levelTime");
    SetText(time, Text(params, "level_time"));
    Hide(time);
    const WidgetPtr expert_time = FindWidget("levelExpertTime");
    SetText(expert_time, SecondsToText(stats.cup_time, kTimeSeparator));
    Hide(expert_time);

    const WidgetPtr hints = FindWidget("levelHints");
    SetText(hints, Text(params, "level_hints_used", "0"));
    Hide(hints);
    const WidgetPtr errors = FindWidget("levelErrors");
    SetText(errors, Text(params, "level_errors", "0"));
    Hide(errors);

    struct TAwardLine {
      std::string_view award;
      std::string_view label;
      TAwardOutcome outcome;
    };
    // All three outcomes are decided before any widget is looked up. The award name serves twice,
    // as the widget's name and as the key in the result that the scenario reads as its property.
    const std::array<TAwardLine, 3> awards = {{
        {"award_speed", "label_BonusTime", DecideSpeedAward(stats)},
        {"award_hint", "label_BonusHint", DecideHintAward(stats)},
        {"award_error", "label_BonusMistake", DecideMistakeAward(stats)},
    }};
    for (const TAwardLine& line : awards) {
      const WidgetPtr award = FindWidget(line.award);
      const WidgetPtr label = FindWidget(line.label);
      // Without its widgets an award stays undecided: no bonus and no entry in the result.
      if (!award || !label) continue;
      SetText(label, line.outcome.label);
      result_->SetParam(line.award, Variant(line.outcome.earned ? "yes" : "no"));
      // Added without looking at "earned": a lost award leaves the total alone only when its
      // outcome carries bonus 0.
      total_ += line.outcome.bonus;
      Hide(award);
    }

    SetText(FindWidget("total_Points"), std::to_string(total_));
    result_->SetParam("level_total_points", Variant(total_));
  }
  // Last on purpose: the template receives result_ as its parameters, so the awards must be in it
  // by now.
  AddScenario("scenario_stat");
}

// Without a group or a template of that name nothing is added and nothing is reported; the lines
// hidden for the reveal then stay hidden.
void TQuillamoreGameScreenNonogramStat::AddScenario(std::string_view name) {
  const WidgetCollectionPtr group = scenario_group_ ? scenario_group_->GetChildren() : nullptr;
  if (!group) return;
  if (const WidgetPtr scenario = CreateFromFactory(name, result_)) group->AddWidget(scenario);
}

// Builds the picture from one frame and one widget per cell, all chosen by templates whose names
// carry the grid size. Without the level list it returns before clearing, so the old picture
// stays; when the level is missing or has no positive size, the grid is left empty.
void TQuillamoreGameScreenNonogramStat::DrawSolvedPicture(const ParamCollectionPtr& params) {
  const GameScreenOwnerPtr owner = Owner();
  const auto list = owner ? owner->GetParam("level_def_refs").AsInterface<IQuillamoreLevelDefRefCollection>() : nullptr;
  if (!list) return;
  ClearWidgetGroup(grid_);
  const QuillamoreLevelDefRefPtr ref = list->FindLevelDefRef(Text(params, "level_ref"));
  const QuillamoreLevelDefPtr level = ref ? ref->LoadLevelDef() : nullptr;
  const WidgetCollectionPtr cells = grid_->GetChildren();
  if (!level || !cells) return;
  const int rows = PropertyInt(level->GetProperty("rows")).value_or(0);
  const int cols = PropertyInt(level->GetProperty("cols")).value_or(0);
  if (rows <= 0 || cols <= 0) return;
  // Rows come first: 10 rows by 15 columns give "10_15" and the frame "grid_frame_10_15".
  const std::string size = std::to_string(rows) + "_" + std::to_string(cols);
  // Only the sizes the screen has a frame for are drawn.
  const WidgetPtr frame = CreateFromFactory("grid_frame_" + size, nullptr);
  if (!frame) return;
  cells->AddWidget(frame);
  // Cells start 3 to the right of and 3 below the frame's rounded anchor, so a frame at 10 puts
  // column 0 at 13.
  const int x0 = RoundToInt(frame->GetAnchorLeft()) + 3;
  const int y0 = RoundToInt(frame->GetAnchorTop()) + 3;
  const LevelDefRowCollectionPtr picture = level->GetRows();
  // The cell size is learned from each cell made. The first one needs none, as its row and column
  // are 0. With x0 = 13 and cells 8 wide, column 4 lands at 4 * 8 + 13 = 45.
  int w = 0;
  int h = 0;
  for (int r = 0; r < rows; ++r) {
    const LevelDefRowPtr row = picture ? picture->GetRow(Variant(r)) : nullptr;
    const std::string empty;
    const std::string& line = row ? row->GetCells() : empty;
    for (int c = 0; c < cols; ++c) {
      // A row shorter than the grid, or missing altogether, is read as '0' to its full width, so
      // it still gets cells.
      const char code = c < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(c)] : '0';
      // On a 10 by 10 grid '3' picks "grid_cell_10_10_3"; '0' and every other code outside '1' to
      // '5' pick "grid_cell_black_10_10".
      const std::string name = code >= '1' && code <= '5' ? "grid_cell_" + size + "_" + code : "grid_cell_black_" + size;
      auto cell_params = CreateObject<TParamCollection>();
      cell_params->SetParam("name", Variant(std::to_string(r) + "_" + std::to_string(c)));
      cell_params->SetParam("anchor_left", Variant(c * w + x0));
      cell_params->SetParam("anchor_top", Variant(r * h + y0));
      const WidgetPtr cell = CreateFromFactory(name, cell_params);
      // A missing cell template leaves a gap and keeps the last known size, so the cells after it
      // hold their places.
      if (!cell) continue;
      w = cell->GetWidth();
      h = cell->GetHeight();
      cells->AddWidget(cell);
    }
  }
}

void TQuillamoreGameScreenNonogramStat::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  if (IsClick(sender, code, "button_ok")) {
    result_->SetParam("restart_game", Variant("no"));
    // A trophy screen that cannot open must not leave the player stuck on the result.
    const GameScreenOwnerPtr owner = Owner();
    // The medals are updated first, whatever follows. If no trophy was granted the screen closes
    // right away; if "GS_Trophy" opens, this screen stays until OnChildScreenClosed hears that it
    // closed.
    if (!UpdateMedalsAndTrophies() || !owner || !owner->ShowGameScreen("GS_Trophy", nullptr)) CloseWithResult();
  } else if (IsClick(sender, code, "button_restart")) {
    // Restarting bypasses UpdateMedalsAndTrophies, so the awards of this attempt are not counted.
    result_->SetParam("restart_game", Variant("yes"));
    CloseWithResult();
  }
}

void TQuillamoreGameScreenNonogramStat::OnChildScreenClosed(const std::string& screen_name,
                                                            const ParamCollectionPtr& result) {
  TGameScreen::OnChildScreenClosed(screen_name, result);
  // Other child screens may close without ending the result.
  if (screen_name != "GS_Trophy") return;
  result_->SetParam("restart_game", Variant("no"));
  CloseWithResult();
}

bool TQuillamoreGameScreenNonogramStat::UpdateMedalsAndTrophies() {
  const GameScreenOwnerPtr owner = Owner();
  const UserProfilePtr profile = CurrentProfile(owner);
  const ParamCollectionPtr values = profile ? profile->GetParams() : nullptr;
  // The qualifier is needed: inside the class the plain name would find this method and not the
  // free function. Without a profile nothing is updated and false makes OK close directly.
  return values && qm::UpdateMedalsAndTrophies(*values, result_, GameParams(owner));
}

void TQuillamoreGameScreenNonogramStat::CloseWithResult() { CloseScreenWith(Owner(), *this, result_); }

// [SECTION] Result with tip

void TQuillamoreGameScreenNonogramStatWithTips::Initialize() {
  TQuillamoreGameScreenNonogramStat::Initialize();
  tips_ = CreateObject<TQuillamoreTipDefCollection>();
}

void TQuillamoreGameScreenNonogramStatWithTips::LoadData(const HierStoragePtr& storage) {
  TQuillamoreGameScreenNonogramStat::LoadData(storage);
  // Replaced only when loading gave a collection; otherwise the empty one from Initialize stays
  // and no tip is found.
  if (auto tips = CreateAndLoadFromChild<TQuillamoreTipDefCollection>(storage, "tips")) tips_ = std::move(tips);
}

void TQuillamoreGameScreenNonogramStatWithTips::OnBeforeShow(const ParamCollectionPtr& params) {
  TQuillamoreGameScreenNonogramStat::OnBeforeShow(params);
  // The tip reveal begins with the base points, so they wait hidden as the other lines do.
  Hide(FindWidget("level_Points"));
  Hide(FindWidget("levelTips"));
  Hide(FindWidget("label_levelTips"));
}

void TQuillamoreGameScreenNonogramStatWithTips::ShowResults(const ParamCollectionPtr& params) {
  // The base class has already tried to add "scenario_stat", so if this screen has that template
  // too, the group holds both scenarios.
  TQuillamoreGameScreenNonogramStat::ShowResults(params);
  const WidgetPtr tip_text = FindWidget("levelTips");
  Hide(tip_text);
  if (params) {
    // RandomInt is handed in as the source of chance. When no tip is found the text is empty,
    // which also wipes the tip of an earlier show.
    const std::string text =
        ChooseTipText(tips_, Text(params, "tip"), [](std::int64_t count) { return RandomInt(count); });
    if (tip_text) tip_text->SetProperty("text", Variant(text));
  }
  Hide(FindWidget("label_levelTips"));
  AddScenario("scenario_stat_tips");
}

// [SECTION] Failed level, level information

void TQuillamoreGameScreenNonogramFailed::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  if (IsClick(sender, code, "button_restart")) {
    // The key here is "restart_level", unlike the solved level's "restart_game"; whoever reads the
    // result must tell them apart.
    CloseScreenWith(Owner(), *this, MakeResult("restart_level", Variant("yes")));
  } else if (IsClick(sender, code, "button_map")) {
    CloseScreenWith(Owner(), *this, MakeResult("restart_level", Variant("no")));
  }
}

void TQuillamoreGameScreenLevelInfo::Show(const ParamCollectionPtr& params) {
  TGameScreen::Show(params);
  if (!params) return;
  // A title "park" is set as "%park%". Nil Params leave all three texts as they were.
  SetText(FindWidget("location_name"), "%" + Text(params, "title") + "%");
  SetText(FindWidget("level"), Text(params, "LevelName"));
  SetText(FindWidget("size"), Text(params, "size"));
}

// [SECTION] Bonus result

void TQuillamoreGameScreenNonogramBonusStat::SetOwner(const GameScreenOwnerPtr& owner) {
  TGameScreen::SetOwner(owner);
  scenario_group_ = FindWidget("scenario_group");
}

void TQuillamoreGameScreenNonogramBonusStat::ReleaseOwner() {
  scenario_group_.reset();
  TGameScreen::ReleaseOwner();
}

void TQuillamoreGameScreenNonogramBonusStat::OnBeforeShow(const ParamCollectionPtr& params) {
  TGameScreen::OnBeforeShow(params);
  for (const std::string_view name : kBonusLines) Hide(FindWidget(name));
  if (const WidgetPtr particles = FindWidget("ps_statlevel")) particles->Notify(kParticlesClear, nullptr);
  // Must follow the hiding loop, since it makes the title visible again.
  ShowBonusResults(params);
}

void TQuillamoreGameScreenNonogramBonusStat::ShowBonusResults(const ParamCollectionPtr& params) {
  if (params) {
    bonus_level_name_ = Text(params, "LevelName");
    // A total that is no whole number counts as 0 for the trophies, while "levelTotalPoints" still
    // shows the parameter's text.
    total_ = PropertyInt64(params->GetParamValue("level_total_points", Variant(0))).value_or(0);
    if (const WidgetPtr title = FindWidget("title_Result")) {
      SetText(title, Text(params, "level_result"));
      title->SetVisible(true);
    }
    SetText(FindWidget("levelProgress"), Text(params, "level_progress"));
    SetText(FindWidget("level_Points"), Text(params, "level_points"));
    SetText(FindWidget("levelHintsBonus"), Text(params, "level_hints_bonus"));
    SetText(FindWidget("levelTimeBonus"), Text(params, "level_time_bonus"));
    SetText(FindWidget("levelTotalPoints"), Text(params, "level_total_points"));
  }
  const WidgetCollectionPtr group = scenario_group_ ? scenario_group_->GetChildren() : nullptr;
  if (!group) return;
  // This screen builds no result, so the show parameters themselves go to the scenario.
  if (const WidgetPtr scenario = CreateFromFactory("scenario_stat_bonus", params)) group->AddWidget(scenario);
}

bool TQuillamoreGameScreenNonogramBonusStat::UpdateBonusTrophies() {
  const GameScreenOwnerPtr owner = Owner();
  const UserProfilePtr profile = CurrentProfile(owner);
  const ParamCollectionPtr values = profile ? profile->GetParams() : nullptr;
  return values && qm::UpdateBonusTrophies(*values, bonus_level_name_, total_, GameParams(owner));
}

void TQuillamoreGameScreenNonogramBonusStat::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  const GameScreenOwnerPtr owner = Owner();
  if (IsClick(sender, code, "button_submit")) {
    if (owner) owner->ShowGameScreen("GS_SubmitScore", CreateObject<TParamCollection>());
  } else if (IsClick(sender, code, "button_ok")) {
    // Same order as in the level result: trophies first, then either the trophy screen or an
    // immediate close, here with a nil result.
    if (!UpdateBonusTrophies() || !owner || !owner->ShowGameScreen("GS_Trophy", nullptr)) {
      CloseScreenWith(owner, *this, nullptr);
    }
  }
}

void TQuillamoreGameScreenNonogramBonusStat::OnChildScreenClosed(const std::string& screen_name,
                                                                 const ParamCollectionPtr& result) {
  TGameScreen::OnChildScreenClosed(screen_name, result);
  const GameScreenOwnerPtr owner = Owner();
  if (screen_name == "GS_SubmitScore") {
    // A nil result means there is nothing to pass on, and the bonus screen stays open.
    if (!result || !owner) return;
    result->SetParam("LevelName", Variant(bonus_level_name_));
    const WidgetPtr total = FindWidget("levelTotalPoints");
    // Taken from the widget, so the online scores receive the total as displayed and not total_.
    result->SetParam("level_total_points", total ? total->GetProperty("text") : Variant(""));
    owner->ShowGameScreen("GS_OnlineScores", result);
  } else if (screen_name == "GS_OnlineScores" || screen_name == "GS_Trophy") {
    CloseScreenWith(owner, *this, nullptr);
  }
}

}  // namespace qm
