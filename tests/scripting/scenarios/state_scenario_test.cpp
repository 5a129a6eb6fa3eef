/*
 * Drives state scenarios frame by frame with chosen times and checks which state they are in, what
 * their clock says and when they end. Two scenario classes serve this: one with a fixed chain of
 * three states, and one whose states each test adds and whose callbacks write a log. The fixture
 * registers them and loads a small screen with a control beside the scenario. Within one update a
 * state is entered if the machine has just started, then updated, then checked for leaving; a
 * state entered on leaving waits for the next update to get its own turn.
 */
#include "scripting/scenarios/state_scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/abstract_object.h"
#include "scripting/scripting_classes.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

// Shows up as the "11:" in front of the scenario's name in the control's record.
constexpr int kNotifyScenarioFinished = 11;

// A control that remembers what it was told.
class TToldControl : public TSingleWidget {
 public:
  // Records "<code>:<scenario name>", as in "11:sc"; without params, or without that parameter,
  // nothing follows the colon.
  void Notify(int code, const ParamCollectionPtr& params) override {
    told.push_back(std::to_string(code) + ":" +
                   (params ? params->GetParamValue("scenario_to_finalize", Variant("")).AsString() : ""));
  }
  std::vector<std::string> told;
};

// The reveal of a game: "enter" leaves at once for "show_item", which shows for 500 ms;
// "exit" ends the scenario and tells the control.
class TRevealScenario : public TControlStateScenario {
 public:
  void Initialize() override {
    TControlStateScenario::Initialize();
    // The callbacks are, in order: on entering, the check for leaving, the choice of the next
    // state, and the update.
    AddState("enter", "show_item", nullptr, Member(&TRevealScenario::AlwaysTrue), nullptr, nullptr);
    AddState("show_item", "exit", Member(&TRevealScenario::EnterShow), Member(&TRevealScenario::TimerElapsed),
             nullptr, nullptr);
    AddState("exit", "", Member(&TRevealScenario::EnterExit), nullptr, nullptr, nullptr);
  }

 private:
  // The clock stands at 20 when the first update gets here. StartTimer sets it back to 0, so the
  // state ends when the clock itself reads 500.
  void EnterShow(TState&) { StartTimer(500); }
  void EnterExit(TState&) {
    // Marking itself dead does not detach the scenario at once; the owner does that after its
    // child pass. ControlGame therefore still answers here, and the control can be told.
    SetDead(true);
    if (const WidgetPtr control = ControlGame()) {
      const auto params = CreateObject<TParamCollection>();
      params->SetParam("scenario_to_finalize", Variant(GetName()));
      control->Notify(kNotifyScenarioFinished, params);
    }
  }
};

// A scenario whose states the test adds, with a log of every callback.
class TLoggedScenario : public TStateScenario {
 public:
  // A state whose callbacks log "<what>:<state>"; Check answers the leave check (none: the
  // state has no check).
  void AddLogged(const std::string& name, const std::string& next, std::function<bool()> check = nullptr,
                 std::function<void(std::string&)> next_answer = nullptr, std::function<void()> on_enter = nullptr) {
    // Stays empty without `check`, so AddState receives no leave check at all instead of one that
    // answers false.
    TStateCheck leave;
    if (check) {
      leave = [this, check](TState& state) {
        log.push_back("check:" + state.Name);
        return check();
      };
    }
    // Empty means that the state's NextName decides. The answer edits the name in place and logs
    // nothing, so a log shows the choice only by the state entered after it.
    TStateNextEvent on_next;
    if (next_answer) on_next = [next_answer](TState&, std::string& next_name) { next_answer(next_name); };
    // AddState refuses a name that the table already has, whatever its case, so a clash in a
    // test's own set-up is reported here.
    EXPECT_TRUE(AddState(
        name, next,
        [this, on_enter](TState& state) {
          log.push_back("enter:" + state.Name);
          if (on_enter) on_enter();
        },
        leave, on_next, [this](TState& state, int ms) { log.push_back("update:" + state.Name + ":" + std::to_string(ms)); }));
  }
  // Hands out the entries since the last call and forgets them, so each expectation covers only
  // the frames in between. Every entry is followed by a space, hence the trailing space in the
  // expected strings.
  std::string Log() {
    std::string text;
    for (const std::string& entry : log) text += entry + " ";
    log.clear();
    return text;
  }
  std::vector<std::string> log;
};

class StateScenarioTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    RegisterScriptingClasses();
    // SetUp runs for every test, but the initializer of a local static runs once, so the classes
    // are registered a single time per process.
    static const bool registered = [] {
      RegisterObjectClass<TToldControl>("test_told_control");
      RegisterObjectClass<TRevealScenario>("test_reveal_scenario");
      RegisterObjectClass<TLoggedScenario>("test_logged_scenario");
      return true;
    }();
    (void)registered;
  }

  // A root holding the control "control" and, inside the scenario "sc", the given attributes
  // and children.
  template <class T>
  std::shared_ptr<T> LoadScenario(const char* type, const std::string& attributes = "",
                                  const std::string& inside = "") {
    // `attributes` lands inside the opening tag and `inside` between the tags, both as they are,
    // so they must be well-formed XML. A test that loops over cases calls this for each one to
    // begin with a new scenario.
    Load(std::string(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
        <widget type="test_told_control" name="control"/>
        <widget type=")") + type + R"(" name="sc" visible="yes" )" + attributes + ">" + inside + "</widget></widgets></widget>");
    return FindAs<T>("sc");
  }
};

TEST_F(StateScenarioTest, RevealRunsThroughItsStatesAndTellsItsControl) {
  const auto scenario = LoadScenario<TRevealScenario>("test_reveal_scenario");
  ASSERT_TRUE(scenario);
  const auto control = FindAs<TToldControl>("control");
  scenario->SetProperty("control_game", Variant(Find("control")));
  struct Row {
    int update;
    int clock;
    const char* state;
    int time_in_state;
    bool told;
  };
  // The clock is 0 after update 1 and gains 20 with each later one, so update n reads (n - 1) *
  // 20: 240 at update 13 and 500 at update 26.
  const Row rows[] = {
      {1, 0, "show_item", 0, false},  // "enter" left at once; the timer set the clock back from 20
      {2, 20, "show_item", 20, false},
      {3, 40, "show_item", 40, false},
      {13, 240, "show_item", 240, false},
      {25, 480, "show_item", 480, false},
      {26, 500, "exit", 0, true},  // left at clock 500; "exit" entered in the same update
  };
  int update = 0;
  for (const Row& row : rows) {
    // Runs only the frames missing since the previous row, so the rows must be in ascending order
    // of `update`.
    while (update < row.update) {
      Frame(20);
      ++update;
    }
    SCOPED_TRACE("update " + std::to_string(row.update));
    EXPECT_EQ(scenario->GetCurrentTime(), row.clock);
    ASSERT_TRUE(scenario->CurrentState());
    EXPECT_EQ(scenario->CurrentState()->Name, row.state);
    EXPECT_EQ(scenario->TimeInState(), row.time_in_state);
    EXPECT_EQ(control->told.size(), row.told ? 1u : 0u);
  }
  EXPECT_EQ(control->told, std::vector<std::string>{"11:sc"});
  // The local shared_ptr keeps the scenario alive after its owner has dropped it, so its state can
  // still be read.
  EXPECT_TRUE(scenario->IsDead());
  EXPECT_FALSE(Find("sc")) << "its owner removed it at the end of that frame's child pass";
  EXPECT_FALSE(scenario->ControlGame()) << "released when it was detached";
}

TEST_F(StateScenarioTest, EntersTheStartStateOnceTheClockReachesZero) {
  const auto scenario = LoadScenario<TLoggedScenario>("test_logged_scenario", R"(currenttime="-30")");
  ASSERT_TRUE(scenario);
  // Added ahead of "ENTER" to show that the start state is chosen by its name before its place in
  // the table.
  scenario->AddLogged("first", "", [] { return false; });
  scenario->AddLogged("ENTER", "", [] { return false; });
  // The clock goes from -30 to -10, still below 0, so no state is entered. The next frame takes it
  // to 10 and starts the machine, which sets the time in the state back to 0.
  Frame(20);
  EXPECT_EQ(scenario->Log(), "");
  EXPECT_EQ(scenario->TimeInState(), 20) << "the time grows while the clock is below 0";
  EXPECT_FALSE(scenario->CurrentState());
  Frame(20);
  EXPECT_EQ(scenario->Log(), "enter:ENTER update:ENTER:20 check:ENTER ")
      << "a state named \"enter\" in capitals starts; OnEnter, OnUpdate and the check all run";
  EXPECT_EQ(scenario->TimeInState(), 0);
  EXPECT_EQ(scenario->GetCurrentTime(), 10);
  Frame(20);
  EXPECT_EQ(scenario->Log(), "update:ENTER:20 check:ENTER ");
  EXPECT_EQ(scenario->TimeInState(), 20);
}

