/*
 * Runs named appearance effects through their collection and checks when each one starts, ends and
 * leaves the screen. The helpers build XML for a collection whose effects each draw a coloured
 * box, so a single pixel tells which effect is showing. A test loads the collection, starts an
 * effect by name, then steps frames of 10 ms and reads the state: -1 before any start, 0 while
 * running, 1 when finished. The later tests cover the parameters and the snapshot that are handed
 * over with a start.
 */
#include "widgets/effects/appearance_effect_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/param_collection.h"
#include "tests/widgets/effects/ramp_function.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/effects/appearance_effect.h"

namespace qm::testing {
namespace {

class AppearanceEffectCollectionTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    // Must come before any Load whose XML names "test_ramp", since the object is created from its
    // registered type name.
    RegisterRampFunction();
  }
};

// An effect that draws a box of its own at Left.
std::string BoxEffect(const char* name, int duration, int left, const char* color, const std::string& more = "",
                      const std::string& attributes = "") {
  return std::string(R"(<widget type="func_appearance_effect" name=")") + name + R"(" durationtime=")" +
         std::to_string(duration) + "\" " + attributes + ">" + R"(<widgets><widget type="test_box" name="box" visible="yes" anchor_left=")" +
         std::to_string(left) + R"(" width="10" height="10" color=")" + color + R"("/></widgets>)" + more + "</widget>";
}

std::string Collection(const std::string& effects) {
  // The XML says the collection is hidden, so a test that finds it visible knows that loading
  // changed it.
  return R"(<widget type="appearance_effects" name="fx" visible="no"><widgets>)" + effects + "</widgets></widget>";
}

TEST_F(AppearanceEffectCollectionTest, AFinishedEffectLeavesTheScreenAndLaterEffectsShowAlone) {
  const auto fx = std::dynamic_pointer_cast<TAppearanceEffectCollection>(
      Load(Collection(BoxEffect("a", 20, 0, "$FFE04020") + BoxEffect("b", 20, 30, "$FF20A0E0"))));
  ASSERT_TRUE(fx);
  EXPECT_TRUE(fx->IsVisible()) << "loading shows the collection";
  const WidgetPtr a = Find("a");
  const WidgetPtr b = Find("b");
  EXPECT_FALSE(a->IsVisible() || b->IsVisible()) << "and hides every effect";
  EXPECT_TRUE(a->IsPaused() && b->IsPaused());
  Frame();

  fx->StartEffect("a", nullptr, nullptr);
  EXPECT_EQ(fx->GetState(), 0);
  EXPECT_EQ(fx->GetCurrentEffect(), a);
  // The effect lasts 20 ms. The first frame leaves its clock at 0, the next two bring it to 10 and
  // 20, and at 20 it ends.
  Frames(3);
  EXPECT_EQ(fx->GetState(), 1);
  EXPECT_FALSE(a->IsVisible()) << "the finished effect is hidden";
  EXPECT_TRUE(a->IsPaused()) << "and paused";
  EXPECT_EQ(fx->GetCurrentEffect(), nullptr) << "and dropped";
  EXPECT_EQ(Pixel(5, 5), kScreenBackground);
  ExpectFullRedrawEqual();

  // The second effect starts after the first was dropped. Its box stands at x = 30 to 40, clear of
  // the first at 0 to 10, so the pixels at 35 and 5 tell the two apart.
  fx->StartEffect("b", nullptr, nullptr);
  Frame();
  EXPECT_EQ(Pixel(35, 5), 0xFF20A0E0u);
  EXPECT_EQ(Pixel(5, 5), kScreenBackground) << "the earlier effect is not drawn with the later one";
  ExpectFullRedrawEqual();
}

