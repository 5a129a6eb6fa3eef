// The shipped screens, on a copy of the laid-out program folder and in the running game
// (headless): the
// screens that the game file and the code name are defined and load; every screen file a
// descriptor names exists and deciphers; every resource a screen names is defined and loaded,
// and none that a later screen needs is freed with the splash; every "%key%" has a language
// string and every font covers the texts it shows; every control that takes clicks can be
// reached by the mouse; unloading the game's groups leaves no resource behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config_keys.h"
#include "engine/core/param_string.h"
#include "engine/resource/font_resource.h"
#include "engine/storage/cipher.h"
#include "engine/storage/described_storage.h"
#include "engine/storage/xml_storage.h"
#include "engine/text/language.h"
#include "shell/screens/game_screen.h"
#include "tests/support/shipped_game.h"
#include "widgets/controls/control_widget.h"
#include "widgets/controls/label_control.h"
#include "widgets/controls/progress_bar_control.h"
#include "widgets/text/utf8_text.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

// Screens the shell's code opens by name.
const std::vector<std::string> kScreensNamedByCode = {"GS_NewUser", "GS_QueryNotUniqueName", "GS_TooManyProfiles",
                                                      "GS_QueryDeleteProfile"};
// Language strings the code reads by name.
const std::vector<std::string> kStringsNamedByCode = {"CreateNewUser", "welcome", "thousand_separator"};
// Macros the game sets at run time; language strings may use them.
const std::set<std::string> kRunTimeMacros = {"username"};
// The screens shown while the splash groups are loaded; no other may use their pictures.
const std::set<std::string> kStartScreens = {"GS_Logos", "GS_Splash"};

// A file that cannot be opened gives an empty string, not an error. ScreenFiles relies on this to
// tell a missing screen file from one worth deciphering.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Calls Visit on the node and every node under it.
void ForEachNode(const HierStoragePtr& node, const std::function<void(const HierStoragePtr&)>& visit) {
  // Accepting a null node lets callers pass the root of a file that did not decipher; nothing is
  // visited then.
  if (!node) return;
  visit(node);
  // The empty name asks for children of whatever name, and the same empty name must be used in
  // GetChild so that the indexes match the count.
  const int count = node->GetChildCount("");
  for (int i = 0; i < count; ++i) ForEachNode(node->GetChild("", i), visit);
}

// As ForEachNode, leaving out the templates ("widgetfactories") and what they hold.
void ForEachNodeOutsideTemplates(const HierStoragePtr& node, const std::function<void(const HierStoragePtr&)>& visit) {
  // Returning before the recursion cuts off the whole subtree, so a node nested deep inside a
  // template is left out as well.
  if (!node || node->GetNodeName() == "widgetfactories") return;
  visit(node);
  const int count = node->GetChildCount("");
  for (int i = 0; i < count; ++i) ForEachNodeOutsideTemplates(node->GetChild("", i), visit);
}

// Every "%key%" of Text.
std::vector<std::string> MacroKeys(const std::string& text) {
  std::vector<std::string> keys;
  // Percent signs are taken in pairs from the left, and each search starts after the last closing
  // sign. "%a% and %b" gives only "a", because the last sign has no partner. A literal sign shifts
  // the pairing: "50% of %x%" gives the key " of " and not "x".
  for (std::size_t start = text.find('%'); start != std::string::npos;) {
    const std::size_t end = text.find('%', start + 1);
    if (end == std::string::npos) break;
    // "%%" is consumed as a pair but yields no key.
    if (end > start + 1) keys.push_back(text.substr(start + 1, end - start - 1));
    start = text.find('%', end + 1);
  }
  return keys;
}

// One entry of the game file's screen list: the descriptor text as written, the same text parsed
// into file and key, and the deciphered document. The root is also null when the file is missing
// or empty, so test it before use.
struct TScreenFile {
  std::string descriptor;
  StorageDescriptor described;
  HierStoragePtr root;  // nil when it does not decipher into XML
};

struct TLanguage {
  std::map<std::string, std::string> strings;  // upper-cased name -> text
  // Both the stored names and the name asked for go through UpperAscii, so "Welcome" and "welcome"
  // are the same string. Code that fills the map must upper-case its keys too, or Has will not
  // find them.
  bool Has(const std::string& name) const { return strings.count(UpperAscii(name)) != 0; }
  static std::string UpperAscii(std::string text) {
    // Only a to z change; the bytes of multi-byte UTF-8 characters pass through untouched,
    // whatever the locale.
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
  }
};

class ShippedScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shipped_.Start(QM_SHIPPED_FOLDER)) << "the shipped game does not start";
    // This parse is separate from the running game. The helpers below read what the files say,
    // while Screen and the engine tell what the game made of them, and the tests compare the two.
    // A fatal failure here makes googletest skip the test body, so the helpers use game_file_
    // without a null check.
    game_file_ = LoadStorageFromText(DecryptHexText(ReadFile(Program("data/ini/Quillamore.ini")), config::kEngineDataKey));
    ASSERT_NE(game_file_, nullptr) << "the game file does not decipher";
  }

  static fs::path Program(const std::string& path) { return fs::path(QM_SHIPPED_FOLDER) / path; }

  std::vector<TScreenFile> ScreenFiles() const {
    std::vector<TScreenFile> files;
    const HierStoragePtr screens = game_file_->GetChild("gamescreens", 0);
    // A game file without the list gives an empty vector, not a crash; the first test asserts that
    // the vector is not empty.
    for (int i = 0; screens && i < screens->GetChildCount("gamescreen"); ++i) {
      TScreenFile file;
      file.descriptor = screens->GetChild("gamescreen", i)->ReadValue("_outstorage", "");
      file.described = ParseStorageDescriptor(file.descriptor);
      const std::string text = ReadFile(Program(file.described.file));
      // The key comes from the descriptor itself, not from the constant, so a file is opened the
      // way its own entry says. Whether that key equals the engine's is checked separately in the
      // first test.
      if (!text.empty()) file.root = LoadStorageFromText(DecryptHexText(text, file.described.key));
      // The entry is kept even when its root is null, so that a test can report the descriptor
      // that failed.
      files.push_back(std::move(file));
    }
    return files;
  }

  // The resource documents the game file lists: group -> file.
  std::vector<std::pair<std::string, std::string>> ResourceFiles() const {
    std::vector<std::pair<std::string, std::string>> files;
    const HierStoragePtr list = game_file_->GetChild("resourcefiles", 0);
    for (int i = 0; list && i < list->GetChildCount("resourcefile"); ++i) {
      const HierStoragePtr entry = list->GetChild("resourcefile", i);
      files.emplace_back(entry->ReadValue("name", ""), entry->ReadValue("filename", ""));
    }
    return files;
  }

  // Resource name -> the group whose document defines it.
  std::map<std::string, std::string> DefinedResources() const {
    std::map<std::string, std::string> defined;
    for (const auto& [group, file] : ResourceFiles()) {
      // A document that is missing or does not decipher adds nothing here, and its resources then
      // show up in the tests as undefined.
      const HierStoragePtr root = LoadStorageFromText(DecryptHexText(ReadFile(Program(file)), config::kEngineDataKey));
      const HierStoragePtr content = root ? root->GetChild("content", 0) : nullptr;
      // Being an emplace, this keeps the first group when two documents define the same name, in
      // the order in which the game file lists them.
      for (int i = 0; content && i < content->GetChildCount("resource"); ++i)
        defined.emplace(content->GetChild("resource", i)->ReadValue("name", ""), group);
    }
    return defined;
  }

  TLanguage Language() const {
    TLanguage language;
    // Unlike the other documents, the language file is plain XML and is parsed without
    // deciphering.
    const HierStoragePtr root = LoadStorageFromText(ReadFile(Program("lang/default.lng")));
    const HierStoragePtr strings = root ? root->GetChild("strings", 0) : nullptr;
    for (int i = 0; strings && i < strings->GetChildCount("string"); ++i) {
      const HierStoragePtr entry = strings->GetChild("string", i);
      // Assignment lets a later string replace an earlier one whose name differs only in case.
      language.strings[TLanguage::UpperAscii(entry->ReadValue("name", ""))] = entry->ReadText();
    }
    return language;
  }

  // Every screen the game file names, then every screen a button opens.
  std::vector<std::string> NamedScreens() const {
    std::vector<std::string> names;
    // A key absent from the game file puts an empty name in the list on purpose; the test that
    // walks the list fails on empty names.
    for (const char* key : {"splashlogosgs", "splashgs", "closequerygs", "maings"})
      names.push_back(game_file_->ReadValue(key, ""));
    names.insert(names.end(), kScreensNamedByCode.begin(), kScreensNamedByCode.end());
    for (const TScreenFile& file : ScreenFiles()) {
      // Templates are included, so a button that exists only in a template must also name a
      // defined screen. The same screen may be listed several times, which only repeats a check.
      ForEachNode(file.root, [&](const HierStoragePtr& node) {
        if (SameTextAscii(node->ReadValue("actiontype", ""), "showgamescreen"))
          names.push_back(node->ReadValue("gamescreenname", ""));
      });
    }
    return names;
  }

  GameScreenSlavePtr Screen(const std::string& name) const {
    return shipped_.Game()->GetGameScreens()->GetScreen(Variant(name));
  }

  ShippedGame shipped_;
  HierStoragePtr game_file_;
};

