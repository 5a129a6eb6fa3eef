/*
 * Checks parameter collections and the property object built on them. Parameters are set in code,
 * from a creation text or from XML, and are then read back by index or by name in any letter case.
 * Saving writes names and values but no types, so a number comes back from a document as text. The
 * save tests compare compact XML, which makes the order of elements and attributes part of what is
 * checked.
 */
#include "engine/objects/param_collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/errors.h"
#include "engine/objects/params_property_object.h"
#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/compact_xml.h"
#include "tests/engine/objects/variant_print.h"

namespace qm {
namespace {

using testing::CompactXml;

HierStoragePtr NewDocument(std::string_view root_name) {
  return std::dynamic_pointer_cast<IHierStorage>(CreateStorage(root_name));
}

TEST(ParamCollection, NamesIgnoreLetterCaseAndKeepFirstSetOrder) {
  auto params = CreateObject<TParamCollection>();
  params->SetParam("Volume", 5);
  params->SetParam("mode", "fast");
  // Changes the value of the entry that is already there. Its place and its first spelling
  // "Volume" stay, and the count remains 2.
  params->SetParam("VOLUME", 7);
  ASSERT_EQ(params->GetCount(), 2);
  EXPECT_EQ(params->GetParam(0)->GetName(), "Volume");
  EXPECT_EQ(params->GetParamValue("volume", "none"), Variant(7));
  EXPECT_EQ(params->GetParamValue("missing", "none"), Variant("none"));
  EXPECT_EQ(params->GetParam("MODE")->GetValue(), Variant("fast"));
  EXPECT_EQ(params->GetParam(2), nullptr);
  // A float is not accepted as an index, even when it is a whole number within the range.
  EXPECT_EQ(params->GetParam(1.0), nullptr);

  // A parameter of a present name is not added again.
  auto other = CreateObject<TParam>();
  other->SetName("mode");
  params->AddParam(other);
  EXPECT_EQ(params->GetParamValue("mode", ""), Variant("fast"));
}

TEST(ParamCollection, LookupsFollowDeletesAndClears) {
  auto params = CreateObject<TParamCollection>("a=1\\b=2\\c=3\\d=4");
  // Index 0 removes a and "C" removes c, so b and d are left at 0 and 1. An index outside the
  // range is ignored, but an unknown name throws.
  params->Delete(0);
  params->Delete("C");
  params->Delete(9);
  EXPECT_THROW(params->Delete("missing"), HashTableError);
  ASSERT_EQ(params->GetCount(), 2);
  EXPECT_EQ(params->GetParamValue("b", ""), Variant("2"));
  EXPECT_EQ(params->GetParamValue("d", ""), Variant("4"));
  EXPECT_EQ(params->GetParam(1)->GetName(), "d");
  EXPECT_EQ(params->GetParamValue("a", "gone"), Variant("gone"));
  // Appended at index 2, after b and d, so the index of a new entry must follow from the shortened
  // list.
  params->SetParam("e", 5);
  EXPECT_EQ(params->GetParam(2)->GetValue(), Variant(5));
  params->ClearContents();
  EXPECT_EQ(params->FindParam("b"), nullptr);
  // Adding a name again after the clear must find the new entry, so the clear has to empty the
  // name lookup together with the list.
  params->SetParam("b", 6);
  EXPECT_EQ(params->GetParamValue("B", ""), Variant(6));
}

TEST(ParamCollection, CreationPairsBecomeTextParameters) {
  // The braces keep the backslash in "x\y" from splitting the pair and are dropped from the value.
  // Both values stay text, so a is "1" and not the number 1.
  auto params = CreateObject<TParamCollection>("a=1\\b={x\\y}");
  ASSERT_EQ(params->GetCount(), 2);
  EXPECT_EQ(params->GetParamValue("a", 0), Variant("1"));
  EXPECT_EQ(params->GetParamValue("b", 0), Variant("x\\y"));
}

TEST(ParamCollection, LoadsEachParamAndKeepsTheLastOfARepeatedName) {
  auto params = CreateObject<TParamCollection>();
  params->Load(LoadStorageFromText(R"(<params>
      <param name="level" value="3"/>
      <param name="Name" value="Ada"/>
      <other name="ignored" value="x"/>
      <param name="LEVEL" value="4"/>
      <param name="empty"/>
    </params>)"));
  // level, Name and empty remain. "LEVEL" overwrote the value of "level", and the element with
  // another tag was skipped.
  ASSERT_EQ(params->GetCount(), 3);
  EXPECT_EQ(params->GetParamValue("level", ""), Variant("4"));
  EXPECT_EQ(params->GetParamValue("name", ""), Variant("Ada"));
  // A param without a value attribute exists with empty text, so the default is not used.
  EXPECT_EQ(params->GetParamValue("empty", "default"), Variant(""));
  EXPECT_FALSE(params->Contains("ignored"));
}

TEST(ParamCollection, SavesOneParamPerValueInOrderWithoutType) {
  auto params = CreateObject<TParamCollection>();
  params->SetParam("points", 1200);
  params->SetParam("ratio", 0.5);
  params->SetParam("player", "Zoë");
  params->SetParam("hidden", "x");
  // An entry marked as not stored stays in the collection but is left out when saving.
  std::dynamic_pointer_cast<IPersistentItem>(params->FindParam("hidden"))->SetStored(false);

  const HierStoragePtr root = NewDocument("params");
  params->Save(root);
  EXPECT_EQ(CompactXml(root),
            "<params><param name=\"points\" value=\"1200\"/>"
            "<param name=\"ratio\" value=\"0.5\"/>"
            "<param name=\"player\" value=\"Zo\xC3\xAB\"/></params>");

  auto loaded = CreateObject<TParamCollection>();
  loaded->Load(root);
  // The number 0.5 went out as text and no type was written, so it returns as the text "0.5".
  EXPECT_EQ(loaded->GetParamValue("ratio", ""), Variant("0.5"));
  EXPECT_EQ(loaded->GetParamValue("player", ""), Variant("Zo\xC3\xAB"));
}

TEST(ParamCollection, CloneCopiesNamesAndValuesIndependently) {
  // A null source gives a null copy, so callers can pass on an absent collection.
  EXPECT_EQ(CloneParamCollection(nullptr), nullptr);
  auto source = CreateObject<TParamCollection>();
  source->SetParam("b", 2);
  source->SetParam("a", "one");
  const ParamCollectionPtr copy = CloneParamCollection(source);
  ASSERT_EQ(copy->GetCount(), 2);
  EXPECT_EQ(copy->GetParam(0)->GetName(), "b");
  EXPECT_EQ(copy->GetParamValue("a", ""), Variant("one"));
  // Changing the copy must not reach the source, which needs parameter objects of its own in the
  // copy.
  copy->SetParam("b", 3);
  EXPECT_EQ(source->GetParamValue("b", 0), Variant(2));
}

TEST(ParamsPropertyObject, PropertiesAreItsParameters) {
  auto object = CreateObject<TParamsPropertyObject>();
  // A property that was never set reads as unassigned, and GetPropertyDef returns the given
  // default in its place.
  EXPECT_TRUE(object->GetProperty("speed").IsUnassigned());
  EXPECT_EQ(object->GetPropertyDef("speed", 1.5), Variant(1.5));
  object->SetProperty("Speed", 2.5);
  EXPECT_EQ(object->GetProperty("SPEED"), Variant(2.5));
  EXPECT_EQ(object->GetProperties()->GetCount(), 1);
}

TEST(ParamsPropertyObject, LoadsAndSavesItsParametersUnderProperties) {
  auto object = CreateObject<TParamsPropertyObject>();
  // The outer element is the object itself and the inner one holds its parameters. Only the first
  // inner element is read, so "second" must not appear.
  object->Load(LoadStorageFromText(R"(<properties name="hud">
      <properties><param name="x" value="10"/></properties>
      <properties><param name="second" value="ignored"/></properties>
    </properties>)"));
  EXPECT_EQ(object->GetName(), "hud");
  EXPECT_EQ(object->GetProperty("x"), Variant("10"));
  EXPECT_FALSE(object->GetProperties()->Contains("second"));

  // Set after loading, so y follows x in the saved text.
  object->SetProperty("y", 20);
  const HierStoragePtr root = NewDocument("properties");
  object->Save(root);
  EXPECT_EQ(CompactXml(root),
            "<properties name=\"hud\"><properties>"
            "<param name=\"x\" value=\"10\"/><param name=\"y\" value=\"20\"/>"
            "</properties></properties>");
}

}  // namespace
}  // namespace qm