TEST_F(AppearanceEffectCollectionTest, AnEffectEndsWhenItsClockReachesItsDurationOrItsFunctionSaysSo) {
  struct Case {
    const char* what;
    std::string effect;
    int frames_running;
  };
  // The frames are counted after the one that holds the start. A rate of 2 makes each 10 ms frame
  // count 20, so 40 ms take two frames. The ramp is at 0.5 after 10 ms, which still reads as state
  // 0, and reaches 1 at 20 ms, long before the duration of 1000.
  const Case cases[] = {
      {"a duration of 30 ms", BoxEffect("e", 30, 0, "$FFFFFFFF"), 3},
      {"a function that sets the state to 1 after 20 ms of 1000",
       BoxEffect("e", 1000, 0, "$FFFFFFFF", R"(<function_widget type="test_ramp" output="state" from="0" to="1" over="20"/>)"), 2},
      {"an effect of its own rate 2 inside", BoxEffect("e", 40, 0, "$FFFFFFFF", "", R"(time_rate="2")"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fx = std::dynamic_pointer_cast<IAppearanceEffects>(Load(Collection(c.effect)));
    Frame();
    fx->StartEffect("e", nullptr, nullptr);
    Frame();  // the start counts as the effect's tick in this frame
    for (int frame = 0; frame < c.frames_running; ++frame) {
      // The state is read before the frame is stepped, so the last pass steps the frame in which
      // the effect ends.
      EXPECT_EQ(fx->GetState(), 0) << "frame " << frame;
      Frame();
    }
    EXPECT_EQ(fx->GetState(), 1);
    EXPECT_FALSE(Find("e")->IsVisible());
  }
}

TEST_F(AppearanceEffectCollectionTest, StatesThroughTheInterfaceAndTheProperty) {
  const auto fx = std::dynamic_pointer_cast<TAppearanceEffectCollection>(Load(Collection(BoxEffect("a", 100, 0, "$FFFFFFFF"))));
  EXPECT_EQ(fx->GetProperty("state").AsInt(), -1) << "nothing started yet";
  EXPECT_TRUE(fx->HasEffect("A")) << "effect names ignore letter case";
  EXPECT_FALSE(fx->HasEffect("b"));
  // An unknown name gives 1 rather than -1, so code that waits for the end of an effect does not
  // wait for one that never ran.
  fx->StartEffect("b", nullptr, nullptr);
  EXPECT_EQ(fx->GetState(), 1) << "a missing effect leaves the collection finished";
  EXPECT_EQ(fx->GetCurrentEffect(), nullptr);

  fx->StartEffect("a", nullptr, nullptr);
  EXPECT_EQ(fx->GetProperty("state").AsInt(), 0);
  EXPECT_EQ(Find("a")->GetProperty("state").AsInt(), 0);
  // Writing the state ends the effect early: only part of its 100 ms has to pass, here none at
  // all.
  fx->SetProperty("state", Variant(1));
  EXPECT_EQ(fx->GetCurrentEffect(), nullptr) << "writing 1 stops the current effect";
  EXPECT_FALSE(Find("a")->IsVisible());
}

TEST_F(AppearanceEffectCollectionTest, TheGroupAdvancesItsEffectsWithoutTheCollectionsRate) {
  const WidgetPtr root = Load(
      R"(<widget type="appearance_effect_widget" name="screen" visible="yes"><widgets>)"
      R"(<widget type="test_box" name="a" visible="yes" width="8" height="8"/></widgets>)"
      R"(<effects time_rate="0"><widgets>)" +
      BoxEffect("hide_effect", 30, 0, "$FFFFFFFF") + "</widgets></effects></widget>");
  Frame();
  root->SetVisible(false);
  // The 30 ms hide effect takes four frames, with its clock at 0, 10, 20 and 30. If the
  // collection's rate of 0 were applied, the clock would stay at 0 and the widget would remain
  // visible.
  Frames(4);
  EXPECT_FALSE(root->IsVisible()) << "a rate of 0 on the collection does not stop its effects";
}

TEST_F(AppearanceEffectCollectionTest, StartParametersReadAndWriteAsPropertiesOfTheEffect) {
  const auto fx = std::dynamic_pointer_cast<IAppearanceEffects>(Load(Collection(BoxEffect("a", 100, 0, "$FFFFFFFF"))));
  const WidgetPtr effect = Find("a");
  auto params = CreateObject<TParamCollection>();
  params->SetParam("speed", Variant(3));
  // This name clashes with a property the effect already has. Reading it must still give the 100
  // from the XML, while "speed", which the effect lacks, falls through to the parameters.
  params->SetParam("durationtime", Variant(5));
  fx->StartEffect("a", nullptr, params);
  EXPECT_EQ(effect->GetProperty("speed").AsInt(), 3);
  EXPECT_EQ(effect->GetProperty("durationtime").AsInt(), 100) << "the effect's own names come first";
  effect->SetProperty("speed", Variant(5));
  // Changes the caller's object after the start. The effect must still answer 5, the value written
  // through its own property.
  params->SetParam("speed", Variant(9));
  EXPECT_EQ(effect->GetProperty("speed").AsInt(), 5) << "the effect keeps a copy";
  fx->StartEffect("a", nullptr, nullptr);
  EXPECT_EQ(effect->GetProperty("speed").AsInt(), 5) << "a start without parameters keeps the last copy";
  EXPECT_TRUE(effect->GetProperty("missing").IsEmpty());
}

TEST_F(AppearanceEffectCollectionTest, TheSnapshotGoesToThePropertyTheEffectNames) {
  // The two effects name their target in different ways: "pic/surface" is a property of a child
  // widget, while "shot" is a property of the effect itself, made available by its extraparams.
  const auto fx = std::dynamic_pointer_cast<IAppearanceEffects>(Load(Collection(
      R"(<widget type="func_appearance_effect" name="a" durationtime="50" surfaceparamname="pic/surface">)"
      R"(<widgets><widget type="surface_widget" name="pic" visible="yes"/></widgets></widget>)"
      R"(<widget type="func_appearance_effect" name="b" durationtime="50" surfaceparamname="shot" extraparams="\shot="/>)")));
  const SurfacePtr image = CreateObject<TSurface>();
  // An uneven size that neither effect has in its XML, so a width of 7 can come only from the
  // snapshot.
  image->SetSize(7, 5);
  fx->StartEffect("a", image, nullptr);
  EXPECT_EQ(Find("a/pic")->GetProperty("surface").AsInterface<ISurface>(), image);
  EXPECT_EQ(Find("a")->GetWidth(), 7) << "the effect takes the snapshot's size";
  fx->StartEffect("b", image, nullptr);
  EXPECT_EQ(Find("b")->GetProperty("shot").AsInterface<ISurface>(), image);
}

}  // namespace
}  // namespace qm::testing
