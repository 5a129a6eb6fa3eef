/*
 * Exercises the behaviour a plain widget brings along: properties by name, aliases and extra
 * parameters, loading and saving, the clock, the attached function and sounds. Load() puts the
 * widget on the test screen, while CreateFromXml() leaves it without an owner, and several tests
 * depend on that difference because setting the owner is what runs redefined parameters. Values
 * are mostly compared as text, so one table can mix numbers, booleans and names.
 */
#include "widgets/core/abstract_widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/compact_xml.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using AbstractWidgetTest = WidgetScreenTest;

constexpr char kBox[] = R"(<widget type="test_box" name="box" visible="yes" width="10" height="8"/>)";

// Interfaces have no useful text, so they get a fixed marker that the tables can compare with.
std::string Text(const Variant& v) { return v.IsInterface() ? "(interface)" : v.AsString(); }

TEST_F(AbstractWidgetTest, BuiltInPropertiesReadBackWhatWasWritten) {
  struct Case {
    const char* what;
    const char* name;
    Variant written;
    const char* read;  // as text
  };
  // Each row writes one value and reads the same name back, so a read-only property shows its old
  // value. Integers are held to the 32-bit range, but the transparent level is cut to its low 8
  // bits instead: 300 - 256 = 44. A float is rounded, 127.5 to 128.
  const Case cases[] = {
      {"clock", "currenttime", Variant(250), "250"},
      {"name", "name", Variant("renamed"), "renamed"},
      {"dead", "dead", Variant(true), "True"},
      {"paused", "paused", Variant(true), "True"},
      {"visible", "visible", Variant(false), "False"},
      {"z from text", "z", Variant("12"), "12"},
      {"anchor", "anchor_left", Variant(3.5), "3.5"},
      {"anchor top", "anchor_top", Variant(-2), "-2"},
      {"left is read only", "left", Variant(40), "0"},
      {"top is read only", "top", Variant(40), "0"},
      {"single widget width", "width", Variant(20), "20"},
      {"single widget height", "height", Variant("30"), "30"},
      {"enabled is a control's", "enabled", Variant(true), "False"},
      {"tab stop is a control's", "tabstop", Variant(true), "False"},
      {"mouse stop", "mousestop", Variant(true), "True"},
      {"time to live", "timetolive", Variant(1000), "1000"},
      {"time rate", "time_rate", Variant(0.25), "0.25"},
      {"transparent level keeps the low 8 bits", "transparentlevel", Variant(300), "44"},
      {"transparent level from a float", "transparentlevel", Variant(127.5), "128"},
      {"owner is read only", "owner", Variant(5), "(interface)"},
      {"a text that is no number", "z", Variant("abc"), "0"},
      {"an interface is no number", "z", Variant(std::shared_ptr<IInterface>(nullptr)), "0"},
      {"an interface is no name", "name", Variant(std::shared_ptr<IInterface>(nullptr)), "box"},
      {"NaN", "anchor_left", Variant(std::nan("")), "0"},
      {"infinity", "time_rate", Variant(std::numeric_limits<double>::infinity()), "1"},
      {"huge integers saturate", "z", Variant(1e20), "2147483647"},
      {"huge integer texts saturate", "currenttime", Variant("-99999999999"), "-2147483648"},
      {"unknown names are ignored", "nosuchthing", Variant(1), ""},
  };
  for (const Case& c : cases) {
    // A fresh box for each row keeps one write from colouring the next result.
    const WidgetPtr box = Load(kBox);
    box->SetProperty(c.name, c.written);
    EXPECT_EQ(Text(box->GetProperty(c.name)), c.read) << c.what;
  }
}

TEST_F(AbstractWidgetTest, ChangesThatNeedARepaintMarkTheWidgetChanged) {
  struct Case {
    const char* what;
    const char* name;
    Variant written;
    bool changed;
  };
  // Writing the value a property already has must not mark the widget, or idle writes would cost
  // repaints. An anchor is left out of the flag even when its value differs.
  const Case cases[] = {
      {"the clock's own value", "currenttime", Variant(0), false},
      {"another clock value", "currenttime", Variant(1), true},
      {"the same z", "z", Variant(0), false},
      {"another z", "z", Variant(3), true},
      {"the same opacity", "transparentlevel", Variant(255), false},
      {"another opacity", "transparentlevel", Variant(100), true},
      {"an anchor moves, it does not change", "anchor_left", Variant(4), false},
  };
  for (const Case& c : cases) {
    const WidgetPtr box = Load(kBox);
    // Cleared here so that the flag read below can come only from the write.
    box->SetChanged(false);
    box->SetProperty(c.name, c.written);
    EXPECT_EQ(box->GetChanged(), c.changed) << c.what;
  }
}