TEST_F(StateScenarioTest, ChoosesTheNextState) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> answer;  // nil: no OnNext
    const char* log;
    bool dead;
  };
  // The word "next" is matched exactly, while state names ignore case: "C" finds "c", but "Next"
  // is looked up as a state, finds none and so ends the scenario.
  const Case cases[] = {
      {"without OnNext the NextName follows", nullptr, "enter:a update:a:10 check:a enter:b ", false},
      {"\"next\" stands for the NextName", [](std::string& next) { next = "next"; }, "enter:a update:a:10 check:a enter:b ",
       false},
      {"another state by name, any case", [](std::string& next) { next = "C"; }, "enter:a update:a:10 check:a enter:c ",
       false},
      {"\"Next\" is a name like any other", [](std::string& next) { next = "Next"; }, "enter:a update:a:10 check:a ", true},
      {"the empty name ends the scenario", [](std::string& next) { next.clear(); }, "enter:a update:a:10 check:a ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto scenario = LoadScenario<TLoggedScenario>("test_logged_scenario");
    ASSERT_TRUE(scenario);
    // No state is called "enter" here, so the first one added starts.
    scenario->AddLogged("a", "b", [] { return true; }, c.answer);
    scenario->AddLogged("b", "", [] { return false; });
    scenario->AddLogged("c", "", [] { return false; });
    Frame(10);
    EXPECT_EQ(scenario->Log(), c.log);
    EXPECT_EQ(scenario->IsDead(), c.dead);
    EXPECT_EQ(Find("sc") != nullptr, !c.dead);
    // Ending for want of a next state leaves no current state. This differs from the reveal above,
    // which marks itself dead while in "exit" and stays there.
    EXPECT_EQ(scenario->CurrentState() != nullptr, !c.dead);
  }
}

TEST_F(StateScenarioTest, TimersFireAtTheirDurationOnTheScenarioClock) {
  const auto scenario = LoadScenario<TLoggedScenario>("test_logged_scenario", R"(currenttime="70")");
  ASSERT_TRUE(scenario);
  // A blank state will do, since the answer comes from the scenario's clock and its timer
  // duration.
  TState dummy;
  scenario->StartTimer(100);
  EXPECT_EQ(scenario->GetCurrentTime(), 0) << "a positive clock starts again from 0";
  EXPECT_EQ(scenario->TimerDuration(), 100);
  // Setting the property moves the clock without running a frame, so no state or update interferes
  // with the comparison.
  scenario->SetProperty("currenttime", Variant(99));
  EXPECT_FALSE(scenario->TimerElapsed(dummy));
  scenario->SetProperty("currenttime", Variant(100));
  EXPECT_TRUE(scenario->TimerElapsed(dummy)) << "at equality";
  EXPECT_EQ(scenario->TimerDuration(), 0);
  // The duration dropped to 0 when the timer fired, so even a clock of 0 has reached it.
  scenario->SetProperty("currenttime", Variant(0));
  EXPECT_TRUE(scenario->TimerElapsed(dummy)) << "once fired, at once until the next StartTimer";
  scenario->SetProperty("currenttime", Variant(-40));
  // Only a clock above 0 is set back. From -40, a timer of 10 thus takes 50 ms to fire.
  scenario->StartTimer(10);
  EXPECT_EQ(scenario->GetCurrentTime(), -40) << "a clock at or below 0 stays";
}