TEST_F(ShippedScreens, EveryDescriptorNamesAnEncipheredScreenFileThatLoadsIntoADefinedScreen) {
  const std::vector<TScreenFile> files = ScreenFiles();
  ASSERT_FALSE(files.empty());
  for (const TScreenFile& file : files) {
    SCOPED_TRACE(file.descriptor);
    EXPECT_EQ(file.descriptor.find('@'), std::string::npos) << "a key placeholder was left in";
    EXPECT_EQ(file.described.key, config::kEngineDataKey);
    EXPECT_TRUE(IsDescribedFileInsideProgramFolder(file.described.file)) << "the engine would refuse it";
    // The checks from here on are fatal where the next lines depend on them: without a file there
    // is no root, and without a root no name to look up.
    ASSERT_TRUE(fs::exists(Program(file.described.file))) << "no such file in the program folder";
    ASSERT_NE(file.root, nullptr) << "does not decipher into XML";
    EXPECT_EQ(file.root->GetNodeName(), "gamescreen");
    // The name inside the screen file, not the descriptor, links the document to the screen object
    // in the running game.
    const std::string name = file.root->ReadValue("name", "");
    const GameScreenSlavePtr screen = Screen(name);
    ASSERT_NE(screen, nullptr) << name << " is not among the game's screens";
    const WidgetPtr window = screen->GetWindowWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_GT(window->GetChildren()->GetCount(), 0) << name << " has an empty window";
    EXPECT_FALSE(window->GetProperty("effect_state").IsEmpty()) << name << " has no effects";
  }
}

TEST_F(ShippedScreens, EveryScreenTheGameFileTheCodeAndTheButtonsNameIsDefined) {
  for (const std::string& name : NamedScreens()) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(name.empty());
    EXPECT_NE(Screen(name), nullptr) << "named but not defined";
  }
  // Later screens assume the whole 1024 x 768 and nothing beyond it.
  for (const TScreenFile& file : ScreenFiles()) {
    const GameScreenSlavePtr screen = file.root ? Screen(file.root->ReadValue("name", "")) : nullptr;
    // Files without a root or a screen are passed over, because the descriptor test already
    // reports them.
    if (!screen) continue;
    const TRect bounds = screen->GetWindowWidget()->GetBoundsRect();
    SCOPED_TRACE(screen->GetName());
    EXPECT_GE(bounds.Left, 0);
    EXPECT_GE(bounds.Top, 0);
    EXPECT_LE(bounds.Right, 1024);
    EXPECT_LE(bounds.Bottom, 768);
  }
}

TEST_F(ShippedScreens, EveryResourceAScreenNamesIsDefinedLoadedAndOutlivesTheSplashWhenOthersUseIt) {
  // The main screen has to be reached first: the loaded-resource check below asks the engine what
  // is present at that moment, after the start screens are over.
  ASSERT_TRUE(shipped_.ReachMainScreen()) << "the main screen never showed; on top: " << shipped_.Top();
  const std::map<std::string, std::string> defined = DefinedResources();
  // A fatal assertion inside this lambda leaves only the lambda, so one undefined resource does
  // not stop the remaining ones from being checked.
  const auto check = [&](const std::string& screen, const std::string& resource) {
    SCOPED_TRACE(screen + ": " + resource);
    const auto group = defined.find(resource);
    ASSERT_NE(group, defined.end()) << "no resource document defines it";
    if (!kStartScreens.count(screen)) {
      EXPECT_NE(group->second, "splash") << "freed when the splash ends, yet used later";
      EXPECT_NE(group->second, "splash2") << "freed when the splash ends, yet used later";
      EXPECT_NE(shipped_.Engine().GetResource(resource), nullptr) << "not loaded on the main screen";
    }
    if (screen == "GS_Logos") {
      // rfind with position 0 is a prefix test: a group named "font_x" passes, one named
      // "my_font_x" does not.
      const std::string& loaded = group->second;
      EXPECT_TRUE(loaded == "synch" || loaded == "splash" || loaded.rfind("font_", 0) == 0)
          << "the logos show before the group " << loaded << " loads";
    }
  };
  for (const TScreenFile& file : ScreenFiles()) {
    const std::string screen = file.root ? file.root->ReadValue("name", "") : "";
    ForEachNode(file.root, [&](const HierStoragePtr& node) {
      const std::string resource = node->ReadValue("resourcename", "");
      if (!resource.empty()) check(screen, resource);
    });
  }
  const HierStoragePtr cursors = game_file_->GetChild("cursors", 0);
  ForEachNode(cursors, [&](const HierStoragePtr& node) {
    const std::string resource = node->ReadValue("resourcename", "");
    // Cursors belong to no screen, so they are checked under the logos' name and their group must
    // meet the logos' rule: synch, splash or a name starting with "font_".
    if (!resource.empty()) check("GS_Logos", resource);
  });
}