TEST_F(AbstractWidgetTest, ReadsOwnerAndImageAsInterfaces) {
  const WidgetPtr box = Load(kBox);
  EXPECT_EQ(box->GetProperty("owner").AsInterface(), std::shared_ptr<IInterface>(screen_));
  const auto image = box->GetProperty("image").AsInterface<ISurface>();
  ASSERT_TRUE(image);
  // The image has the widget's size, and (9, 7) is the last pixel of the 10 x 8 box. The box names
  // no colour and comes out opaque white.
  EXPECT_EQ(image->GetWidth(), 10);
  EXPECT_TRUE(image->GetAlphaChannel());
  EXPECT_EQ(image->GetPixel(9, 7), 0xFFFFFFFF);
}

// Sets up clashes on purpose: an extra parameter with the name of a built-in, an alias to itself
// and two aliases that point at each other. Lookup has to stop in each of these cases.
TEST_F(AbstractWidgetTest, LooksUpBuiltInsThenExtraParametersThenAliases) {
  const WidgetPtr box = Load(R"(<widget type="test_box" name="box" width="10" anchor_left="7"
      extraparams="\z=99\speed=3" aliases="\pos=anchor_left\self=self\a=b\b=a\gap=speed"/>)");
  struct Case {
    const char* what;
    const char* name;
    const char* read;
  };
  // The built-in z wins over the extra parameter, so 0 is read and not 99. The name gap takes two
  // steps, first to speed and then to its value 3.
  const Case reads[] = {
      {"an extra parameter named like a built-in is hidden", "z", "0"},
      {"an extra parameter", "speed", "3"},
      {"an alias reads its target", "pos", "7"},
      {"an alias of an extra parameter", "gap", "3"},
      {"an alias of itself is none", "self", ""},
      {"a cycle of aliases ends with nothing", "a", ""},
  };
  for (const Case& c : reads) EXPECT_EQ(Text(box->GetProperty(c.name)), c.read) << c.what;

  box->SetProperty("pos", Variant(2.5));
  EXPECT_EQ(box->GetAnchorLeft(), 2.5) << "an alias writes its target";
  // The write follows the alias to the existing extra parameter, so reading speed shows it.
  box->SetProperty("gap", Variant(8));
  EXPECT_EQ(Text(box->GetProperty("speed")), "8");
  box->SetProperty("a", Variant(1));  // ends without effect
  box->SetProperty("fresh", Variant(1));
  EXPECT_EQ(Text(box->GetProperty("fresh")), "") << "writes make no new extra parameters";
  // SetExtraParam does create the name, after which an ordinary property read finds it.
  box->SetExtraParam("fresh", Variant(5));
  EXPECT_EQ(Text(box->GetProperty("fresh")), "5");
}

// The list is split at backslashes, and text before the first one is dropped. So pos is unknown
// here, while top2 reads the anchor.
TEST_F(AbstractWidgetTest, AnAliasCountsOnlyAfterABackslash) {
  const WidgetPtr box = Load(R"(<widget type="test_box" name="box" anchor_left="7" aliases="pos=anchor_left\top2=anchor_top"/>)");
  EXPECT_EQ(Text(box->GetProperty("pos")), "");
  EXPECT_EQ(Text(box->GetProperty("top2")), "0");
}

