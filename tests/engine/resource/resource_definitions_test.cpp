/*
 * Loads resource definitions from XML text into a collection and checks what ends up in the table
 * and what the owner was asked to load or free. The fixture keeps one table and one recording
 * owner per test. Entries given to Load pass through LoadResourceDefinitions, which creates them
 * by type name, so the engine classes must be registered first. The tests then compare the table's
 * order with the owner's lists of loaded, freed and live samples, which show effects the table
 * alone cannot.
 */
#include "engine/resource/resource_definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/persist_object.h"
#include "engine/resource/sound_resource.h"
#include "tests/engine/resource/test_content.h"
#include "tests/engine/resource/test_documents.h"
#include "tests/engine/resource/test_owner.h"

namespace qm {
namespace {

// Registered, persistent, but not a resource.
class TNotAResource : public TPersistObject {};

class ResourceDefinitionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineClasses();
    // The registry is shared by the whole process, so the class may already be there when the
    // suite is run repeatedly.
    if (ClassRegistry::Instance().Find("test_not_a_resource") == nullptr)
      RegisterObjectClass<TNotAResource>("test_not_a_resource");
  }

  // Adds to the table that earlier calls in the same test filled, so a test can build up several
  // groups by calling it repeatedly.
  void Load(std::string_view entries, std::string_view group = "g") {
    LoadResourceDefinitions(resource_test::DefinitionDocument(entries), group, *table_, owner_);
  }
  static std::string Sound(std::string_view name, std::string_view file,
                           std::string_view extra = "") {
    return "<resource name=\"" + std::string(name) + "\" type=\"SoundResource\" file=\"" +
           std::string(file) + "\" " + std::string(extra) + "/>";
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < table_->GetCount(); ++i) names.push_back(table_->GetResource(i)->GetName());
    return names;
  }
  // Lists files in the order the owner was asked for them. It keeps growing over a test, so a
  // repeated load shows up as a repeated name.
  std::vector<std::string> LoadedFiles() const {
    std::vector<std::string> files;
    for (const auto& call : owner_.samples_loaded) files.push_back(call.file);
    return files;
  }
  // Gives null both when no entry has the name and when the entry is not a sound.
  SoundResourcePtr SoundNamed(std::string_view name) const {
    return std::dynamic_pointer_cast<ISoundResource>(table_->GetResource(Variant(name)));
  }

  // Declared before table_ and so destroyed after it: resources still in the table keep a living
  // owner while they go away.
  resource_test::TTestOwner owner_{resource_test::ContentFolder()};
  std::shared_ptr<TResourceCollection> table_ = CreateObject<TResourceCollection>();
};

TEST_F(ResourceDefinitionsTest, EntriesLoadInOrderWithTheirGroupAndOwner) {
  Load(Sound("click", "click.wav") + Sound("bell", "bell.wav"), "menu");
  EXPECT_EQ(Names(), (std::vector<std::string>{"click", "bell"}));
  EXPECT_EQ(LoadedFiles(), (std::vector<std::string>{"click.wav", "bell.wav"}));
  // Names are found without regard to case.
  EXPECT_EQ(table_->GetResource("BELL")->GetGroup(), "menu");
  EXPECT_EQ(table_->GetResource("bell")->GetFileName(), "bell.wav");
  EXPECT_NE(SoundNamed("click")->GetHandle(), 0u);
}

TEST_F(ResourceDefinitionsTest, DuplicateNamesKeepTheFirstAndASecondLoadAddsNothing) {
  // "click" and "Click" count as one name, so second.wav is not even loaded. The second Load then
  // meets two duplicates and leaves both the table and the owner's list as they were.
  const std::string entries = Sound("click", "first.wav") + Sound("Click", "second.wav");
  Load(entries);
  Load(entries);
  EXPECT_EQ(Names(), (std::vector<std::string>{"click"}));
  EXPECT_EQ(table_->GetResource("click")->GetFileName(), "first.wav");
  EXPECT_EQ(LoadedFiles(), (std::vector<std::string>{"first.wav"}));
}

TEST_F(ResourceDefinitionsTest, EntriesThatAreNotResourcesAreSkipped) {
  // Three ways to fail: a type nobody registered, a registered class that is not a resource, and
  // no type at all. The valid last entry shows that loading carries on past them.
  Load("<resource name=\"a\" type=\"NoSuchType\" file=\"a.wav\"/>"
       "<resource name=\"b\" type=\"test_not_a_resource\"/>"
       "<resource name=\"c\"/>" +
       Sound("d", "d.wav"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"d"}));
}

TEST_F(ResourceDefinitionsTest, NothingHappensWithoutStorageOrContent) {
  LoadResourceDefinitions(nullptr, "g", *table_, owner_);
  // The sound itself is valid, but it sits under "other" where a "content" element is looked for.
  LoadResourceDefinitions(LoadStorageFromText("<resources><other>" + Sound("a", "a.wav") +
                                              "</other></resources>"),
                          "g", *table_, owner_);
  EXPECT_EQ(table_->GetCount(), 0);
}

