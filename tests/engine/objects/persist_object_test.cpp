/*
 * Checks how persistent objects load, save and clone themselves, both inside one document and
 * through files named by an _outstorage attribute. With such a descriptor alone, the object's data
 * lives in the described file and saving rewrites that file. With template="yes" as well, the file
 * only supplies starting values, and saving writes just the differences into the node. The last
 * tests cover the helpers that load, create or save an object as a child of a node.
 */
#include "engine/objects/persist_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/compact_xml.h"
#include "tests/engine/objects/sample_objects.h"
#include "tests/engine/storage/storage_fixture.h"

namespace qm {
namespace {

using testing::CompactXml;
using testing::TSample;
using testing::TUnregisteredSample;

// Gives an empty document as the plain storage node that Save takes. The root name becomes the
// element name in the expected texts.
HierStoragePtr NewDocument(std::string_view root_name) {
  return std::dynamic_pointer_cast<IHierStorage>(CreateStorage(root_name));
}

// Described files live in a scratch folder inside the program folder, the current folder.
class PersistObjectTest : public testing::StorageFolderTest {
 protected:
  // Creating objects by type name, cloning and writing the type attribute depend on this
  // registration.
  static void SetUpTestSuite() { testing::RegisterSampleClasses(); }
  void SetUp() override { std::filesystem::create_directories(Path("persist_test")); }

  void WriteFile(const std::string& name, const std::string& text) const { Write(name, text); }
  std::string ReadFile(const std::string& name) const { return testing::ReadWholeFile(Path(name)); }
};

TEST_F(PersistObjectTest, SavesNameAndTypeOnlyWhenThereAreAny) {
  auto registered = CreateObject<TSample>();
  registered->SetName("first");
  HierStoragePtr node = NewDocument("sample");
  registered->Save(node);
  // The empty caption is left out, while size and color are written even at their starting values.
  EXPECT_EQ(CompactXml(node),
            "<sample name=\"first\" type=\"test_sample\" size=\"10\" color=\"$FF000000\"/>");

  auto unregistered = CreateObject<TUnregisteredSample>();
  node = NewDocument("sample");
  unregistered->Save(node);
  // A class that is not registered has no type name to write, and this object has no name, so both
  // attributes are missing.
  EXPECT_EQ(CompactXml(node), "<sample size=\"10\" color=\"$FF000000\"/>");
}

TEST_F(PersistObjectTest, LoadReadsTheNameAndKeepsAPresentOneWhenTheNodeHasNone) {
  auto sample = CreateObject<TSample>();
  sample->Load(LoadStorageFromText(R"(<sample name="box" size="$20" caption="Zoë"/>)"));
  EXPECT_EQ(sample->GetName(), "box");
  // "$20" is hexadecimal, which gives 32.
  EXPECT_EQ(sample->size, 32);
  EXPECT_EQ(sample->caption, "Zo\xC3\xAB");
  // The node has no name attribute, so "box" stays while the size changes to 7. Loading from null
  // then changes nothing.
  sample->Load(LoadStorageFromText(R"(<sample size="7"/>)"));
  EXPECT_EQ(sample->GetName(), "box");
  sample->Load(nullptr);
  EXPECT_EQ(sample->size, 7);
}

TEST_F(PersistObjectTest, CloneCopiesTheWholeObjectOfARegisteredClass) {
  auto sample = CreateObject<TSample>();
  sample->Load(LoadStorageFromText(
      R"(<sample name="n" size="3" caption="c" color="$12345678" template="yes"/>)"));
  const auto copy = std::dynamic_pointer_cast<TSample>(sample->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, std::shared_ptr<TSample>(sample));
  // Saving both objects under the same root name compares all their stored attributes at once, the
  // template mark included.
  const HierStoragePtr original_node = NewDocument("x");
  const HierStoragePtr copy_node = NewDocument("x");
  sample->Save(original_node);
  copy->Save(copy_node);
  EXPECT_EQ(CompactXml(copy_node), CompactXml(original_node));
  // The tag name does not show in the saved texts, whose root is "x" for both, so it is checked
  // separately.
  EXPECT_EQ(copy->GetTagName(), "sample");

  // An unregistered class cannot be cloned and gives null.
  EXPECT_EQ(CreateObject<TUnregisteredSample>()->Clone(), nullptr);
}

TEST_F(PersistObjectTest, TemplateNodeSavesOnlyAttributesThatDifferFromItsTemplate) {
  WriteFile("persist_test/template.xml",
            R"(<sample name="base" type="test_sample" size="10" caption="Base" color="$FF000000"/>)");
  const std::string descriptor = "file=persist_test/template.xml";
  // The node carries neither type nor name, so the class to create and the name "base" come from
  // the template file. Its own caption then takes precedence over "Base".
  const NamedObjectPtr object = CreateObjectFromStorage(LoadStorageFromText(
      "<sample _outstorage=\"" + descriptor + "\" template=\"yes\" caption=\"Own\"/>"));
  const auto sample = std::dynamic_pointer_cast<TSample>(object);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->GetName(), "base");
  EXPECT_EQ(sample->size, 10);
  EXPECT_EQ(sample->caption, "Own");

