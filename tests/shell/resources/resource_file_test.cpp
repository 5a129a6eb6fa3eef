/*
 * Checks how resource file entries, each with a name, a file name and a load mode, pass between
 * objects and XML. Single entries are loaded from short texts or saved into a new document and
 * compared as compact XML. The collection is loaded from a list with a foreign element and a
 * repeated name, then saved and loaded again. A last test creates an entry through the class
 * registry.
 */
#include "shell/resources/resource_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/abstract_object.h"
#include "engine/storage/xml_storage.h"
#include "shell/shell_classes.h"
#include "tests/engine/objects/compact_xml.h"

namespace qm {
namespace {

using testing::CompactXml;

// Makes an empty document with the given root element for Save to fill, seen through the
// hierarchical interface that Save and Load are given here.
HierStoragePtr NewDocument(std::string_view root_name) {
  return std::dynamic_pointer_cast<IHierStorage>(CreateStorage(root_name));
}

// The comparison is exact and counts letter case: "Synch" and an empty text both end as Asynch,
// just like a missing attribute.
TEST(ResourceFileTest, LoadModeIsSynchOnlyForTheExactWord) {
  struct Case {
    const char* what;
    const char* element;
    TResourceLoadMode mode;
  };
  const Case cases[] = {
      {"synch", R"(<resourcefile loadmode="synch"/>)", TResourceLoadMode::Synch},
      {"asynch", R"(<resourcefile loadmode="asynch"/>)", TResourceLoadMode::Asynch},
      {"other letter case", R"(<resourcefile loadmode="Synch"/>)", TResourceLoadMode::Asynch},
      {"empty", R"(<resourcefile loadmode=""/>)", TResourceLoadMode::Asynch},
      {"another word", R"(<resourcefile loadmode="now"/>)", TResourceLoadMode::Asynch},
      {"missing", R"(<resourcefile/>)", TResourceLoadMode::Asynch},
  };
  for (const Case& c : cases) {
    auto file = CreateObject<TResourceFile>();
    // Starts from Synch so that the Asynch cases prove Load sets the mode; a Load that left a
    // missing attribute alone would keep Synch and fail.
    file->SetLoadMode(TResourceLoadMode::Synch);
    file->Load(LoadStorageFromText(c.element));
    EXPECT_EQ(file->GetLoadMode(), c.mode) << c.what;
  }
}

TEST(ResourceFileTest, SavesFileNameAndLoadModeAlwaysAndLoadsThemBack) {
  // Registration comes before Save, since the expected text holds the registered type name
  // "ResourceFile".
  RegisterShellClasses();
  auto file = CreateObject<TResourceFile>();
  file->SetName("menu");
  file->SetLoadMode(TResourceLoadMode::Synch);
  const HierStoragePtr empty_name = NewDocument("resourcefile");
  file->Save(empty_name);
  // The file name is still empty here, yet its attribute is written. The text is compared whole,
  // so the order of the attributes counts too.
  EXPECT_EQ(CompactXml(empty_name),
            R"(<resourcefile name="menu" type="ResourceFile" filename="" loadmode="synch"/>)");

  file->SetFileName("res\\menu.xml");
  const HierStoragePtr node = NewDocument("resourcefile");
  file->Save(node);
  auto again = CreateObject<TResourceFile>();
  again->Load(node);
  EXPECT_EQ(again->GetName(), "menu");
  EXPECT_EQ(again->GetFileName(), "res\\menu.xml");
  EXPECT_EQ(again->GetLoadMode(), TResourceLoadMode::Synch);
}

// Of the four children two remain: "other" is not a resourcefile element, and "SPLASH" repeats
// "splash" because names are compared without letter case. "splash" stays at index 0 and "game" at
// index 1.
TEST(ResourceFileTest, CollectionKeepsFileOrderAndTheFirstEntryOfAName) {
  auto files = CreateObject<TResourceFileCollection>();
  files->Load(LoadStorageFromText(R"(<resourcefiles>
      <resourcefile name="splash" filename="splash.xml" loadmode="synch"/>
      <other name="ignored" filename="ignored.xml"/>
      <resourcefile name="game" filename="game.xml"/>
      <resourcefile name="SPLASH" filename="again.xml" loadmode="synch"/>
    </resourcefiles>)"));
  ASSERT_EQ(files->GetCount(), 2);
  EXPECT_EQ(files->GetResourceFile(0)->GetFileName(), "splash.xml");
  EXPECT_EQ(files->GetResourceFile(1)->GetName(), "game");
  EXPECT_EQ(files->GetResourceFile("Game")->GetLoadMode(), TResourceLoadMode::Asynch);
  // An unknown name and an index just past the end both answer nil.
  EXPECT_EQ(files->GetResourceFile("music"), nullptr);
  EXPECT_EQ(files->GetResourceFile(2), nullptr);

  const HierStoragePtr node = NewDocument("resourcefiles");
  files->Save(node);
  auto again = CreateObject<TResourceFileCollection>();
  again->Load(node);
  ASSERT_EQ(again->GetCount(), 2);
  // After the round trip the first entry is still the synch one, so the dropped "SPLASH" entry
  // left no trace and the order held.
  EXPECT_EQ(again->GetResourceFile(0)->GetLoadMode(), TResourceLoadMode::Synch);
  EXPECT_EQ(again->GetResourceFile(1)->GetFileName(), "game.xml");
}

// The registry must give the class from its name and the name from its class.
TEST(ResourceFileTest, RegisteredTypeCreatesAResourceFile) {
  RegisterShellClasses();
  const auto created = CreateRegisteredObject("ResourceFile");
  EXPECT_NE(std::dynamic_pointer_cast<TResourceFile>(created), nullptr);
  EXPECT_EQ(GetRegisteredTypeName<TResourceFile>(), "ResourceFile");
}

}  // namespace
}  // namespace qm
