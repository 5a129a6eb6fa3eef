// The shipped game file, as the build lays it out: it deciphers, loads into the game object
// with its start-up screens, names resource files that exist, and shows only pictures that
// its resource files define.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "config_keys.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"
#include "shell/game/game.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

// The path is relative to QM_GAME_DIR. The stream is binary so the hexadecimal text reaches
// DecryptHexText as it lies on disk. A failed open is not reported here, so callers assert the
// storage they get back before using it.
HierStoragePtr ReadShipped(const std::string& path) {
  std::ifstream in(fs::path(QM_GAME_DIR) / path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return LoadStorageFromText(DecryptHexText(text.str(), config::kEngineDataKey));
}

// Every "resourcename" below Node.
void CollectShownPictures(const HierStoragePtr& node, std::set<std::string>& names) {
  // The node's own picture counts as well, so the root passed by the test is searched along with
  // its descendants.
  const std::string name = node->ReadValue("resourcename", "");
  if (!name.empty()) names.insert(name);
  for (int i = 0; i < node->GetChildCount(""); ++i) {
    // Null children and children with an empty node name are skipped, so the recursion enters
    // named nodes only.
    if (const HierStoragePtr child = node->GetChild("", i); child && !child->GetNodeName().empty()) {
      CollectShownPictures(child, names);
    }
  }
}

TEST(ShippedGame, LoadsWithItsStartScreensAndShowsOnlyDefinedPictures) {
  RegisterShellTestClasses();
  const HierStoragePtr root = ReadShipped("data/ini/Quillamore.ini");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->ReadValue("type", ""), "Game");
  const auto game = std::dynamic_pointer_cast<TGame>(CreateObjectFromStorage(root));
  ASSERT_TRUE(game);
  // Each key leads to a screen in two steps: its value in the root is a name, and GetScreen must
  // find a screen by it.
  for (const char* key : {"splashlogosgs", "splashgs", "maings"}) {
    EXPECT_TRUE(game->GetGameScreens()->GetScreen(Variant(root->ReadValue(key, "")))) << key;
  }

  std::set<std::string> defined;
  const HierStoragePtr files = root->GetChild("resourcefiles", 0);
  ASSERT_TRUE(files);
  for (int i = 0; i < files->GetChildCount("resourcefile"); ++i) {
    const std::string file = files->GetChild("resourcefile", i)->ReadValue("filename", "");
    const HierStoragePtr document = ReadShipped(file);
    ASSERT_TRUE(document) << file;
    const HierStoragePtr content = document->GetChild("content", 0);
    // A document without a content node adds no names instead of failing here.
    for (int j = 0; content && j < content->GetChildCount("resource"); ++j) {
      defined.insert(content->GetChild("resource", j)->ReadValue("name", ""));
    }
  }
  std::set<std::string> shown;
  CollectShownPictures(root, shown);
  // With no names collected, the loop below would pass without checking anything.
  ASSERT_FALSE(shown.empty());
  for (const std::string& name : shown) EXPECT_TRUE(defined.count(name)) << name << " is no shipped resource";
}

}  // namespace
}  // namespace qm::testing
