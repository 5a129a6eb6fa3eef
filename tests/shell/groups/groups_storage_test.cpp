/*
 * Checks a three-level tree of groups, item types and items, each item carrying named params.
 * Tests fill the tree in two ways, by Load from XML and by AddItem, and the two treat a repeated
 * name differently: Load keeps the first entry, while AddItem merges params into the entry already
 * there. Lookups go by index, by name one level at a time, or from the top through FindItemType
 * and FindItem. Names match without regard to letter case.
 */
#include "shell/groups/groups_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/compact_xml.h"

namespace qm {
namespace {

using testing::CompactXml;

// Holds two repeats that differ only in letter case: LAMP after lamp in layer_1, with cost 1
// against 40, and rome after Rome, with an item type the first lacks. The group china is empty, so
// a lookup can fail below a group that exists.
constexpr char kMagicItems[] = R"(<magic_items>
  <group name="Rome">
    <item_type name="layer_1">
      <item name="lamp"><param name="cost" value="40"/><param name="title" value="Oil lamp"/></item>
      <item name="LAMP"><param name="cost" value="1"/></item>
    </item_type>
    <item_type name="components">
      <item name="resources"><param name="picture-name" value="rome_1.png"/></item>
    </item_type>
  </group>
  <group name="rome"><item_type name="layer_2"/></group>
  <group name="china"/>
</magic_items>)";

std::shared_ptr<TGroupsStorage> LoadMagicItems() {
  auto storage = CreateObject<TGroupsStorage>();
  storage->Load(LoadStorageFromText(kMagicItems));
  return storage;
}

// The item belongs to no storage yet; tests can set its params before handing it to AddItem.
ItemCollectionPtr NewItem(std::string_view name) {
  auto item = CreateObject<TItemCollection>();
  item->SetName(name);
  return item;
}

TEST(GroupsStorageTest, LoadsThreeLevelsAndKeepsTheFirstEntryOfEachName) {
  const auto storage = LoadMagicItems();
  ASSERT_EQ(storage->GetCount(), 2);
  EXPECT_EQ(storage->GetGroup(0)->GetName(), "Rome");
  EXPECT_EQ(storage->GetGroup(1)->GetName(), "china");
  const GroupCollectionPtr rome = storage->GetGroup("ROME");
  ASSERT_EQ(rome->GetCount(), 2);  // the second "rome" and its layer_2 are not added
  const ItemTypeCollectionPtr layer = rome->GetItemType("layer_1");
  ASSERT_EQ(layer->GetCount(), 1);
  // The value 40 shows that LAMP was dropped whole; had its param been merged in, cost would be 1.
  EXPECT_EQ(layer->GetItem(0)->GetParamValue("cost", "").AsString(), "40");
}

TEST(GroupsStorageTest, FindIgnoresLetterCaseAndAnswersNilForAnyMissingLevel) {
  const auto storage = LoadMagicItems();
  const ItemCollectionPtr lamp = storage->FindItem("rOmE", "LAYER_1", "Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->GetParamValue("title", "").AsString(), "Oil lamp");
  EXPECT_EQ(storage->FindItemType("ROME", "Components")->GetName(), "components");

  struct Case {
    const char* what;
    const char* group;
    const char* item_type;
    const char* item;
  };
  const Case missing[] = {
      {"group", "egypt", "layer_1", "lamp"},
      {"item type", "rome", "layer_3", "lamp"},
      {"item", "rome", "layer_1", "vase"},
      {"empty item type of an existing group", "china", "layer_1", "lamp"},
  };
  for (const Case& c : missing) {
    EXPECT_EQ(storage->FindItem(c.group, c.item_type, c.item), nullptr) << c.what;
  }
  EXPECT_EQ(storage->FindItemType("egypt", "layer_1"), nullptr);
  EXPECT_EQ(storage->FindItemType("china", "layer_1"), nullptr);
  // Nothing was created by the lookups.
  EXPECT_EQ(storage->GetCount(), 2);
  EXPECT_EQ(storage->GetGroup("china")->GetCount(), 0);
  EXPECT_EQ(storage->GetGroup("rome")->GetItemType("layer_1")->GetCount(), 1);
}

TEST(GroupsStorageTest, AddItemMergesIntoOneItemWithLaterValuesWinning) {
  auto storage = CreateObject<TGroupsStorage>();
  // A null item is refused without leaving a group behind, which the count of 0 confirms.
  EXPECT_FALSE(storage->AddItem("japan", "layer_1", nullptr));
  EXPECT_EQ(storage->GetCount(), 0);

  const ItemCollectionPtr first = NewItem("fan");
  first->SetParam("cost", "10");
  first->SetParam("title", "Paper fan");
  ASSERT_TRUE(storage->AddItem("japan", "layer_1", first));

  // This item differs in letter case at group, item type, item and param name. Merged, cost goes
  // from 10 to 12, title stays and desc is appended, giving 3 params under the first spelling,
  // fan.
  const ItemCollectionPtr second = NewItem("FAN");
  second->SetParam("COST", "12");
  second->SetParam("desc", "Folds away");
  ASSERT_TRUE(storage->AddItem("Japan", "Layer_1", second));

  ASSERT_EQ(storage->GetCount(), 1);
  const ItemTypeCollectionPtr layer = storage->FindItemType("japan", "layer_1");
  ASSERT_EQ(layer->GetCount(), 1);
  const ItemCollectionPtr fan = layer->GetItem(0);
  EXPECT_NE(fan, first);  // the storage holds an item of its own
  EXPECT_EQ(fan->GetName(), "fan");
  EXPECT_EQ(fan->GetCount(), 3);
  EXPECT_EQ(fan->GetParamValue("cost", "").AsString(), "12");
  EXPECT_EQ(fan->GetParamValue("title", "").AsString(), "Paper fan");
  EXPECT_EQ(fan->GetParamValue("desc", "").AsString(), "Folds away");
  // The 12 written to the stored fan must not reach the caller's item.
  EXPECT_EQ(first->GetParamValue("cost", "").AsString(), "10");
}

TEST(GroupsStorageTest, SavesEveryNameAndLoadsBackTheSameTree) {
  auto storage = CreateObject<TGroupsStorage>();
  // An empty group or item name is saved as an empty name attribute rather than left out, so it
  // survives the reload.
  const ItemCollectionPtr unnamed = NewItem("");
  unnamed->SetParam("cost", "5");
  storage->AddItem("", "layer_1", unnamed);
  storage->AddItem("tibet", "layer_2", NewItem("bell"));

  const auto node = std::dynamic_pointer_cast<IHierStorage>(CreateStorage("magic_items"));
  storage->Save(node);
  const std::string saved = CompactXml(node);
  EXPECT_EQ(saved,
            R"(<magic_items><group name=""><item_type name="layer_1"><item name="">)"
            R"(<param name="cost" value="5"/></item></item_type></group>)"
            R"(<group name="tibet"><item_type name="layer_2"><item name="bell"/></item_type>)"
            R"(</group></magic_items>)");

  auto again = CreateObject<TGroupsStorage>();
  again->Load(node);
  const auto resaved = std::dynamic_pointer_cast<IHierStorage>(CreateStorage("magic_items"));
  again->Save(resaved);
  EXPECT_EQ(CompactXml(resaved), saved);
}

TEST(GroupsStorageTest, AnItemWithoutNameKeepsItsNameWhenLoaded) {
  const ItemCollectionPtr item = NewItem("lamp");
  // The item node has no name attribute, so Load fills in the param and leaves the name set
  // earlier.
  std::dynamic_pointer_cast<IPersistent>(item)->Load(
      LoadStorageFromText(R"(<item><param name="cost" value="3"/></item>)"));
  EXPECT_EQ(item->GetName(), "lamp");
  EXPECT_EQ(item->GetParamValue("cost", "").AsString(), "3");
}

}  // namespace
}  // namespace qm
