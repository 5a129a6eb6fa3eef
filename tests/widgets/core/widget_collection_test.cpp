/*
 * Checks how a collection finds, deletes, sorts and saves child widgets, and how children reach
 * the screen through their owners. Most tests start from the three boxes in kThree, whose list
 * order matches their z order. A frame also runs the dirty pass that sorts by z, so an index taken
 * before a frame may name another child after it.
 */
#include "widgets/core/widget_collection.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/compact_xml.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using WidgetCollectionTest = WidgetScreenTest;

// The boxes stand apart, at 0, 4 and 8 with a width of 2, so deleting one dirties only its own
// rectangle.
constexpr char kThree[] = R"(<widget type="group_widget" name="root" visible="yes"><widgets>
    <widget type="test_box" name="a" visible="yes" width="2" height="2"/>
    <widget type="test_box" name="b" visible="yes" anchor_left="4" width="2" height="2" z="1"/>
    <widget type="test_box" name="c" visible="yes" anchor_left="8" width="2" height="2" z="2"/>
    </widgets></widget>)";

TEST_F(WidgetCollectionTest, FindsAndDeletesByIndexAndName) {
  const WidgetCollectionPtr children = Load(kThree)->GetChildren();
  EXPECT_EQ(children->IndexOf("B"), 1);
  EXPECT_TRUE(children->Contains("c"));
  EXPECT_EQ(children->GetWidget(Variant(2))->GetName(), "c");
  EXPECT_EQ(children->GetWidget(Variant("A"))->GetName(), "a");
  EXPECT_FALSE(children->GetWidget(Variant(3)));
  EXPECT_FALSE(children->GetWidget(Variant(1.0))) << "a key of another kind finds nothing";
  // Deleting by an unknown name throws, while an index out of range, as in the next call, is
  // ignored.
  EXPECT_THROW(children->Delete(Variant("nosuch")), HashTableError);
  children->Delete(Variant(7));
  EXPECT_EQ(children->GetCount(), 3);
  Frame();
  // This pointer keeps the widget alive past its deletion so that its cleared owner can be
  // checked.
  const WidgetPtr b = children->GetWidgetByName("b");
  children->Delete(Variant("b"));
  EXPECT_FALSE(b->GetOwner());
  EXPECT_EQ(children->IndexOf("c"), 1);
  Frame();
  EXPECT_EQ(Repainted(), std::vector<TRect>({{4, 0, 6, 2}})) << "the deleted widget's last place";
  children->Clear();
  EXPECT_EQ(children->GetCount(), 0);
  Frame();
  ExpectFullRedrawEqual();
}

TEST_F(WidgetCollectionTest, WritesAPropertyToEveryChild) {
  const WidgetCollectionPtr children = Load(kThree)->GetChildren();
  children->SetPropertyAll("anchor_top", Variant(10));
  for (int i = 0; i < children->GetCount(); ++i) EXPECT_EQ(children->GetWidgetByIndex(i)->GetAnchorTop(), 10);
}

TEST_F(WidgetCollectionTest, UnsortedListsAppendAndStillSortInTheDirtyPass) {
  const WidgetCollectionPtr children = Load(kThree)->GetChildren();
  children->SetSorted(false);
  // With sorting off the new child goes to the end, index 3, despite its z of -1; the next frame
  // moves it to index 0.
  children->AddWidget(CreateFromXml(R"(<widget type="test_box" name="low" z="-1"/>)"));
  EXPECT_EQ(children->GetWidgetByIndex(3)->GetName(), "low");
  Frame();
  EXPECT_EQ(children->GetWidgetByIndex(0)->GetName(), "low");
}

TEST_F(WidgetCollectionTest, SavesChildrenInListOrderLeavingOutThoseNotStored) {
  const WidgetPtr root = Load(kThree);
  // With z 5 the first box belongs after b (1) and c (2), and the frame brings the list into that
  // order before it is saved.
  Find("a")->SetZ(5);
  Frame();
  auto made = std::dynamic_pointer_cast<IPersistentItem>(CreateFromXml(R"(<widget type="test_box" name="made"/>)"));
  made->SetStored(false);
  root->GetChildren()->AddWidget(std::dynamic_pointer_cast<IWidget>(made));
  const auto saved = CreateStorage("widget");
  ASSERT_TRUE(saved->SaveObject(*std::dynamic_pointer_cast<IPersistent>(root)));
  const std::string xml = CompactXml(std::dynamic_pointer_cast<IHierStorage>(saved));
  EXPECT_LT(xml.find(R"(name="b")"), xml.find(R"(name="c")"));
  EXPECT_LT(xml.find(R"(name="c")"), xml.find(R"(name="a")"));
  EXPECT_EQ(xml.find("made"), std::string::npos);
  const WidgetPtr again = CreateFromXml(xml);
  ASSERT_TRUE(again);
  // Loading the text again proves that a was saved: find gives npos, the largest value, for a
  // missing name, so the order check above would accept its absence.
  EXPECT_EQ(again->GetChildren()->GetCount(), 3);
  EXPECT_EQ(again->GetChildren()->GetWidgetByIndex(2)->GetName(), "a");
}

TEST_F(WidgetCollectionTest, ChildrenReachTheScreenThroughTheirOwners) {
  Load(R"(<widget type="group_widget" name="root" visible="yes" anchor_left="5" anchor_top="7"><widgets>
      <widget type="group_widget" name="panel" visible="yes" anchor_left="10"/></widgets></widget>)");
  const auto panel = std::dynamic_pointer_cast<IWidgetOwner>(Find("panel"));
  EXPECT_EQ(panel->GetEngine(), engine_.get());
  EXPECT_EQ(panel->GetWindow(), std::dynamic_pointer_cast<IWindow>(screen_));
  EXPECT_EQ(panel->GetEventHandler(), std::dynamic_pointer_cast<IEventHandler>(screen_));
  // Each owner takes off its own offset: 20 - 5 - 10 = 5 across and 20 - 7 - 0 = 13 down.
  EXPECT_EQ(panel->ScreenToLocal({20, 20}), (TPoint{5, 13}));
  EXPECT_EQ(panel->GetFullName(), "testscreen/root/panel");
  Find("")->Detach();
  EXPECT_EQ(panel->GetEngine(), nullptr);
  EXPECT_EQ(panel->GetEventHandler(), nullptr);
}

}  // namespace
}  // namespace qm::testing