TEST_F(StateScenarioTest, AZeroTimerLeavesAStartStateAtOnceAndAnEnteredStateInTheNextUpdate) {
  for (const bool start_timed : {true, false}) {
    SCOPED_TRACE(start_timed ? "timed start state" : "timed second state");
    const auto scenario = LoadScenario<TLoggedScenario>("test_logged_scenario");
    ASSERT_TRUE(scenario);
    // The lambdas are kept in the scenario's own states, so they capture a plain pointer; a
    // captured shared_ptr would make the scenario keep itself alive.
    TLoggedScenario* s = scenario.get();
    const auto timed = [s] { return s->TimerElapsed(*s->CurrentState()); };
    const auto start_timer = [s] { s->StartTimer(0); };
    // With this state in the table "timed" is reached by a transition; without it "timed" is the
    // first state and starts the machine.
    if (!start_timed) scenario->AddLogged("enter", "timed", [] { return true; });
    scenario->AddLogged("timed", "done", timed, nullptr, start_timer);
    scenario->AddLogged("done", "", [] { return false; });
    Frame(10);
    if (start_timed) {
      EXPECT_EQ(scenario->Log(), "enter:timed update:timed:10 check:timed enter:done ");
    } else {
      // "timed" is entered at the end of this update and is not checked in it, so even a timer of
      // 0 holds it until the next frame.
      EXPECT_EQ(scenario->Log(), "enter:enter update:enter:10 check:enter enter:timed ");
      Frame(10);
      EXPECT_EQ(scenario->Log(), "update:timed:10 check:timed enter:done ");
    }
  }
}

TEST_F(StateScenarioTest, AWaitEndsInTheUpdateInWhichTheChildDies) {
  const auto scenario = LoadScenario<TLoggedScenario>(
      "test_logged_scenario", "",
      R"(<widgetfactories><widgetfactory type="WidgetFactory" name="spark">
           <widgetstring><widget type="test_box" name="spark%n%" timetolive="%ttl%"/></widgetstring>
         </widgetfactory></widgetfactories>)");
  ASSERT_TRUE(scenario);
  TLoggedScenario* s = scenario.get();
  // The parameters fill %n% and %ttl% in the factory's template, so "1" makes the widget "spark1".
  // `wait` decides whether its name joins the wait list.
  const auto make = [s](const char* n, const char* ttl, bool wait) {
    const auto params = CreateObject<TParamCollection>();
    params->SetParam("n", Variant(n));
    params->SetParam("ttl", Variant(ttl));
    return s->CreateWidget(std::dynamic_pointer_cast<IWidget>(s->shared_from_this()), "spark", params, wait);
  };
  // The next name is empty, so the scenario dies as soon as the wait is over. The second spark,
  // living 1000 ms, would hold it far longer if it were waited for too.
  scenario->AddLogged("enter", "", [s] { return s->AllWaitedFinished(*s->CurrentState()); }, nullptr, [&] {
    make("1", "30", true);
    make("2", "1000", false);  // not waited for
  });
  Frame(10);
  EXPECT_EQ(scenario->WaitList(), "spark1;");
  EXPECT_EQ(scenario->Log(), "enter:enter update:enter:10 check:enter ") << "the spark made in this update still runs";
  const auto spark_alive = [&] { return scenario->GetChildren()->GetWidgetByName("spark1") != nullptr; };
  int frames = 1;
  // The limit of 10 frames keeps the test from hanging if the spark should not die.
  while (spark_alive() && frames < 10) {
    EXPECT_FALSE(scenario->IsDead());
    Frame(10);
    ++frames;
  }
  EXPECT_FALSE(spark_alive());
  // Frames 2, 3 and 4 give the spark its 30 ms; frame 1 only made it.
  EXPECT_EQ(frames, 4) << "made in the first update, the spark lives 30 ms from the second";
  EXPECT_TRUE(scenario->IsDead()) << "left in the update in which the spark died";
  EXPECT_EQ(scenario->WaitList(), "");
}

TEST_F(StateScenarioTest, CreateWidgetRefusesWhatItCannotPlace) {
  const auto scenario = LoadScenario<TLoggedScenario>(
      "test_logged_scenario", "",
      R"(<widgets><widget type="test_box" name="taken"/></widgets>
         <widgetfactories><widgetfactory type="WidgetFactory" name="box">
           <widgetstring><widget type="test_box" name="%n%"/></widgetstring>
         </widgetfactory></widgetfactories>)");
  ASSERT_TRUE(scenario);
  const WidgetPtr self = Find("sc");
  const auto named = [](const char* n) {
    const auto params = CreateObject<TParamCollection>();
    params->SetParam("n", Variant(n));
    return params;
  };
  struct Case {
    const char* what;
    WidgetPtr parent;
    const char* factory;
    const char* name;
  };
  const Case cases[] = {
      {"no parent", nullptr, "box", "a"},
      {"a parent without children", Find("control"), "box", "b"},
      {"no template of that name", self, "missing", "c"},
      {"a name the parent's children have, in any case", self, "box", "TAKEN"},
  };
  // Each call asks to be waited for, so a refusal that still recorded its name would show in the
  // wait list below.
  for (const Case& c : cases) {
    EXPECT_FALSE(scenario->CreateWidget(c.parent, c.factory, named(c.name), true)) << c.what;
  }
  // Only "taken" from the loaded data is there, so no refused widget was left behind among the
  // children.
  EXPECT_EQ(self->GetChildren()->GetCount(), 1);
  EXPECT_EQ(scenario->WaitList(), "");
  const WidgetPtr made = scenario->CreateWidget(screen_->Root(), "box", named("d"), true);
  ASSERT_TRUE(made) << "into another parent, from the scenario's own template";
  EXPECT_EQ(Find("d"), made);
  EXPECT_EQ(scenario->WaitList(), "d;");
  TState any;
  // "d" was placed under the root, where a plain name looked up from the scenario does not reach,
  // and a name that finds nothing counts as finished.
  EXPECT_TRUE(scenario->AllWaitedFinished(any)) << "a plain wait name resolves from the scenario only";
}