  // Makes the size differ from the template's 10, so it has to be written.
  sample->size = 12;
  const HierStoragePtr node = NewDocument("sample");
  sample->Save(node);
  // Size 12 and the caption "Own" differ from the template and are written. Name, type and color
  // match it and are left out; the template mark and the descriptor stay so that the node can be
  // loaded again.
  EXPECT_EQ(CompactXml(node), "<sample size=\"12\" caption=\"Own\" template=\"yes\" _outstorage=\"" +
                                  descriptor + "\"/>");
  // Saving a template node must leave the template file exactly as it was, so the raw text is
  // compared.
  EXPECT_EQ(ReadFile("persist_test/template.xml"),
            R"(<sample name="base" type="test_sample" size="10" caption="Base" color="$FF000000"/>)");
}

TEST_F(PersistObjectTest, OutStorageNodeSavesTheObjectIntoTheDescribedFile) {
  WriteFile("persist_test/whole.xml", R"(<sample name="w" size="1" caption="Old"/>)");
  const std::string descriptor = "file=persist_test/whole.xml";
  auto sample = CreateObject<TSample>();
  // Without the template mark the file holds the object itself, so name, size and caption are read
  // from there.
  sample->Load(LoadStorageFromText("<sample _outstorage=\"" + descriptor + "\"/>"));
  EXPECT_EQ(sample->caption, "Old");

  sample->caption = "New";
  const HierStoragePtr node = NewDocument("sample");
  sample->Save(node);
  // The node keeps only the descriptor, because the data went into the file.
  EXPECT_EQ(CompactXml(node), "<sample _outstorage=\"" + descriptor + "\"/>");
  // The rewritten file gains the type and color it lacked, since a whole save writes them.
  EXPECT_EQ(CompactXml(ReadFile("persist_test/whole.xml")),
            "<sample name=\"w\" type=\"test_sample\" size=\"1\" caption=\"New\" color=\"$FF000000\"/>");

  // A new object shows that the change arrives through the file and not through the instance that
  // saved it.
  auto reread = CreateObject<TSample>();
  reread->Load(LoadStorageFromText("<sample _outstorage=\"" + descriptor + "\"/>"));
  EXPECT_EQ(reread->caption, "New");
}

TEST_F(PersistObjectTest, TemplateCollectionTakesItsItemsFromTheTemplateAndSavesNone) {
  WriteFile("persist_test/items.xml", R"(<samples>
      <sample type="test_sample" name="a"/><sample type="test_sample" name="b"/>
    </samples>)");
  const std::string descriptor = "file=persist_test/items.xml";
  auto samples = CreateObject<testing::TSampleCollection>();
  // The node has no children of its own, so both items come from the template.
  samples->Load(LoadStorageFromText("<samples _outstorage=\"" + descriptor + "\" template=\"yes\"/>"));
  EXPECT_EQ(samples->GetCount(), 2);

  // Only attributes of the top element are compared with the template.
  const HierStoragePtr node = NewDocument("samples");
  samples->Save(node);
  EXPECT_EQ(CompactXml(node), "<samples template=\"yes\" _outstorage=\"" + descriptor + "\"/>");
}

TEST_F(PersistObjectTest, ChildRoutinesFindCreateAndSkip) {
  const HierStoragePtr root = LoadStorageFromText(R"(<root>
      <sample name="a" size="1"/>
      <sample name="b" size="2"/>
      <item type="test_sample" name="typed" size="5"/>
      <item type="no_such_type" name="lost"/>
      <item type="test_plain_named" name="plain"/>
    </root>)");

  auto sample = CreateObject<TSample>();
  // The empty tag stands for the object's own, "sample", and the index counts only children with
  // that tag, so 1 is "b". Index 2 is past the last one and gives false, although the root has
  // more children.
  EXPECT_TRUE(LoadPersistentFromChild(sample, root, "", 1));  // the tag name
  EXPECT_EQ(sample->GetName(), "b");
  EXPECT_FALSE(LoadPersistentFromChild(sample, root, "sample", 2));

  // Here the class is fixed by the template argument, so the node needs no type attribute.
  // CreateObjectFromChild below chooses the class by that attribute instead.
  const auto created = CreateAndLoadFromChild<TSample>(root, "", 0);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->size, 1);
  EXPECT_EQ(CreateAndLoadFromChild<TSample>(root, "sample", 2), nullptr);

  const auto typed = std::dynamic_pointer_cast<TSample>(CreateObjectFromChild(root, "item", 0));
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->GetName(), "typed");
  EXPECT_EQ(typed->size, 5);
  EXPECT_EQ(CreateObjectFromChild(root, "item", 1), nullptr);  // unregistered
  EXPECT_EQ(CreateObjectFromChild(root, "item", 2), nullptr);  // not persistent
  // There are three "item" children, so index 3 is outside the range.
  EXPECT_EQ(CreateObjectFromChild(root, "item", 3), nullptr);
  // An empty pair of braces after the type name is accepted and still finds the class.
  EXPECT_EQ(CreateNamedObject("test_sample{}", "")->GetName(), "");
}

TEST_F(PersistObjectTest, SaveToChildHonoursTheStoredFlagAndTagName) {
  const HierStoragePtr root = NewDocument("root");
  auto sample = CreateObject<TSample>();
  EXPECT_TRUE(SavePersistentToChild(sample, root, ""));
  EXPECT_TRUE(SavePersistentToChild(sample, root, "other"));
  sample->SetStored(false);
  // Returns true although nothing is written: an object that is not stored counts as handled. The
  // count of one "sample" below shows that no second child was added.
  EXPECT_TRUE(SavePersistentToChild(sample, root, ""));
  EXPECT_EQ(root->GetChildCount("sample"), 1);
  EXPECT_EQ(root->GetChildCount("other"), 1);

  EXPECT_FALSE(SavePersistentToChild(CreateObject<TPersistObject>(), root, ""));
  // An object that is not persistent cannot be saved, even when a tag name is given.
  EXPECT_FALSE(SavePersistentToChild(CreateObject<testing::TPlainNamed>(), root, "x"));
}

}  // namespace
}  // namespace qm
