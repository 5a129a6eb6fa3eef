/*
 * Checks how ApplySceneLayerState turns a player's stored progress into the visibility and state
 * of a scene's widgets. A location holds layers, and the items group of a layer holds what can be
 * bought there. The profile names the current layer of a location and lists the bought items for
 * each location and layer as text, which SplitNameList cuts into names. The tests put the widgets
 * into a known state, apply a player's progress and compare the result as one line of text.
 */
#include "puzzle/scene/scene_layer_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzle/screen_test_support.h"

namespace qm::testing {
namespace {

// Items start locked, so an unlocked state must come from the call under test. The type matters
// too, since only magic items are switched.
std::string Item(const std::string& name, const std::string& type = "magic") {
  return WidgetXml("test_box", name, R"(extraparams="\item_type=)" + type + R"(\state=locked")");
}

// The nesting gives paths such as locations/japan/layer_2/items/vase.
std::string Layer(const std::string& name, const std::string& items) {
  return WidgetXml("group_widget", name, "", WidgetXml("group_widget", "items", "", items));
}

// Japan with three layers of magic items (names that end like one another) and a plain
// decoration; Rome with one layer.
std::string SceneScreen() {
  // A search for "vase" inside the stored text would also hit "bigvase", so this pair shows that
  // whole names are compared.
  const std::string japan =
      Layer("layer_1", Item("lantern")) +
      Layer("layer_2", Item("vase") + Item("bigvase") + Item("lamp") + Item("moss", "decoration")) +
      Layer("layer_3", "") + WidgetXml("test_box", "backdrop");
  const std::string locations = WidgetXml("group_widget", "locations", "",
                                          WidgetXml("group_widget", "japan", "", japan) +
                                              WidgetXml("group_widget", "rome", "", Layer("layer_1", Item("arch"))));
  // The board stands beside the locations group, because the code under test starts from the board
  // and looks for "../locations".
  return ScreenXml("GS_Scene", "GameScreen", WidgetXml("group_widget", "board") + locations);
}

class SceneLayerStateTest : public PuzzleScreenFixture {
 protected:
  // This hides the fixture's Find, which takes a screen and a name; here a path within the one
  // scene is enough.
  WidgetPtr Find(const std::string& path) const { return Screen("GS_Scene")->GetWindow()->FindWidget(path); }

