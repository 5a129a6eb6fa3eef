/*
 * Covers a cursor collection loaded from XML text: which cursor is the default, what selecting one
 * does to the widgets, and how a hot spot is saved. The selection test runs as one sequence on a
 * single collection, so each step starts from the cursor selected before it. The other two tests
 * are tables with a fresh object for each case.
 */
#include "shell/cursors/cursor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/compact_xml.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

std::shared_ptr<TCursorCollection> LoadCursors(const std::string& xml) {
  auto cursors = CreateObject<TCursorCollection>();
  cursors->Load(LoadStorageFromText(xml));
  return cursors;
}

TEST(Cursors, TheDefaultNameFallsBackToTheFirstCursorThenToNone) {
  RegisterShellTestClasses();
  struct Case {
    const char* what;
    const char* xml;
    const char* name;
  };
  // The attribute is a wish, not a stored answer: "zz" matches no cursor and gives "a", the first
  // one, and with an empty collection even the name "a" comes back as "".
  const Case cases[] = {
      {"named", R"(<cursors default_cursor_name="b"><cursor name="a"/><cursor name="b"/></cursors>)", "b"},
      {"naming none", R"(<cursors default_cursor_name="zz"><cursor name="a"/><cursor name="b"/></cursors>)", "a"},
      {"no cursors", R"(<cursors default_cursor_name="a"/>)", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadCursors(c.xml)->GetDefaultCursorName(), c.name) << c.what;
}

TEST(Cursors, SelectingShowsTheNewWidgetHidesTheOldAndIgnoresUnknownNames) {
  RegisterShellTestClasses();
  // Cursor "c" holds an object that is not a widget. It still loads as a cursor, but its GetWidget
  // gives null.
  const auto cursors = LoadCursors(
      R"(<cursors><cursor name="a"><widget type="test_group" name="wa"/></cursor>)"
      R"(<cursor name="b"><widget type="test_group" name="wb"/></cursor>)"
      R"(<cursor name="c"><widget type="TestResource" name="not a widget"/></cursor></cursors>)");
  const WidgetPtr a = cursors->GetCursor(Variant("a"))->GetWidget();
  const WidgetPtr b = cursors->GetCursor(Variant("b"))->GetWidget();
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->IsVisible()) << "hidden until selected";
  EXPECT_TRUE(cursors->SelectCursor("a"));
  EXPECT_TRUE(a->IsVisible());
  // A failed selection changes nothing, so "a" remains the current cursor.
  EXPECT_FALSE(cursors->SelectCursor("nowhere"));
  EXPECT_EQ(cursors->GetCurrentCursor()->GetName(), "a");
  // The capital letter is deliberate input: names match without regard to case.
  EXPECT_TRUE(cursors->SelectCursor("B"));
  EXPECT_FALSE(a->IsVisible());
  EXPECT_TRUE(b->IsVisible());
  EXPECT_FALSE(cursors->GetCursor(Variant("c"))->GetWidget());
  EXPECT_TRUE(cursors->SelectCursor("c")) << "a cursor without a widget shows nothing";
  EXPECT_FALSE(b->IsVisible());
}

TEST(Cursors, TheHotSpotIsWrittenOnlyWhenItIsNotTheCorner) {
  RegisterShellTestClasses();
  struct Case {
    const char* what;
    TPoint hot_spot;
    const char* xml;
  };
  // The two coordinates are written as a pair: with 5, 0 the zero is saved too, and both are left
  // out only at 0, 0.
  const Case cases[] = {
      {"the corner", {0, 0}, R"(<cursor name="n"/>)"},
      {"one side", {5, 0}, R"(<cursor name="n" hotspotx="5" hotspoty="0"/>)"},
  };
  for (const Case& c : cases) {
    auto cursor = CreateObject<TCursor>();
    cursor->SetName("n");
    cursor->SetHotSpot(c.hot_spot);
    const auto storage = std::dynamic_pointer_cast<IHierStorage>(CreateStorage("cursor"));
    cursor->Save(storage);
    EXPECT_EQ(CompactXml(storage), c.xml) << c.what;
  }
}

}  // namespace
}  // namespace qm::testing
