/*
 * Checks collections that build their items from XML and write them back. A typed collection picks
 * each item's class by the type attribute, so the sample classes must be registered first. A
 * static collection uses one class set in code and needs no type attributes.
 */
#include "engine/objects/persist_collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/compact_xml.h"
#include "tests/engine/objects/sample_objects.h"

namespace qm {
namespace {

using testing::CompactXml;
using testing::TSample;
using testing::TSampleCollection;

HierStoragePtr NewDocument(std::string_view root_name) {
  return std::dynamic_pointer_cast<IHierStorage>(CreateStorage(root_name));
}

class PersistCollectionTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, because loading can only build types that are
  // registered by then.
  static void SetUpTestSuite() { testing::RegisterSampleClasses(); }
};

TEST_F(PersistCollectionTest, TypedCollectionBuildsTheRegisteredItemsInDocumentOrder) {
  auto samples = CreateObject<TSampleCollection>();
  samples->Load(LoadStorageFromText(R"(<samples>
      <sample type="test_sample" name="one" size="1"/>
      <other type="test_sample" name="elsewhere"/>
      <sample type="unknown_type" name="lost"/>
      <sample type="test_plain_named" name="plain"/>
      <sample type="TEST_SAMPLE" name="two" size="2"/>
    </samples>)"));
  // one, plain and two remain: the element with another tag and the unknown type are skipped
  // without an error. "TEST_SAMPLE" is found, so type names ignore letter case.
  ASSERT_EQ(samples->GetCount(), 3);
  EXPECT_EQ(samples->IndexOf("TWO"), 2);
  EXPECT_EQ(std::dynamic_pointer_cast<TSample>(samples->At(2))->size, 2);
  EXPECT_TRUE(samples->Contains("plain"));  // created and kept, though not persistent
}

TEST_F(PersistCollectionTest, SavesOnlyStoredPersistentItems) {
  auto samples = CreateObject<TSampleCollection>();
  for (const char* name : {"kept", "hidden", "plain", "last"}) {
    // Both branches are converted to NamedObjectPtr because the two class pointers have no common
    // type for the conditional.
    auto item = std::string(name) == "plain" ? NamedObjectPtr(CreateObject<testing::TPlainNamed>())
                                             : NamedObjectPtr(CreateObject<TSample>());
    item->SetName(name);
    samples->Add(item);
  }
  // Index 1 is "hidden". It drops out because of its flag and "plain" because it is not
  // persistent, so only the first and last items are written.
  std::dynamic_pointer_cast<IPersistentItem>(samples->At(1))->SetStored(false);

  const HierStoragePtr node = NewDocument("samples");
  samples->Save(node);
  EXPECT_EQ(CompactXml(node),
            "<samples><sample name=\"kept\" type=\"test_sample\" size=\"10\" color=\"$FF000000\"/>"
            "<sample name=\"last\" type=\"test_sample\" size=\"10\" color=\"$FF000000\"/></samples>");

  samples->ClearContents();
  EXPECT_EQ(samples->GetCount(), 0);
}

TEST_F(PersistCollectionTest, StaticCollectionMakesItsItemClassOrNothing) {
  class TStaticSamples : public TStaticCreationPersistItemCollection {
   public:
    void Initialize() override {
      // The base class initializes first, and then the tag names are set that decide which child
      // elements count as items.
      TStaticCreationPersistItemCollection::Initialize();
      SetTagNames("samples", "sample");
    }
    int loaded = 0;

   protected:
    void AddLoadedItem(const std::shared_ptr<IInterface>& item) override {
      // Size 4 comes from the XML, while a new sample has size 10. The count therefore also shows
      // that an item is loaded before it is handed over here.
      if (std::dynamic_pointer_cast<TSample>(item)->size == 4) ++loaded;
    }
  };
  const HierStoragePtr node = LoadStorageFromText(R"(<samples><sample size="4"/><sample size="4"/></samples>)");
  // No item class is set, so the two elements produce nothing and no error.
  auto without_class = CreateObject<TStaticSamples>();
  without_class->Load(node);
  EXPECT_EQ(without_class->loaded, 0);

  auto with_class = CreateObject<TStaticSamples>();
  // Must come before Load, which creates the items.
  with_class->SetItemClass<TSample>();
  with_class->Load(node);
  EXPECT_EQ(with_class->loaded, 2);
}

}  // namespace
}  // namespace qm
