/*
 * Tests how a group keeps, finds, ticks, draws and picks its children. Small helpers write the
 * XML, Load() makes it the screen's root, and the tests then change the tree and run frames. A
 * frame runs clocks and functions and repaints what has changed, so the effects of a write on the
 * picture or on the z order are checked after Frame(). Many painting tests compare the partly
 * repainted screen with a full redraw, which shows areas that were left stale.
 */
#include "widgets/core/group_widget.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/widgets/widget_test_support.h"
#include "widgets/core/abstract_widget.h"

namespace qm::testing {
namespace {

using GroupWidgetTest = WidgetScreenTest;

// Visible unless the attributes say otherwise.
std::string Box(const char* name, const char* attributes = "") {
  const std::string more = attributes;
  const std::string visible = more.find("visible=") == std::string::npos ? R"( visible="yes")" : "";
  return std::string(R"(<widget type="test_box" name=")") + name + "\"" + visible + " " + more + "/>";
}

// Visible and mousestop are already in the text, so the attributes must not repeat them: XML
// allows a name once per element.
std::string Group(const char* name, const std::string& children, const char* attributes = "") {
  return std::string(R"(<widget type="group_widget" name=")") + name + R"(" visible="yes" mousestop="yes" )" +
         attributes + "><widgets>" + children + "</widgets></widget>";
}

// Puts a space after each name, the last one included, so the expected texts end in a space.
std::string Names(const WidgetCollectionPtr& children) {
  std::string names;
  for (int i = 0; i < children->GetCount(); ++i) names += children->GetWidgetByIndex(i)->GetName() + " ";
  return names;
}

std::string Text(const Variant& v) { return v.IsInterface() ? "(interface)" : v.AsString(); }

TEST_F(GroupWidgetTest, FindsWidgetsByPath) {
  const WidgetPtr root = Load(Group("root", Group("panel", Box("a") + Box("b")) + Box("x")));
  const WidgetPtr panel = Find("panel");
  const WidgetPtr a = Find("panel/a");
  ASSERT_TRUE(panel && a);
  struct Case {
    const char* what;
    WidgetPtr from;
    const char* path;
    WidgetPtr found;
  };
  // A path is walked from the given widget, one step for each slash. Names ignore letter case, the
  // empty path and "." stay in place, and "window:" jumps to the root of the screen.
  const Case cases[] = {
      {"empty", a, "", a},
      {"itself", a, ".", a},
      {"itself, then a name", panel, "./b", Find("panel/b")},
      {"the owner group", a, "..", panel},
      {"a sibling", a, "../b", Find("panel/b")},
      {"two levels up", a, "../../x", Find("x")},
      {"letter case ignored", root, "PANEL/A", a},
      {"the screen's root", a, "window:", root},
      {"from the screen's root", a, "window:/panel/b", Find("panel/b")},
      {"above the root is the screen, which answers from the root", root, "../x", Find("x")},
      {"a leading slash finds nothing", root, "/x", nullptr},
      {"a missing name", root, "panel/c", nullptr},
      {"below a widget without children", a, "z", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from->FindWidget(c.path), c.found) << c.what;
  // Once detached, the widget has nothing above it, so both ways up must end in null.
  a->Detach();
  EXPECT_FALSE(a->FindWidget("..")) << "no owner";
  EXPECT_FALSE(a->FindWidget("window:")) << "no owner";
}

// The last part of the path names the property and the part before it the widget. An alias may
// hold such a path, which is resolved from the widget that owns the alias.
TEST_F(GroupWidgetTest, ReadsAndWritesPropertiesThroughPaths) {
  Load(Group("root", Group("panel", Box("a", R"(anchor_left="3")") + Box("b", R"(aliases="\v=../a/anchor_left")"))));
  const WidgetPtr b = Find("panel/b");
  EXPECT_EQ(Text(b->GetProperty("../a/anchor_left")), "3");
  b->SetProperty("../a/anchor_left", Variant(9));
  EXPECT_EQ(Find("panel/a")->GetAnchorLeft(), 9);
  EXPECT_EQ(Text(b->GetProperty("v")), "9") << "an alias whose target is a path";
  EXPECT_EQ(Text(b->GetProperty("window:/panel/a/anchor_left")), "9");
  EXPECT_EQ(Text(b->GetProperty("../missing/anchor_left")), "");
  // Writing through a path that finds no widget must simply return, as the read above gives an
  // empty value.
  b->SetProperty("../missing/anchor_left", Variant(1));  // nothing happens
}

// Each v is an alias of the other one, so neither name ever reaches a stored value. The cycle runs
// over two widgets, where a check inside one widget alone would not notice it; reads and writes
// both have to end.
TEST_F(GroupWidgetTest, AliasCyclesAcrossWidgetsEndWithNothing) {
  Load(Group("root", Box("a", R"(aliases="\v=../b/v")") + Box("b", R"(aliases="\v=../a/v")")));
  const WidgetPtr a = Find("a");
  EXPECT_TRUE(a->GetProperty("v").IsEmpty());
  a->SetProperty("v", Variant(1));
  EXPECT_TRUE(Find("b")->GetProperty("v").IsEmpty());
}

TEST_F(GroupWidgetTest, PathsOfAnyLengthAndTreesOfAnyDepthStayOnTheStack) {
  std::string path;
  // One call for each of the 200000 steps would use up the stack, so the path has to be walked
  // without deep recursion.
  for (int i = 0; i < 200000; ++i) path += "../";
  Load(Group("root", Box("a")));
  EXPECT_EQ(Find("a")->FindWidget(path + "a"), Find("a")) << "above the root the screen answers from the root";
  EXPECT_EQ(Text(Find("a")->GetProperty(path + "a/name")), "a");

  std::string deep = Box("leaf");
  // Wraps the leaf in 400 groups, more than the loader accepts.
  for (int i = 0; i < 400; ++i) deep = Group(("g" + std::to_string(i)).c_str(), deep);
  const WidgetPtr root = Load(deep);
  ASSERT_TRUE(root);
  int depth = 0;
  // Follows the first child down and counts the levels that have children. The walk ends at the
  // group whose children were not loaded.
  for (WidgetPtr node = root; node && node->GetChildren() && node->GetChildren()->GetCount() > 0;
       node = node->GetChildren()->GetWidgetByIndex(0)) {
    ++depth;
  }
  EXPECT_EQ(depth, kMaxWidgetTreeDepth) << "below the limit no children are loaded";
  // Drawing and ticking the deepest tree that loads must work as well.
  Frame();
}

TEST_F(GroupWidgetTest, KeepsChildrenInZOrderStably) {
  const WidgetPtr root = Load(Group("root", Box("five_a", R"(z="5")") + Box("one", R"(z="1")") +
                                                Box("five_b", R"(z="5")")));
  const WidgetCollectionPtr children = root->GetChildren();
  // Equal z values keep the order in which they were added, so five_a stays before five_b.
  EXPECT_EQ(Names(children), "one five_a five_b ");
  children->AddWidget(CreateFromXml(Box("five_c", R"(z="5")")));
  children->AddWidget(CreateFromXml(Box("zero", R"(z="0")")));
  EXPECT_EQ(Names(children), "zero one five_a five_b five_c ");
  // Differs from the existing name only in letter case, which counts as the same name.
  children->AddWidget(CreateFromXml(Box("ONE")));
  EXPECT_EQ(Names(children), "zero one five_a five_b five_c ") << "a taken name is refused";

  // SetZ leaves the list alone for now. In the old order the values become zero 5, one 1, five_a
  // 5, five_b 5, five_c 1; a stable sort then puts five_c behind one and zero before five_a.
  Find("five_c")->SetZ(1);
  Find("zero")->SetZ(5);
  Frame();
  EXPECT_EQ(Names(children), "one five_c zero five_a five_b ") << "sorted in the next dirty pass, stably";
}

TEST_F(GroupWidgetTest, ARefusedChildStillGetsTheOwner) {
  const WidgetPtr root = Load(Group("root", Box("a")));
  const WidgetPtr twin = CreateFromXml(Box("A"));
  root->GetChildren()->AddWidget(twin);
  EXPECT_EQ(root->GetChildren()->GetCount(), 1);
  // The count shows the refusal, but the owner is set all the same. A caller cannot use the owner
  // to tell whether the child was taken.
  EXPECT_EQ(twin->GetOwner(), std::dynamic_pointer_cast<IWidgetOwner>(root));
}

// Changes the child list from inside the pass that walks it. Children added, removed or put back
// during the pass must neither be skipped nor ticked twice.
TEST_F(GroupWidgetTest, ClockPassTicksEachChildOnceAndRatesMultiply) {
  const WidgetPtr root = Load(Group("root", Box("a", R"(time_rate="2")") + Box("b"), R"(time_rate="0.5")"));
  auto a = FindAs<TTestBox>("a");
  auto b = FindAs<TTestBox>("b");
  const WidgetCollectionPtr children = root->GetChildren();
  std::shared_ptr<TTestBox> added;
  // Runs inside the first child's tick. The local pointer b keeps that box alive between Delete
  // and AddWidget, and the early return limits the change to the first frame.
  a->on_tick = [&](TTestBox&) {
    if (added) return;
    added = std::dynamic_pointer_cast<TTestBox>(CreateFromXml(Box("late")));
    children->AddWidget(added);
    children->Delete(Variant("b"));
    children->AddWidget(b);  // back again, at the end
  };
  Frame(100);
  // The group hands on 50 of the 100 ms, and the child doubles that again.
  EXPECT_EQ(Text(a->GetProperty("currenttime")), "100") << "2 x 0.5";
  EXPECT_EQ(Text(root->GetProperty("currenttime")), "50");
  EXPECT_EQ(added->ticks, 1) << "added in the pass, ticked in the same frame";
  EXPECT_EQ(b->ticks, 1) << "removed and added again, ticked once";
  Frame(100);
  EXPECT_EQ(a->ticks, 2);
  EXPECT_EQ(b->ticks, 2);
  EXPECT_EQ(added->ticks, 2);
}

TEST_F(GroupWidgetTest, ADeadChildIsRemovedAtTheEndOfThePassAndRepainted) {
  const WidgetPtr root = Load(Group("root", Box("a", R"(width="4" height="4" timetolive="15")") +
                                                Box("b", R"(anchor_left="10" width="4" height="4")")));
  // The clock stands at 10, below the limit of 15; the second frame takes it to 20 and past it.
  Frame(10);
  EXPECT_EQ(root->GetChildren()->GetCount(), 2);
  // Holds on to the box so that its owner can still be looked at after the group has dropped it.
  const WidgetPtr a = Find("a");
  Frame(10);
  EXPECT_EQ(root->GetChildren()->GetCount(), 1);
  EXPECT_FALSE(a->GetOwner());
  // The dead child's 4 x 4 place is repainted; the other box at x = 10 is left alone.
  EXPECT_EQ(Repainted(), std::vector<TRect>({{0, 0, 4, 4}}));
  ExpectFullRedrawEqual();
}

TEST_F(GroupWidgetTest, AWidgetThatClearsItsOwnListLivesUntilItsCallReturns) {
  const WidgetPtr root = Load(Group("root", Box("a", R"(width="4" height="4")") + Box("b")));
  const WidgetCollectionPtr children = root->GetChildren();
  // A weak pointer watches the box without keeping it alive.
  std::weak_ptr<IWidget> gone;
  {
    // The inner scope ends the test's own strong pointer, so from then on the box lives through
    // the list and whatever the running pass holds.
    auto a = FindAs<TTestBox>("a");
    gone = a;
    a->on_tick = [children](TTestBox& self) {
      // Takes the box out of its list during its own tick. The line after it still uses the box,
      // so the pass has to hold a reference until the callback has returned.
      children->Clear();
      self.SetProperty("anchor_left", Variant(1));  // still alive here
    };
  }
  Frame();
  EXPECT_EQ(children->GetCount(), 0);
  EXPECT_TRUE(gone.expired()) << "released once the pass has returned";
  ExpectFullRedrawEqual();
}

TEST_F(GroupWidgetTest, DirtyPassRepaintsMovesHidesAndZChanges) {
  const WidgetPtr root = Load(Group("root",
      Box("back", R"(width="30" height="20" color="$FF0000FF")") +
      Box("front", R"(anchor_left="10" anchor_top="5" width="30" height="20" color="$FFFF0000" z="1")") +
      Group("panel", Box("p", R"(width="6" height="6" color="$FF00FF00")"), R"(anchor_left="40" anchor_top="30" z="2")")));
  // Draws the starting picture, so that each step below is repainted as a change to it and not as
  // a first draw.
  Frame();
  ExpectFullRedrawEqual();
  struct Step {
    const char* what;
    const char* path;
    const char* property;
    Variant value;
  };
  // The steps build on each other: back is hidden, shown and then raised above the others, and
  // panel moves before its child does.
  const Step steps[] = {
      {"a move", "front", "anchor_left", Variant(20)},
      {"a hide", "back", "visible", Variant(false)},
      {"shown again", "back", "visible", Variant(true)},
      {"z brings the back to the front", "back", "z", Variant(3)},
      {"a group moves its children", "panel", "anchor_top", Variant(10)},
      {"a child moves inside its group", "panel/p", "anchor_left", Variant(10)},
      {"a hidden group", "panel", "visible", Variant(false)},
      {"a changed colour", "front", "color", Variant("$FFFFFF00")},
      {"opacity", "front", "transparentlevel", Variant(128)},
  };
  for (const Step& step : steps) {
    Find(step.path)->SetProperty(step.property, step.value);
    Frame();
    SCOPED_TRACE(step.what);
    ExpectFullRedrawEqual();
  }
  // The hiding is painted in a frame of its own, so what the next frame repaints could come only
  // from the move.
  Find("back")->SetVisible(false);
  Frame();
  Find("back")->SetProperty("anchor_left", Variant(5));
  Frame();
  EXPECT_TRUE(Repainted().empty()) << "a hidden widget stays silent";
}

// Counts draws to show that a child outside the dirty area is passed over, then moves a child out
// of its group's first area, where skipping by an outdated area would leave it undrawn.
TEST_F(GroupWidgetTest, DrawingSkipsChildrenOutsideTheDirtyArea) {
  Load(Group("root", Group("left", Box("l", R"(width="8" height="8")")) +
                         Group("right", Box("r", R"(width="8" height="8")"), R"(anchor_left="40")") +
                         Box("wide", R"(anchor_top="30" width="60" height="4")")));
  Frame();
  const auto left = FindAs<TTestBox>("left/l");
  const auto right = FindAs<TTestBox>("right/r");
  const int right_draws = right->draws;
  left->SetProperty("color", Variant("$FF102030"));
  Frame();
  EXPECT_EQ(right->draws, right_draws) << "nothing of it is dirty";
  ExpectFullRedrawEqual();
  // The group stands at 40, so the box lands at x = 2, on top of the box in the left group. The
  // area kept for the right group must grow with it.
  Find("right/r")->SetProperty("anchor_left", Variant(-38));
  Frame();
  ExpectFullRedrawEqual();
  Find("right/r")->SetProperty("anchor_top", Variant(20));
  Frame();
  ExpectFullRedrawEqual();
}

TEST_F(GroupWidgetTest, ChangesAnywhereInALongChildListAreRepainted) {
  // Enough children for the list's painted area to be kept in several runs.
  std::string boxes;
  const char* colors[] = {"$FFD04020", "$FF2040D0", "$FF20D040", "$FFE0E0E0"};
  // Lays the boxes out in ten columns and eight rows, 5 pixels apart, each 4 x 4. List order
  // follows the rows, so neighbours in the list are close on the screen and b79 at (45, 35) is far
  // from b0.
  for (int i = 0; i < 80; ++i) {
    const std::string name = "b" + std::to_string(i);
    const std::string attributes = "anchor_left=\"" + std::to_string(i % 10 * 5) + "\" anchor_top=\"" +
                                   std::to_string(i / 10 * 5) + "\" width=\"4\" height=\"4\" color=\"" + colors[i % 4] + "\"";
    boxes += Box(name.c_str(), attributes.c_str());
  }
  const WidgetPtr root = Load(Group("root", boxes));
  Frame();
  const auto far = FindAs<TTestBox>("b79");
  const int far_draws = far->draws;
  Find("b0")->SetProperty("color", Variant("$FF000000"));
  Frame();
  EXPECT_EQ(far->draws, far_draws) << "a run far from the change is passed over";
  ExpectFullRedrawEqual();

  struct Step {
    const char* what;
    const char* path;
    const char* property;
    Variant value;
  };
  // Each step touches another part of the list or changes its order. b3 moves from the top row to
  // y = 36, into the last row, so the area kept for its run has to stretch down there and be right
  // again after the move back.
  const Step steps[] = {
      {"a colour in a middle run", "b40", "color", Variant("$FF00FF00")},
      {"a hide in the last run", "b75", "visible", Variant(false)},
      {"shown again", "b75", "visible", Variant(true)},
      {"a move into another run's area", "b3", "anchor_top", Variant(36)},
      {"a colour where it moved to", "b3", "color", Variant("$FF808000")},
      {"z to the front reorders the list", "b10", "z", Variant(1)},
      {"a move back", "b3", "anchor_top", Variant(0)},
      {"z back", "b10", "z", Variant(0)},
      {"a child that dies", "b50", "timetolive", Variant(1)},
      {"opacity", "b66", "transparentlevel", Variant(100)},
  };
  for (const Step& step : steps) {
    Find(step.path)->SetProperty(step.property, step.value);
    Frame();
    SCOPED_TRACE(step.what);
    ExpectFullRedrawEqual();
  }
  EXPECT_FALSE(Find("b50")) << "the dead child is gone";

  const WidgetCollectionPtr children = root->GetChildren();
  // Removing a child moves the later ones up one place, so areas kept by position must be brought
  // up to date.
  children->Delete(Variant("b20"));
  Frame();
  ExpectFullRedrawEqual();
  // Overlaps b79, which reaches to x = 49 and y = 39, so adding it has to be repainted together
  // with an older neighbour.
  children->AddWidget(CreateFromXml(Box("late", R"(anchor_left="48" anchor_top="38" width="4" height="4")")));
  Frame();
  ExpectFullRedrawEqual();
  // The function belongs to the new last child but moves b65, earlier in the list, by its width of
  // 4 at each calculation. The change thus comes from inside the frame and not from a write
  // between frames.
  children->AddWidget(CreateFromXml(R"(<widget type="test_box" name="driver"><function_widget type="test_add"
      outputs="../b65/anchor_left" inputs="../b65/width"/></widget>)"));
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    SCOPED_TRACE("moved by a function, frame " + std::to_string(frame));
    ExpectFullRedrawEqual();
  }
}

// The children are listed out of z order, so drawing by list order as written would give another
// picture. Red is partly transparent and shows what lies below it. The hidden box has the highest
// z and would cover the other boxes if it were drawn.
TEST_F(GroupWidgetTest, DrawsChildrenInZOrder) {
  Load(Group("root",
      Box("green", R"(anchor_left="20" anchor_top="12" width="24" height="20" color="$FF40C040" z="2")") +
      Box("blue", R"(anchor_left="4" anchor_top="4" width="28" height="24" color="$FF3050E0" z="1")") +
      Box("red", R"(anchor_left="30" anchor_top="2" width="20" height="40" color="$C0E03030" z="3")") +
      Box("hidden", R"(anchor_left="0" anchor_top="0" width="64" height="48" visible="no" z="4")")));
  Frame();
  ExpectPicture("group/z_order");
}

TEST_F(GroupWidgetTest, ACachedGroupShowsChildChangesAfterInvalidate) {
  const WidgetPtr root = Load(Group("root", Group("cached",
      Box("a", R"(anchor_left="2" anchor_top="2" width="20" height="16" color="$FFE0A020")") +
      Box("b", R"(anchor_left="12" anchor_top="10" width="20" height="16" color="$FF2080E0")"),
      R"(anchor_left="8" anchor_top="6" caching="yes" transparentlevel="200")")));
  Frame();
  // The point lies in box a, which covers x 10 to 30 and y 8 to 24 on the screen, yet the group
  // paints nothing while it has no picture.
  EXPECT_EQ(Pixel(12, 10), kScreenBackground) << "no picture is taken before the first Invalidate";
  screen_->ResetInput();  // as a screen does when it is shown
  Frame();
  ExpectPicture("group/cached_before_invalidate");
  // The write alone leaves the old picture on the screen, because the group goes on drawing its
  // stored surface. Code that changes a child of a cached group has to call Invalidate on the
  // group.
  Find("cached/b")->SetProperty("color", Variant("$FFFFFFFF"));
  Frame();
  ExpectPicture("group/cached_before_invalidate");
  Find("cached")->Invalidate();
  Frame();
  ExpectPicture("group/cached_after_invalidate");
  EXPECT_TRUE(Find("cached")->GetProperty("cachesurface").AsInterface<ISurface>());
  Find("cached")->SetProperty("caching", Variant(false));
  // Turning caching off gives up the stored surface at once, without a frame in between.
  EXPECT_FALSE(Find("cached")->GetProperty("cachesurface").AsInterface<ISurface>());
}

TEST_F(GroupWidgetTest, PicksTheTopmostMouseStopWidget) {
  // Three groups with different rules: panel has children that take the mouse, plain has one that
  // does not but returns itself, and strict has neither.
  Load(Group("root",
      Group("panel", Box("under", R"(width="10" height="10" mousestop="yes")") +
                         Box("over", R"(anchor_left="5" width="10" height="10" mousestop="yes")"),
            R"(anchor_left="10" anchor_top="10")") +
      Group("plain", Box("c", R"(width="5" height="5")"), R"(anchor_left="40" returnselfbypos="yes")") +
      Group("strict", Box("d", R"(width="5" height="5")"), R"(anchor_left="50")")));
  struct Case {
    const char* what;
    TPoint point;
    const char* found;  // "" for none
  };
  // under covers x 10 to 20 and over covers 15 to 25, so 16 hits both and the one drawn later
  // wins, while 11 hits just the lower one.
  const Case cases[] = {
      {"the upper of two", {16, 12}, "over"},
      {"only the lower", {11, 12}, "under"},
      {"a child that takes no mouse picks a group that returns itself", {42, 2}, "plain"},
      {"without returnselfbypos nothing", {52, 2}, ""},
      {"outside every child", {5, 40}, ""},
  };
  for (const Case& c : cases) {
    const WidgetPtr found = screen_->WidgetAtPos(c.point);
    EXPECT_EQ(found ? found->GetName() : "", c.found) << c.what;
  }
  // The points are screen positions: measured from the panel's own corner, y = 19 would lie below
  // its 10 pixels of height.
  EXPECT_TRUE(Find("panel")->HitTest({14, 19}, false));
  EXPECT_FALSE(Find("panel")->HitTest({9, 9}, false));
  // The group's size comes from its children: together they span 10 to 25 across, which gives the
  // width 15.
  EXPECT_EQ(Find("panel")->GetBoundsRect(), (TRect{10, 10, 25, 20}));
  EXPECT_EQ(Text(Find("panel")->GetProperty("width")), "15");
}

// The factory named cell is defined on the root, while the call goes to the inner group, which has
// none of its own and passes the request up.
TEST_F(GroupWidgetTest, FactoriesAreFoundUpTheOwnerChain) {
  Load(R"(<widget type="group_widget" name="root" visible="yes">
      <widgetfactories><widgetfactory type="WidgetFactory" name="cell">
        <widgetstring><widget type="test_box" name="cell%i%" width="%i%"/></widgetstring></widgetfactory>
      </widgetfactories>
      <widgets><widget type="group_widget" name="inner" visible="yes"/></widgets></widget>)");
  const auto inner = std::dynamic_pointer_cast<IWidgetOwner>(Find("inner"));
  auto params = CreateObject<TParamCollection>();
  // Fills each %i% in the factory's text, so both the name cell7 and the width 7 come from this
  // one value.
  params->SetParam("i", Variant(7));
  const WidgetPtr cell = inner->CreateWidgetFromFactory("cell", params);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->GetName(), "cell7");
  EXPECT_EQ(cell->GetWidth(), 7);
  EXPECT_FALSE(cell->GetOwner()) << "the caller adds it";
  EXPECT_FALSE(inner->CreateWidgetFromFactory("nosuch", params));
}

// The driver is not visible and still runs its function each frame. Both paths start at the
// driver, so ../target names its sibling.
TEST_F(GroupWidgetTest, AFunctionLinkedByPathDrivesAnotherWidget) {
  Load(Group("root", Box("target", R"(anchor_left="5" width="2")") +
                         R"(<widget type="test_box" name="driver"><function_widget type="test_add"
                             outputs="../target/anchor_left" inputs="../target/width"/></widget>)"));
  const WidgetPtr target = Find("target");
  EXPECT_EQ(target->GetAnchorLeft(), 7) << "attaching calculates once, reading the property it writes";
  Frame();
  // The start of 5 gets the width 2 added twice, once at attaching and once in the frame.
  EXPECT_EQ(target->GetAnchorLeft(), 9);

  const WidgetCollectionPtr children = Find("")->GetChildren();
  children->Delete(Variant("target"));
  // A frame without any target has to pass quietly, with the function still in place.
  Frame();
  const WidgetPtr replacement = CreateFromXml(Box("target", R"(anchor_left="100" width="1")"));
  children->AddWidget(replacement);
  Frame();
  // One frame adds the new box's own width: 100 + 1. The old target is kept alive by the test and
  // stays at 9, so the function no longer writes to it.
  EXPECT_EQ(replacement->GetAnchorLeft(), 101) << "a replaced target is found again";
  EXPECT_EQ(target->GetAnchorLeft(), 9);
}

}  // namespace
}  // namespace qm::testing