  // "name:visible" for each path, an item also with its state.
  std::string Shown(const std::vector<std::string>& paths) const {
    std::string text;
    for (const std::string& path : paths) {
      const WidgetPtr widget = Find(path);
      text += (text.empty() ? "" : " ") + widget->GetName() + ":" + (widget->IsVisible() ? "1" : "0");
      // Groups and the backdrop give no text for the state, even after the test has tried to set
      // one, so they print only their visibility.
      const Variant state = widget->GetProperty("state");
      if (state.IsString()) text += "/" + state.AsString();
    }
    return text;
  }
};

TEST_F(SceneLayerStateTest, ShowsOnlyTheLocationsCurrentLayerWithTheItemsBoughtInIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> progress;
    std::string location;
    std::string shown;
  };
  // The expected texts list the widgets in this order.
  const std::vector<std::string> paths = {
      "locations/japan", "locations/rome", "locations/japan/layer_1", "locations/japan/layer_2",
      "locations/japan/layer_2/items", "locations/japan/layer_3", "locations/japan/layer_1/items/lantern",
      "locations/japan/layer_2/items/vase", "locations/japan/layer_2/items/bigvase",
      "locations/japan/layer_2/items/lamp", "locations/japan/backdrop"};
  // Only the items of the current layer change. In the first case vase stays at 1/locked, as the
  // test had set it, although its layer is hidden, while lantern in the current layer is hidden
  // because it was not bought.
  const Case cases[] = {
      {"a new player sees the first layer, nothing bought",
       {},
       "japan",
       "japan:1 rome:0 layer_1:1 layer_2:0 items:0 layer_3:0 lantern:0/locked vase:1/locked bigvase:1/locked "
       "lamp:1/locked backdrop:1"},
      {"the second layer's two bought items",
       {{"location_layer_japan", "layer_2"}, {"items_japanlayer_2", "vase,lamp,"}, {"items_japanlayer_1", "lantern,"}},
       "japan",
       "japan:1 rome:0 layer_1:0 layer_2:1 items:1 layer_3:0 lantern:1/locked vase:1/unlocked bigvase:0/locked "
       "lamp:1/unlocked backdrop:1"},
      {"a bought name that only ends like another item unlocks that one alone",
       {{"location_layer_japan", "layer_2"}, {"items_japanlayer_2", "bigvase,"}},
       "japan",
       "japan:1 rome:0 layer_1:0 layer_2:1 items:1 layer_3:0 lantern:1/locked vase:0/locked bigvase:1/unlocked "
       "lamp:0/locked backdrop:1"},
      {"a list entry whose name merely starts like an item unlocks nothing",
       {{"location_layer_japan", "layer_2"}, {"items_japanlayer_2", "vases,lampshade"}},
       "japan",
       "japan:1 rome:0 layer_1:0 layer_2:1 items:1 layer_3:0 lantern:1/locked vase:0/locked bigvase:0/locked "
       "lamp:0/locked backdrop:1"},
      {"another location hides this one whatever its layers",
       {{"location_layer_japan", "layer_2"}},
       "rome",
       "japan:0 rome:1 layer_1:1 layer_2:1 items:1 layer_3:1 lantern:1/locked vase:1/locked bigvase:1/locked "
       "lamp:1/locked backdrop:1"},
  };
  StartGame(SceneScreen());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one scene, so each starts by undoing the last one. Starting visible and
    // locked makes both hiding and unlocking show up.
    for (const std::string& path : paths) {
      Find(path)->SetVisible(true);
      Find(path)->SetProperty("state", Variant("locked"));
    }
    // A new player for each case keeps the progress of earlier cases out.
    const UserProfilePtr player = AddPlayer(std::string("player ") + c.what);
    for (const auto& [key, value] : c.progress) player->GetParams()->SetParam(key, Variant(value));
    ApplySceneLayerState(Find("board"), player, c.location);
    EXPECT_EQ(Shown(paths), c.shown);
  }
}

TEST_F(SceneLayerStateTest, TheDecorationKeepsItsStateAndAMissingPartEndsTheWorkThere) {
  StartGame(SceneScreen());
  const UserProfilePtr player = AddPlayer("Ann", {{"location_layer_japan", "layer_2"}, {"items_japanlayer_2", "moss,"}});
  // The moss is listed as bought but starts hidden, so it would show if decorations were treated
  // like magic items.
  Find("locations/japan/layer_2/items/moss")->SetVisible(false);
  ApplySceneLayerState(Find("board"), player, "japan");
  EXPECT_EQ(Shown({"locations/japan/layer_2/items/moss"}), "moss:0/locked");

  // A layer the picture lacks: the location and its layers still switch, no items change.
  Find("locations/japan/layer_2/items/vase")->SetVisible(true);
  // The first call hid the vase as not bought; it was made visible again so that any further
  // change to the items would be noticed.
  player->GetParams()->SetParam("location_layer_japan", Variant("layer_9"));
  ApplySceneLayerState(Find("board"), player, "japan");
  EXPECT_EQ(Shown({"locations/japan", "locations/japan/layer_2", "locations/japan/layer_2/items/vase"}),
            "japan:1 layer_2:0 vase:1/locked");

  // From a widget without "../locations" nothing is touched: Japan stays the one shown.
  ApplySceneLayerState(Find("locations/rome"), player, "rome");
  // Rome's parent is the locations group itself, which has no child called locations, so the
  // search ends there.
  EXPECT_EQ(Shown({"locations/japan", "locations/rome"}), "japan:1 rome:0");
}

TEST(SplitNameListTest, KeepsWholeEntries) {
  // The comma after the last name adds no empty entry.
  EXPECT_EQ(SplitNameList("vase,lamp,"), (std::vector<std::string>{"vase", "lamp"}));
  // Empty entries at the front are dropped, and a last name without a comma still counts.
  EXPECT_EQ(SplitNameList(",,bigvase,last"), (std::vector<std::string>{"bigvase", "last"}));
  EXPECT_TRUE(SplitNameList("").empty());
}

}  // namespace
}  // namespace qm::testing
