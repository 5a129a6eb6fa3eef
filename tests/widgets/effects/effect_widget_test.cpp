/*
 * Checks the widget that plays an effect when it is shown or hidden. Changing its visibility takes
 * a snapshot of the group, hands it to "show_effect" or "hide_effect", and keeps the widget
 * visible with its children standing still until the effect ends. The helpers build a group of two
 * overlapping boxes and effects that move or fade the snapshot by a ramp. The tests step frames of
 * 10 ms and follow visibility, "applyingeffect" and "effect_state", then look at mouse picking,
 * coordinates, drawing and saving.
 */
#include "widgets/effects/effect_widget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/abstract_object.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "tests/widgets/effects/ramp_function.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class EffectWidgetTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    RegisterRampFunction();
  }
};

// An effect whose snapshot goes to its surface widget "pic" and whose ramp drives one
// property of "pic" through the duration.
std::string Effect(const char* name, int duration, const char* ramp_output = "pic/transparentlevel",
                   int from = 255, int to = 0) {
  // The ramp runs over the same time as the effect, so the property reaches its last value just as
  // the effect ends. With the defaults and a duration of 30, the level is 255 at the start, 170
  // after 10 ms and 0 at the end.
  return std::string(R"(<widget type="func_appearance_effect" name=")") + name + R"(" durationtime=")" +
         std::to_string(duration) + R"(" surfaceparamname="pic/surface">)" +
         R"(<widgets><widget type="surface_widget" name="pic" visible="yes"/></widgets>)" +
         R"(<function_widget type="test_ramp" output=")" + ramp_output + R"(" from=")" + std::to_string(from) +
         R"(" to=")" + std::to_string(to) + R"(" over=")" + std::to_string(duration) + R"("/></widget>)";
}

// A screen root of two boxes with the given effects.
std::string Root(const std::string& effects, const char* attributes = R"(visible="yes")") {
  // Box "a" covers 8 to 32 by 6 to 22 and box "b" 22 to 52 by 18 to 38. They overlap, and together
  // they span (8, 6) to (52, 38), which is the area the snapshot tests count on. An empty effects
  // string leaves out the whole effects element, so the widget has no collection at all.
  return std::string(R"(<widget type="appearance_effect_widget" name="screen" mousestop="yes" )") + attributes +
         R"(><widgets>)"
         R"(<widget type="test_box" name="a" visible="yes" mousestop="yes" anchor_left="8" anchor_top="6" width="24" height="16" color="$FFE04020"/>)"
         R"(<widget type="test_box" name="b" visible="yes" mousestop="yes" anchor_left="22" anchor_top="18" width="30" height="20" color="$FF20A0E0"/>)"
         R"(</widgets>)" +
         (effects.empty() ? std::string() : "<effects><widgets>" + effects + "</widgets></effects>") + "</widget>";
}

std::string SaveToText(const WidgetPtr& widget) {
  const auto storage = CreateStorage("widget");
  // The cast to a reference throws if the widget cannot be stored, so a wrong type fails the test
  // here instead of giving empty text.
  storage->SaveObject(dynamic_cast<IPersistent&>(*widget));
  return storage->GetXmlText().value_or("");
}

WidgetPtr LoadAs(std::string_view type, const std::string& xml) {
  // The result is null when the created object is not a widget, so callers have to check it. The
  // widget is not placed on the screen.
  const WidgetPtr widget = std::dynamic_pointer_cast<IWidget>(CreateRegisteredObject(type));
  if (widget) LoadPersistent(widget, LoadStorageFromText(xml));
  return widget;
}

enum class Act { kHide, kShow, kFrame };

// One action and what must hold right after it. An effect_state left out is not checked.
struct Step {
  Act act;
  bool visible;
  bool applying;
  std::optional<int> effect_state = std::nullopt;
};