TEST_F(ShippedScreens, EveryTextKeyHasALanguageStringAndEveryFontCoversWhatItShows) {
  const TLanguage language = Language();
  ASSERT_FALSE(language.strings.empty());
  for (const std::string& name : kStringsNamedByCode) EXPECT_TRUE(language.Has(name)) << name;
  for (const auto& [name, text] : language.strings) {
    // A string may refer to another string or to a run-time macro. Screen files get no such
    // allowance below: their keys must be language strings.
    for (const std::string& key : MacroKeys(text))
      EXPECT_TRUE(language.Has(key) || kRunTimeMacros.count(key)) << "the string " << name << " uses %" << key << "%";
  }
  for (const TScreenFile& file : ScreenFiles()) {
    // A template's "%key%" is a parameter that the code fills in when it makes the widget.
    ForEachNodeOutsideTemplates(file.root, [&](const HierStoragePtr& node) {
      // Every attribute is searched, not just "text", so a key in any other attribute needs its
      // language string as well.
      for (int i = 0; i < node->GetAttributeCount(); ++i) {
        for (const std::string& key : MacroKeys(node->ReadAttribute(i, "")))
          EXPECT_TRUE(language.Has(key)) << file.described.file << ": no language string for %" << key << "%";
      }
      const std::string font_name = node->ReadValue("resourcename", "");
      const std::string text = Translate(node->ReadValue("text", ""));
      // This return ends the visit of one node only; its children are still walked. The keys in
      // its attributes have already been checked above, whatever its type.
      if (node->ReadValue("type", "") != "text_widget" || text.empty()) return;
      const auto font = std::dynamic_pointer_cast<IFontResource>(shipped_.Engine().GetResource(font_name));
      ASSERT_NE(font, nullptr) << font_name << " is no font";
      // The translated text is decoded, so the glyphs checked are those of the language's words
      // and not those of the key.
      for (const char32_t c : DecodeUtf8(text)) {
        // Spaces and line breaks show nothing, so a font may lack glyphs for them.
        if (c == U' ' || c == U'\n') continue;
        EXPECT_NE(font->GetSymbol(std::u32string(1, c)), nullptr)
            << font_name << " has no glyph for U+" << std::hex << std::uint32_t{c} << " of \"" << text << "\"";
      }
    });
  }
}

// Controls that take the mouse: every control but the two that only show something.
bool TakesClicks(const WidgetPtr& widget) {
  // The casts also match derived classes, and a null widget gives false. A new control that only
  // displays something has to be excluded here, or the two mouse tests will demand that it takes
  // clicks.
  return std::dynamic_pointer_cast<TControlWidget>(widget) && !std::dynamic_pointer_cast<TProgressBarControl>(widget) &&
         !std::dynamic_pointer_cast<TLabelControl>(widget);
}

TEST_F(ShippedScreens, EveryControlThatTakesClicksIsReachedByTheMouseAtItsMiddle) {
  ASSERT_TRUE(shipped_.ReachMainScreen()) << "the main screen never showed; on top: " << shipped_.Top();
  int checked = 0;
  for (const TScreenFile& file : ScreenFiles()) {
    const std::string name = file.root ? file.root->ReadValue("name", "") : "";
    const GameScreenSlavePtr screen = Screen(name);
    if (!screen) continue;
    SCOPED_TRACE(name);
    const WidgetPtr window = screen->GetWindowWidget();
    // Each control, then the chain of its parents up to the window, which the screen itself
    // shows and makes a mouse stop.
    std::function<void(const WidgetPtr&, std::vector<WidgetPtr>&)> walk = [&](const WidgetPtr& widget,
                                                                               std::vector<WidgetPtr>& chain) {
      const WidgetCollectionPtr children = widget->GetChildren();
      // A widget may have no child collection at all, hence the null test before the count.
      for (int i = 0; children && i < children->GetCount(); ++i) {
        const WidgetPtr child = children->GetWidgetByIndex(i);
        if (TakesClicks(child)) {
          ++checked;
          SCOPED_TRACE(child->GetName());
          EXPECT_TRUE(child->GetProperty("enabled").AsBool()) << "not enabled";
          EXPECT_TRUE(child->IsMouseStop()) << "no mouse stop";
          EXPECT_GT(child->GetProperty("width").AsInt(), 0);
          EXPECT_GT(child->GetProperty("height").AsInt(), 0);
          for (const WidgetPtr& parent : chain) {
            // Visibility is asked of the parents only. The control itself may be hidden until its
            // screen wants it, but a hidden parent would keep it out of reach.
            EXPECT_TRUE(parent->IsVisible()) << "inside the hidden " << parent->GetName();
            EXPECT_TRUE(parent->IsMouseStop()) << "inside " << parent->GetName() << ", no mouse stop";
          }
        }
        // The child joins the chain only after its own check, so the chain holds strictly its
        // ancestors. For a window with a panel that holds a button, the button is checked against
        // the panel alone. The pop restores the chain before the next sibling.
        chain.push_back(child);
        walk(child, chain);
        chain.pop_back();
      }
    };
    std::vector<WidgetPtr> chain;
    walk(window, chain);
  }
  // Guards against a pass in which no control was found and so nothing was tested.
  EXPECT_GT(checked, 0);
}