// A widget with non-default values has to come back attribute for attribute and in a fixed order,
// which the text comparison makes part of the rule.
TEST_F(AbstractWidgetTest, LoadsItsKeysAndSavesOnlyWhatDiffersFromTheDefaults) {
  const WidgetPtr box = CreateFromXml(
      R"(<widget type="test_box" name="b" paused="yes" currenttime="40" timetolive="900" time_rate="0.5"
          transparentlevel="128" aliases="\p=z" redefinedparams="\z=width" extraparams="\k=v"
          visible="yes" z="3" anchor_left="1.5" anchor_top="2" mousestop="yes" width="4" height="5"/>)");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->IsPaused());
  EXPECT_EQ(Text(box->GetProperty("currenttime")), "40");
  EXPECT_EQ(Text(box->GetProperty("k")), "v");
  box->SetProperty("currenttime", Variant(77));  // the loaded start is saved, not the clock

  const auto saved = CreateStorage("widget");
  ASSERT_TRUE(saved->SaveObject(*std::dynamic_pointer_cast<IPersistent>(box)));
  EXPECT_EQ(CompactXml(std::dynamic_pointer_cast<IHierStorage>(saved)),
            R"(<widget name="b" type="test_box" paused="yes" currenttime="40" timetolive="900" time_rate="0.5" )"
            R"(transparentlevel="128" aliases="\p=z" redefinedparams="\z=width" extraparams="\k=v" visible="yes" )"
            R"(z="3" anchor_left="1.5" anchor_top="2" mousestop="yes" width="4" height="5"/>)");

  const WidgetPtr plain = CreateFromXml(R"(<widget type="test_box" name="p"/>)");
  const auto plain_saved = CreateStorage("widget");
  ASSERT_TRUE(plain_saved->SaveObject(*std::dynamic_pointer_cast<IPersistent>(plain)));
  // Anchors and size are written even when they are 0; the other defaults, such as visibility and
  // z, are left out.
  EXPECT_EQ(CompactXml(std::dynamic_pointer_cast<IHierStorage>(plain_saved)),
            R"(<widget name="p" type="test_box" anchor_left="0" anchor_top="0" width="0" height="0"/>)");
}

// Each pair copies the value of the right-hand property into the left-hand one. The box is created
// without an owner, so the first check sees z untouched.
TEST_F(AbstractWidgetTest, RedefinedParamsAreWrittenWhenTheOwnerIsSet) {
  const WidgetPtr box = CreateFromXml(R"(<widget type="test_box" name="b" width="6" redefinedparams="\z=width\height=nosuch\anchor_left=z"/>)");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetZ(), 0);
  // Becoming the root gives the box its owner and runs the pairs.
  screen_->SetRoot(box);
  EXPECT_EQ(box->GetZ(), 6);
  EXPECT_EQ(box->GetHeight(), 0) << "a missing source reads Null, which converts to nothing";
  // The last pair reads z after the first pair has set it to 6; run the other way round it would
  // copy 0.
  EXPECT_EQ(box->GetAnchorLeft(), 6) << "pairs run in order";
}

TEST_F(AbstractWidgetTest, ClockScalesByItsRateAndDiesAtItsTimeToLive) {
  const WidgetPtr box = Load(R"(<widget type="test_box" name="b" timetolive="1000" time_rate="0.5"/>)");
  // 199 ticks of 10 ms at half rate make 995, just short of the limit. The next tick adds 5 and
  // reaches 1000, which already counts as dead.
  for (int i = 0; i < 199; ++i) box->AdvanceTimeScaled(10);
  EXPECT_FALSE(box->IsDead());
  EXPECT_EQ(Text(box->GetProperty("currenttime")), "995");
  box->AdvanceTimeScaled(10);
  EXPECT_TRUE(box->IsDead()) << "1000 ms of its clock after 2000 ms";

  struct Case {
    const char* what;
    double rate;
    int elapsed;
    const char* clock;
  };
  // The scaled time is rounded to whole milliseconds: 5 x 0.5 = 2.5 shows 2. A negative rate takes
  // the clock below zero.
  const Case cases[] = {
      {"real time", 1.0, 15, "15"},
      {"halves round to even", 0.5, 5, "2"},
      {"backwards", -2.0, 10, "-20"},
      {"stopped", 0.0, 10, "0"},
  };
  for (const Case& c : cases) {
    const WidgetPtr w = Load(R"(<widget type="test_box" name="w"/>)");
    w->SetProperty("time_rate", Variant(c.rate));
    w->UpdateFrame(false, false);
    w->AdvanceTimeScaled(c.elapsed);
    EXPECT_EQ(Text(w->GetProperty("currenttime")), c.clock) << c.what;
    // Holds at rate 0 as well, so the flag tells that a tick took place and not that the clock
    // moved.
    EXPECT_TRUE(w->IsAdvanced()) << c.what;
  }
}