TEST_F(EffectWidgetTest, VisibilityChangesRunTheirEffectsOrActAtOnce) {
  // Both effects last 30 ms. After a hide or show, four frames bring the clock to 0, 10, 20 and
  // 30, and the fourth one ends the effect. A show during a hide starts its own clock from 0, so
  // it needs four frames again.
  const std::string both = Effect("show_effect", 30, "pic/transparentlevel", 0, 255) + Effect("hide_effect", 30);
  struct Case {
    const char* what;
    std::string xml;
    bool attached;
    std::vector<Step> steps;
  };
  // Ten milliseconds a frame. A start marks the effect as ticked for the frame it falls
  // into, so its clock begins with the next frame after that.
  const Case cases[] = {
      {"a hide keeps the widget visible until the hide effect ends", Root(both), true,
       {{Act::kHide, true, true, 0},
        {Act::kFrame, true, true, 0},
        {Act::kFrame, true, true, 0},
        {Act::kFrame, true, true, 0},
        {Act::kFrame, false, false, 1},
        {Act::kFrame, false, false, 1}}},
      {"a second hide ends the hide effect at once", Root(both), true,
       {{Act::kHide, true, true}, {Act::kFrame, true, true}, {Act::kHide, false, false}, {Act::kFrame, false, false}}},
      {"a show without show_effect acts at once", Root(Effect("hide_effect", 30), R"(visible="no")"), true,
       {{Act::kShow, true, false, -1}, {Act::kFrame, true, false}}},
      {"effects switched off act at once", Root(both, R"(visible="yes" enable_effects="no")"), true,
       {{Act::kHide, false, false, -1}, {Act::kShow, true, false, -1}}},
      {"without an owner a hide acts at once", Root(both), false, {{Act::kHide, false, false, -1}}},
      {"without effects a hide acts at once", Root(""), true, {{Act::kHide, false, false}}},
      {"durationtime 0 runs for one tick", Root(Effect("hide_effect", 0)), true,
       {{Act::kHide, true, true, 0}, {Act::kFrame, true, true, 0}, {Act::kFrame, false, false, 1}}},
      {"a show during the hide finishes the hide, then runs the show", Root(both), true,
       {{Act::kHide, true, true},
        {Act::kFrame, true, true},
        {Act::kShow, true, true, 0},
        {Act::kFrame, true, true},
        {Act::kFrame, true, true},
        {Act::kFrame, true, true},
        {Act::kFrame, true, false, 1}}},
      {"a show of a visible widget changes nothing", Root(both), true, {{Act::kShow, true, false, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A widget made by CreateFromXml has no owner, which is the case where an effect must not be
    // started. It is not on the screen either, so it gets no first frame and no redraw check.
    const WidgetPtr root = c.attached ? Load(c.xml) : CreateFromXml(c.xml);
    ASSERT_TRUE(root);
    if (c.attached) Frame();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      // The property is written rather than SetVisible called, so this covers the way scripts and
      // links change visibility.
      if (step.act == Act::kHide) root->SetProperty("visible", Variant(false));
      if (step.act == Act::kShow) root->SetProperty("visible", Variant(true));
      if (step.act == Act::kFrame) Frame();
      EXPECT_EQ(root->IsVisible(), step.visible) << "step " << i;
      EXPECT_EQ(root->GetProperty("applyingeffect").AsBool(), step.applying) << "step " << i;
      if (step.effect_state) {
        EXPECT_EQ(root->GetProperty("effect_state").AsInt(), *step.effect_state) << "step " << i;
      }
      // Compares what the partial redraws left on the screen with a full redraw, after each frame
      // of an effect as well as after its end.
      if (c.attached && step.act == Act::kFrame) ExpectFullRedrawEqual();
    }
  }
}

TEST_F(EffectWidgetTest, EffectStateIsNullWithoutEffects) {
  const WidgetPtr root = Load(Root(""));
  // Empty differs from -1: -1 means that there are effects and none has started, empty that there
  // is no collection to ask.
  EXPECT_TRUE(root->GetProperty("effect_state").IsEmpty());
  EXPECT_FALSE(root->GetProperty("applyingeffect").AsBool());
  root->SetProperty("applyingeffect", Variant(true));
  EXPECT_FALSE(root->GetProperty("applyingeffect").AsBool()) << "read only";
}

TEST_F(EffectWidgetTest, WhileAnEffectAppliesTheMouseSkipsTheGroupUnlessToldOtherwise) {
  struct Case {
    const char* what;
    const char* attributes;
    bool picked_while_applying;
  };
  const Case cases[] = {
      {"skip_process_mouse by default", R"(visible="yes" returnselfbypos="yes")", false},
      {"skip_process_mouse no", R"(visible="yes" returnselfbypos="yes" skip_process_mouse="no")", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WidgetPtr root = Load(Root(Effect("hide_effect", 30), c.attributes));
    Frame();
    // Inside box "a" and outside box "b", so the widget found before the hide is known.
    const TPoint on_box_a{10, 8};
    EXPECT_EQ(screen_->WidgetAtPos(on_box_a), Find("a"));
    root->SetVisible(false);
    // Asks only whether anything is found, because while an effect applies the group may answer
    // for itself in place of the box.
    EXPECT_EQ(screen_->WidgetAtPos(on_box_a) != nullptr, c.picked_while_applying);
    EXPECT_EQ(root->IsMouseStop(), c.picked_while_applying);
    EXPECT_EQ(root->GetProperty("mousestop").AsBool(), c.picked_while_applying);
    // Lets the 30 ms effect finish, so that what follows sees the group's own mouse setting and
    // not the one in force during the effect.
    Frames(4);
    EXPECT_FALSE(root->GetProperty("applyingeffect").AsBool());
    EXPECT_TRUE(root->IsMouseStop()) << "the stored mousestop is back";
  }
}

TEST_F(EffectWidgetTest, TheChildrenStandStillWhileAnEffectApplies) {
  const WidgetPtr root = Load(Root(Effect("hide_effect", 30)));
  auto box = FindAs<TTestBox>("a");
  Frames(2);
  // The count is taken before the hide starts. Two frames have passed by then, so the group's
  // clock stands at 20 ms, and the two frames under the effect may add nothing to either.
  const int ticks = box->ticks;
  root->SetVisible(false);
  Frames(2);
  EXPECT_EQ(box->ticks, ticks);
  EXPECT_EQ(root->GetProperty("currenttime").AsInt(), 20) << "the group's own clock stood still too";
}

TEST_F(EffectWidgetTest, TheEffectTakesThePlaceAndSizeOfTheGroupsSnapshot) {
  const WidgetPtr root = Load(Root(Effect("hide_effect", 30), R"(visible="yes" anchor_left="3" anchor_top="2")"));
  Frame();
  const TRect before = root->GetBoundsRect();
  // The group's offset (3, 2) added to the span of both boxes, (8, 6) to (52, 38).
  EXPECT_EQ(before, (TRect{11, 8, 55, 40}));
  root->SetVisible(false);
  // The bounds must not jump when the snapshot replaces the boxes, or the picture would shift on
  // the first frame of the effect.
  EXPECT_EQ(root->GetBoundsRect(), before);
  EXPECT_EQ(root->ScreenToOwner({0, 0}), (TPoint{0, 0}));
  // Inside the group the effect's origin is the snapshot's corner.
  const auto effect_widget = std::dynamic_pointer_cast<TAbstractEffectWdiget>(root);
  EXPECT_EQ(effect_widget->ScreenToLocal({11, 8}), (TPoint{0, 0}));
  Frames(4);
  // With the effect over, local points count from the group's origin at (3, 2) again, so (11, 8)
  // becomes (8, 6).
  EXPECT_EQ(effect_widget->ScreenToLocal({11, 8}), (TPoint{8, 6}));
}

// Golden pictures of a fade and a slide at their start, middle and end; every frame between
// equals a fresh full redraw.
TEST_F(EffectWidgetTest, FadeAndSlidePictures) {
  struct Case {
    const char* name;
    std::string effect;
  };
  const Case cases[] = {
      {"fade", Effect("show_effect", 100, "pic/transparentlevel", 0, 255)},
      {"slide", Effect("show_effect", 100, "pic/anchor_left", -48, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScreenSize(64, 48);
    const WidgetPtr root = Load(Root(c.effect, R"(visible="no")"));
    // Draws the hidden group once, so the show starts from a settled screen.
    Frame();
    root->SetVisible(true);
    for (int frame = 1; frame <= 12; ++frame) {
      Frame();
      ExpectFullRedrawEqual();
      // The clock of the effect starts with the second frame: frame 2 is 10 ms in.
      if (frame == 2) ExpectPicture(std::string("effects/") + c.name + "_start");
      // 50 of the 100 ms: the fade is half way from 0 to 255 and the slide has its picture at -24.
      if (frame == 6) ExpectPicture(std::string("effects/") + c.name + "_middle");
      // The effect reaches 100 ms in frame 11, so frame 12 shows the group drawn from its own
      // boxes again.
      if (frame == 12) ExpectPicture(std::string("effects/") + c.name + "_end");
    }
    EXPECT_FALSE(root->GetProperty("applyingeffect").AsBool());
  }
}

TEST_F(EffectWidgetTest, AnEffectWidgetInsideAGroupIsDrawnWhereverItsEffectPaints) {
  SetScreenSize(64, 48);
  // The outer group has to follow a picture that moves up to 40 pixels to the right, beyond the
  // place where the inner widget rests. Pixels left behind or cut off would show up as a
  // difference from the full redraw.
  Load(std::string(R"(<widget type="group_widget" name="top" visible="yes"><widgets>)") +
       Root(Effect("hide_effect", 100, "pic/anchor_left", 0, 40)) + "</widgets></widget>");
  Frame();
  const WidgetPtr screen = Find("screen");
  screen->SetVisible(false);
  // Twelve frames carry the clock past the 100 ms of the effect, so the redraw is also checked in
  // the frame that hides the widget.
  for (int frame = 0; frame < 12; ++frame) {
    Frame();
    ExpectFullRedrawEqual();
  }
  EXPECT_FALSE(screen->IsVisible());
}

TEST_F(EffectWidgetTest, AChildChangedDuringTheEffectShowsItsChangeWhenTheEffectEnds) {
  const WidgetPtr root = Load(Root(Effect("show_effect", 30, "pic/transparentlevel", 0, 255), R"(visible="no")"));
  Frame();
  root->SetVisible(true);
  Frame();
  // The snapshot was taken when the show began, so these two changes reach the boxes but not the
  // picture on the screen.
  Find("a")->SetProperty("color", Variant("$FF00FF00"));
  Find("b")->SetProperty("anchor_left", Variant(30));
  // The clock is now at 20 of 30 ms, so the effect is still applying. The next two frames end it
  // and draw the boxes themselves.
  Frames(2);
  EXPECT_TRUE(root->GetProperty("applyingeffect").AsBool());
  EXPECT_NE(Pixel(10, 8), 0xFF00FF00u) << "the effect shows the snapshot";
  Frames(2);
  EXPECT_FALSE(root->GetProperty("applyingeffect").AsBool());
  EXPECT_EQ(Pixel(10, 8), 0xFF00FF00u);
  ExpectFullRedrawEqual();
}

TEST_F(EffectWidgetTest, EffectSettingsAreSavedOnlyWhenOff) {
  const WidgetPtr root = Load(Root(Effect("hide_effect", 30), R"(visible="yes" enable_effects="no")"));
  const std::string xml = SaveToText(root);
  EXPECT_NE(xml.find(R"(enable_effects="no")"), std::string::npos) << xml;
  // skip_process_mouse keeps its default of yes here, so it is left out of the XML, and the loaded
  // copy must come back to yes without it.
  EXPECT_EQ(xml.find("skip_process_mouse"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<effects"), std::string::npos) << xml;
  const WidgetPtr copy = LoadAs("appearance_effect_widget", xml);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->GetProperty("enable_effects").AsBool());
  EXPECT_TRUE(copy->GetProperty("skip_process_mouse").AsBool());
  EXPECT_EQ(copy->GetProperty("effect_state").AsInt(), -1);
  const auto effects = std::dynamic_pointer_cast<TAbstractEffectWdiget>(copy)->GetEffects();
  ASSERT_TRUE(effects);
  EXPECT_TRUE(effects->HasEffect("hide_effect"));
  // The effect's own settings survive the round trip too, not just its name.
  EXPECT_EQ(effects->GetChildren()->GetWidget(Variant("hide_effect"))->GetProperty("durationtime").AsInt(), 30);
}

}  // namespace
}  // namespace qm::testing