TEST_F(ShippedScreens, EveryDialogControlAnswersAClickAtItsMiddleOverTheMainScreen) {
  ASSERT_TRUE(shipped_.ReachMainScreen()) << "the main screen never showed; on top: " << shipped_.Top();
  for (const TScreenFile& file : ScreenFiles()) {
    const std::string name = file.root ? file.root->ReadValue("name", "") : "";
    // Each remaining screen is opened on top of the main screen, which is why the main screen
    // itself is left out along with the start screens.
    if (name.empty() || kStartScreens.count(name) || name == "GS_Main") continue;
    SCOPED_TRACE(name);
    ASSERT_TRUE(shipped_.Game()->ShowGameScreen(name, nullptr));
    // Positions are read only after this wait, since the hit test below depends on where the
    // window stands.
    ASSERT_TRUE(shipped_.UntilTopAtRest(name));
    const GameScreenSlavePtr screen = Screen(name);
    const WidgetCollectionPtr children = screen->GetWindowWidget()->GetChildren();
    // Only the window's direct children are tried, because the conversion below adds one offset,
    // the window's. A control nested deeper would need its parents' offsets too.
    for (int i = 0; i < children->GetCount(); ++i) {
      const WidgetPtr control = children->GetWidgetByIndex(i);
      // A control that its screen keeps hidden until it is wanted takes no click yet.
      if (!TakesClicks(control) || !control->IsVisible()) continue;
      SCOPED_TRACE(control->GetName());
      // The control's bounds are the window's; the window stands at its anchors on the screen.
      const TRect bounds = control->GetBoundsRect();
      const WidgetPtr window = screen->GetWindowWidget();
      // A control from 100 to 200 across, in a window anchored at 300, has its middle at 150 + 300
      // = 450 on the screen.
      const TPoint middle{(bounds.Left + bounds.Right) / 2 + static_cast<int>(window->GetAnchorLeft()),
                          (bounds.Top + bounds.Bottom) / 2 + static_cast<int>(window->GetAnchorTop())};
      const auto game_screen = std::dynamic_pointer_cast<TGameScreen>(screen);
      ASSERT_NE(game_screen, nullptr);
      // The hit test must return this very widget; a sibling or an overlay covering its middle
      // would be returned instead and fail the comparison.
      EXPECT_EQ(game_screen->WidgetAtPos(middle), control) << "another widget takes the click";
    }
    ASSERT_TRUE(shipped_.Game()->CloseGameScreen(screen, nullptr));
    // The next dialog may open only once the main screen is on top again, otherwise it would be
    // tested over the one still closing.
    ASSERT_TRUE(shipped_.FramesUntil([&] { return shipped_.Top() == "GS_Main"; }));
  }
}

TEST_F(ShippedScreens, UnloadingEveryGroupOfTheGameFileLeavesNoResourceBehind) {
  ASSERT_TRUE(shipped_.ReachMainScreen()) << "the main screen never showed; on top: " << shipped_.Top();
  // All groups are unloaded before anything is looked up, so the second loop sees the final state.
  // The names it asks for come from the documents on disk, not from the engine, which could not
  // list what it has dropped.
  for (const auto& [group, file] : ResourceFiles()) shipped_.Engine().UnloadResources(group);
  for (const auto& [resource, group] : DefinedResources())
    EXPECT_EQ(shipped_.Engine().GetResource(resource), nullptr) << resource << " of " << group << " is left";
}

}  // namespace
}  // namespace qm::testing