TEST_F(AbstractWidgetTest, RestartStartsTheClockAtZeroAndUnpauses) {
  const WidgetPtr box = Load(R"(<widget type="test_box" name="b" currenttime="500" paused="yes">
      <function_widget type="test_add" outputs="anchor_left"/></widget>)");
  box->AdvanceTimeScaled(20);
  box->Restart();
  // The clock goes to 0 and not back to the 500 it was loaded with.
  EXPECT_EQ(Text(box->GetProperty("currenttime")), "0");
  EXPECT_FALSE(box->IsPaused());
  // The function is reached through the concrete widget class, and the cast to the test function
  // gives access to its call counters.
  const auto function = std::dynamic_pointer_cast<TTestAddFunction>(
      std::dynamic_pointer_cast<TAbstractWidget>(box)->GetFunction());
  EXPECT_EQ(function->prepares, 2) << "once when attached, once at the restart";
}

// Outputs and inputs are paired by their place in the lists: anchor_left gets width added, while z
// has no partner and gets 1.
TEST_F(AbstractWidgetTest, FunctionPushesCalculatesAndPullsEveryTick) {
  const WidgetPtr box = CreateFromXml(R"(<widget type="test_box" name="b" anchor_left="10" width="3">
      <function_widget type="test_add" outputs="anchor_left,z" inputs="width"/></widget>)");
  ASSERT_TRUE(box);
  const auto function = std::dynamic_pointer_cast<TTestAddFunction>(
      std::dynamic_pointer_cast<TAbstractWidget>(box)->GetFunction());
  ASSERT_TRUE(function);
  screen_->SetRoot(box);
  // Setting the root has attached the function, with one bind and one prepare before the first
  // calculation.
  EXPECT_EQ(function->binds, 1);
  EXPECT_EQ(function->prepares, 1);
  EXPECT_EQ(box->GetAnchorLeft(), 13) << "attaching calculates once, from the property it writes";
  box->AdvanceTimeScaled(10);
  box->AdvanceTimeScaled(10);
  // Three calculations in all, one at attaching and one for each tick: 10 + 3 x 3 = 19, and z
  // counts the same three.
  EXPECT_EQ(box->GetAnchorLeft(), 19);
  EXPECT_EQ(box->GetZ(), 3) << "an output without an input of its row adds 1";
  // Losing the owner has to release the function's links, once for the one bind.
  box->Detach();
  EXPECT_EQ(function->unbinds, 1);
}

TEST_F(AbstractWidgetTest, AStoredFunctionWidgetThatIsNoFunctionIsDropped) {
  // The stored type is a widget but no function. The box itself must still load, with its function
  // left empty.
  const WidgetPtr box = CreateFromXml(R"(<widget type="test_box" name="b"><function_widget type="test_box"/></widget>)");
  ASSERT_TRUE(box);
  EXPECT_FALSE(std::dynamic_pointer_cast<TAbstractWidget>(box)->GetFunction());
}

// Show changes visibility and pause together, so a widget hidden this way also stops its clock
// until it is shown again.
TEST_F(AbstractWidgetTest, ShowPausesWhatItHides) {
  const WidgetPtr box = Load(kBox);
  box->Show(false);
  EXPECT_FALSE(box->IsVisible());
  EXPECT_TRUE(box->IsPaused());
  box->Show(true);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_FALSE(box->IsPaused());
}

TEST_F(AbstractWidgetTest, FullNameRunsThroughTheOwners) {
  const WidgetPtr box = Load(kBox);
  auto* widget = dynamic_cast<TAbstractWidget*>(box.get());
  EXPECT_EQ(widget->GetFullName(), "testscreen/box");
  box->Detach();
  // Without an owner the part before the slash is empty, but the slash stays.
  EXPECT_EQ(widget->GetFullName(), "/box");
}

TEST_F(AbstractWidgetTest, SoundsNeedADefinitionAnOwnerAndAnEngine) {
  const WidgetPtr bare = Load(kBox);
  // 0 is what PlaySound returns when nothing was started; this box has no sound definitions.
  EXPECT_EQ(bare->PlaySound("click", false, 0, 0), 0u);
  const WidgetPtr detached = CreateFromXml(
      R"(<widget type="test_box" name="b"><sounds><sound name="click" resourcename="nothing"/></sounds></widget>)");
  ASSERT_TRUE(detached);
  ASSERT_TRUE(detached->GetSounds());
  EXPECT_EQ(detached->GetSounds()->GetCount(), 1);
  // Here the definition exists, but the widget has no owner, and the call still has to return
  // quietly with 0.
  EXPECT_EQ(detached->PlaySound("click", true, 10, 10), 0u);
  EXPECT_EQ(detached->GetSounds()->GetSound(Variant("click"))->GetPan(), -101);
}

}  // namespace
}  // namespace qm::testing