TEST_F(ResourceDefinitionsTest, OnlyTheFirstContentIsRead) {
  LoadResourceDefinitions(LoadStorageFromText("<r><content>" + Sound("a", "a.wav") +
                                              "</content><content>" + Sound("b", "b.wav") +
                                              "</content></r>"),
                          "g", *table_, owner_);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a"}));
}

TEST_F(ResourceDefinitionsTest, TheHookRunsBeforeEachEntryAndSeesOnlyFinishedEntries) {
  std::vector<int> counts;
  LoadResourceDefinitions(resource_test::DefinitionDocument(Sound("a", "a.wav") + Sound("a", "b.wav") +
                                                   Sound("c", "c.wav")),
                          "g", *table_, owner_, [&] { counts.push_back(table_->GetCount()); });
  // The first "a" sees an empty table, the second "a" sees the first one, and "c" still sees 1
  // because the duplicate was dropped.
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 1}));
}

TEST_F(ResourceDefinitionsTest, OnDemandEntryStaysUnloadedUntilLoadIsCalled) {
  Load(Sound("later", "later.wav", "loadbydemand=\"yes\""));
  const SoundResourcePtr sound = SoundNamed("later");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetHandle(), 0u);
  EXPECT_TRUE(owner_.samples_loaded.empty());
  sound->Load();
  EXPECT_NE(sound->GetHandle(), 0u);
  EXPECT_EQ(LoadedFiles(), (std::vector<std::string>{"later.wav"}));
}

TEST_F(ResourceDefinitionsTest, UnloadGroupReleasesOnlyThatGroupAndKeepsTheOrderOfTheRest) {
  Load(Sound("a1", "a1.wav"), "a");
  Load(Sound("b1", "b1.wav"), "b");
  Load(Sound("a2", "a2.wav") + Sound("a3", "a3.wav"), "a");
  // Group names, unlike resource names, are compared with case: "A" is a different group from "a",
  // and this entry must survive the unloading below.
  Load(Sound("upper", "upper.wav"), "A");
  Load(Sound("b2", "b2.wav"), "b");
  // Holding a pointer keeps the object alive after it leaves the table, so a zero handle later
  // proves it was unloaded and not merely destroyed.
  const SoundResourcePtr a2 = SoundNamed("a2");
  const SoundHandle a2_handle = a2->GetHandle();

  table_->UnloadGroup("a");
  EXPECT_EQ(Names(), (std::vector<std::string>{"b1", "upper", "b2"}));
  EXPECT_EQ(a2->GetHandle(), 0u) << "released";
  EXPECT_EQ(owner_.samples_freed.size(), 3u);
  // Group "a" holds a1, a2 and a3 in that order, so they are freed as a3, a2, a1 and index 1 is
  // a2.
  EXPECT_EQ(owner_.samples_freed[1], a2_handle) << "from the last to the first";
  // Six samples were loaded and three freed, which leaves b1, upper and b2.
  EXPECT_EQ(owner_.live.size(), 3u);

  table_->UnloadGroup("");
  EXPECT_EQ(table_->GetCount(), 0);
  EXPECT_TRUE(owner_.live.empty());
}

TEST_F(ResourceDefinitionsTest, GroupHandsItsOwnerToMembersThatLoadUnlessOnDemand) {
  // The third member uses another element name on purpose: it loads like the others, so the type
  // attribute decides what is created, not the element name.
  Load("<resource name=\"steps\" type=\"SoundGroupResource\"><resources>" +
       Sound("step1", "step1.wav") + Sound("step2", "step2.wav", "loadbydemand=\"yes\"") +
       "<member name=\"step3\" type=\"SoundResource\" file=\"step3.wav\"/>"
       "</resources></resource>");
  EXPECT_EQ(Names(), (std::vector<std::string>{"steps"})) << "members are not in the table";
  EXPECT_EQ(LoadedFiles(), (std::vector<std::string>{"step1.wav", "step3.wav"}));

  auto group = std::dynamic_pointer_cast<IResourceObject>(table_->GetResource("steps"));
  // Loading the group explicitly also loads the on-demand member. Only step2 is added to the list,
  // since step1 and step3 still hold their samples.
  group->Load();
  EXPECT_EQ(LoadedFiles(), (std::vector<std::string>{"step1.wav", "step3.wav", "step2.wav"}))
      << "a loaded member is not loaded a second time";
  group->Unload();
  EXPECT_TRUE(owner_.live.empty());
  // Loads the members again so that UnloadGroup has something to free. The local pointer keeps the
  // group alive, so the samples must be released through the table's call and not by destruction.
  group->Load();
  table_->UnloadGroup("g");
  EXPECT_TRUE(owner_.live.empty());
}

TEST_F(ResourceDefinitionsTest, GroupOfOnDemandMembersLoadsNoneWhenItsOwnerIsSet) {
  // With no ordinary member beside them, on-demand members must still wait: receiving the owner is
  // not in itself a reason to load.
  Load("<resource name=\"steps\" type=\"SoundGroupResource\"><resources>" +
       Sound("step1", "step1.wav", "loadbydemand=\"yes\"") +
       Sound("step2", "step2.wav", "loadbydemand=\"yes\"") + "</resources></resource>");
  EXPECT_TRUE(owner_.samples_loaded.empty());
}

}  // namespace
}  // namespace qm