TEST_F(StateScenarioTest, StateNamesAreUniqueIgnoringCase) {
  const auto scenario = LoadScenario<TLoggedScenario>("test_logged_scenario");
  ASSERT_TRUE(scenario);
  EXPECT_TRUE(scenario->AddState("EXIT", "", nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(scenario->AddState("exit", "other", nullptr, nullptr, nullptr, nullptr));
  // A number finds a state by its place in the table, a string by its name. An empty NextName
  // shows that the refused call did not put "other" in its place.
  EXPECT_EQ(scenario->FindState(Variant(0))->NextName, "") << "the table is unchanged";
  EXPECT_FALSE(scenario->FindState(Variant(1)));
  EXPECT_EQ(scenario->FindState("Exit"), scenario->FindState(Variant("exit")));
  scenario->ClearStates();
  EXPECT_FALSE(scenario->FindState("exit"));
}

TEST_F(StateScenarioTest, ARestartGoesOnFromTheCurrentState) {
  const auto scenario = LoadScenario<TLoggedScenario>("test_logged_scenario");
  ASSERT_TRUE(scenario);
  bool leave = true;
  scenario->AddLogged("enter", "second", [&leave] { return leave; });
  // Answers the opposite of "enter", so with `leave` true the first state is left and this one
  // stays.
  scenario->AddLogged("second", "", [&leave] { return !leave; });
  Frame(10);
  leave = true;
  scenario->Log();
  // Restart runs an update of 0 ms at once, without a frame. Had the machine begun anew, the log
  // would open with "enter:enter".
  scenario->Restart();
  EXPECT_EQ(scenario->Log(), "update:second:0 check:second ") << "no new start: the machine stays in \"second\"";
  EXPECT_EQ(scenario->CurrentState()->Name, "second");
}

TEST_F(StateScenarioTest, AScenarioFromDataAloneHasNoStatesAndLivesUntilItsTime) {
  const auto scenario = LoadScenario<TStateScenario>("state_scenario", R"(timetolive="50")");
  ASSERT_TRUE(scenario);
  Frames(4);
  // Having no state is not the same as finding no next one: the scenario lives on, and only its
  // timetolive ends it.
  EXPECT_FALSE(scenario->CurrentState());
  EXPECT_TRUE(Find("sc"));
  Frame(10);
  EXPECT_FALSE(Find("sc"));
}

TEST_F(StateScenarioTest, KeepsTheControlThatStartedItUntilDetached) {
  const auto scenario = LoadScenario<TRevealScenario>("test_reveal_scenario");
  ASSERT_TRUE(scenario);
  const WidgetPtr control = Find("control");
  scenario->SetProperty("control_game", Variant(control));
  EXPECT_EQ(scenario->GetProperty("control_game").AsInterface(), control);
  // A string is not looked up as a widget's name, even though a widget called "control" exists; it
  // clears the earlier one.
  scenario->SetProperty("control_game", Variant("control"));
  EXPECT_FALSE(scenario->ControlGame()) << "a value that is no widget leaves none";
  EXPECT_FALSE(scenario->GetProperty("control_game").AsInterface());
  scenario->SetProperty("control_game", Variant(control));
  // Taking the scenario out of its parent is enough to release the control; it need not be dead,
  // and the test still holds both objects.
  screen_->Root()->GetChildren()->Delete(Variant("sc"));
  EXPECT_FALSE(scenario->ControlGame());
}

}  // namespace
}  // namespace qm::testing
