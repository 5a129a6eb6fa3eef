/*
 * Checks how a transition widget turns its clock into one visible child frame, and how it hands
 * two surfaces to that frame. Transition builds the XML, Load makes a live widget of it, Frame
 * moves the clock on, and Shown reads back which children are visible. After a change of the clock
 * the tests run a Frame, of 0 ms if need be, before they ask which frame is shown.
 */
#include "widgets/effects/transition_effect.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/surface/surface.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using TransitionEffectTest = WidgetScreenTest;

// Four frames; the first one takes the two surfaces (as extra parameters), the others do not.
std::string Transition(int duration, const char* extra = "") {
  // The extra text goes into the start tag as it stands, so it must be complete attributes such as
  // extraparams="\cycle=yes". The raw strings pass the backslashes on to the XML unchanged.
  std::string xml = std::string(R"(<widget type="sequience_transition_effect" name="t" visible="yes" durationtime=")") +
                    std::to_string(duration) + "\" " + extra + "><widgets>";
  xml += R"(<widget type="test_box" name="f0" visible="yes" width="4" height="4" extraparams="\surface1=\surface2="/>)";
  for (const char* name : {"f1", "f2", "f3"}) {
    xml += std::string(R"(<widget type="test_box" name=")") + name + R"(" visible="yes" width="4" height="4"/>)";
  }
  return xml + "</widgets></widget>";
}

// The names of the visible frames.
std::string Shown(const WidgetPtr& transition) {
  // The names are joined without a separator: two visible frames would give "f0f1", so a match
  // with a single name also proves that the other frames are hidden.
  std::string names;
  const WidgetCollectionPtr frames = transition->GetChildren();
  for (int i = 0; i < frames->GetCount(); ++i) {
    if (frames->GetWidgetByIndex(i)->IsVisible()) names += frames->GetWidgetByIndex(i)->GetName();
  }
  return names;
}

// With 1000 ms and four frames a step is 250 ms, and the frame is clock / 250 rounded to the
// nearest whole number, halves going to the even one. 375 gives 1.5 and so f2, 625 gives 2.5 and
// also f2. From 875 (3.5, rounded to 4) there is no such frame, unless cycle wraps 4 to 0.
TEST_F(TransitionEffectTest, FramesFollowTheClockThroughTheDuration) {
  struct Case {
    const char* what;
    const char* extra;
    int clock;
    const char* shown;
  };
  const Case cases[] = {
      {"the start", "", 0, "f0"},
      {"half a step rounds to the even frame", "", 125, "f0"},
      {"just past half a step", "", 126, "f1"},
      {"one and a half steps", "", 374, "f1"},
      {"1.5 rounds up to 2", "", 375, "f2"},
      {"2.5 rounds down to 2", "", 625, "f2"},
      {"the last frame", "", 626, "f3"},
      {"the last frame is half as long", "", 874, "f3"},
      {"past the last frame nothing shows", "", 875, ""},
      {"long past the end", "", 5000, ""},
      {"cycle: frame 0 again", R"(extraparams="\cycle=yes")", 875, "f0"},
      {"cycle: 4.5 steps round to 4, frame 0", R"(extraparams="\cycle=yes")", 1125, "f0"},
      {"cycle: the next round", R"(extraparams="\cycle=yes")", 1126, "f1"},
      {"cycle needs exactly yes", R"(extraparams="\cycle=Yes")", 875, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WidgetPtr transition = Load(Transition(1000, c.extra));
    EXPECT_EQ(Shown(transition), "") << "loading hides every frame";
    transition->SetProperty("currenttime", Variant(c.clock));
    // A frame of 0 ms applies the clock just set without moving it, so limits like 125 and 126 are
    // met exactly.
    Frame(0);
    EXPECT_EQ(Shown(transition), c.shown);
    EXPECT_TRUE(FindAs<TTestBox>("f1")->IsPaused() || std::string(c.shown) == "f1") << "hidden frames are paused";
  }
}

TEST_F(TransitionEffectTest, WalkingThroughTheDurationShowsOneFrameAtATime) {
  const WidgetPtr transition = Load(Transition(1000));
  std::string seen;
  for (int ms = 0; ms <= 1000; ms += 50) {
    // The clock moves before the look, so the 21 rounds see 50 to 1050 ms: f0 only at 50 and 100,
    // since 150 / 250 = 0.6 already rounds to f1, and nothing from 900 on.
    Frame(50);
    seen += Shown(transition) + (Shown(transition).empty() ? "-" : "") + " ";
    ExpectFullRedrawEqual();
  }
  EXPECT_EQ(seen, "f0 f0 f1 f1 f1 f1 f1 f2 f2 f2 f2 f2 f3 f3 f3 f3 f3 - - - - ");
}

TEST_F(TransitionEffectTest, ADurationOfZeroNeverChangesTheFrame) {
  const WidgetPtr transition = Load(Transition(0));
  Frames(5, 100);
  EXPECT_EQ(Shown(transition), "");
  // With no duration there is no step to divide by; the index stays at -1, which stands for no
  // frame.
  EXPECT_EQ(std::dynamic_pointer_cast<TSequienceTransitionEffectWdiget>(transition)->GetCurrentFrame(), -1);
}

TEST_F(TransitionEffectTest, TheFrameShownGetsBothSurfacesWhetherItTakesThemOrNot) {
  const WidgetPtr transition = Load(Transition(1000));
  const SurfacePtr from = CreateObject<TSurface>();
  const SurfacePtr to = CreateObject<TSurface>();
  transition->SetProperty("surface1", Variant(from));
  transition->SetProperty("surface2", Variant(to));
  EXPECT_EQ(transition->GetProperty("surface1").AsInterface<ISurface>(), from);
  Frame(10);
  const WidgetPtr first = Find("f0");
  EXPECT_EQ(first->GetProperty("surface1").AsInterface<ISurface>(), from);
  EXPECT_EQ(first->GetProperty("surface2").AsInterface<ISurface>(), to);
  // The clock is now 210 ms, and 210 / 250 = 0.84 rounds to frame 1, which was built without
  // extraparams.
  Frame(200);
  EXPECT_EQ(Shown(transition), "f1") << "a frame without the two properties is shown all the same";
  transition->SetProperty("surface1", Variant(42));
  EXPECT_EQ(transition->GetProperty("surface1").AsInterface<ISurface>(), nullptr) << "no surface gives none";
  EXPECT_EQ(transition->GetProperty("durationtime").AsInt(), 1000);
  EXPECT_EQ(transition->GetProperty("name").AsString(), "t") << "the group's names still answer";
}

}  // namespace
}  // namespace qm::testing
