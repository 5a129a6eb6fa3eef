/*
 * Follows an engine from Init to Done and checks that what it takes at the start is given back at
 * the end, also when starting fails. Init reads the enciphered game file, creates the object named
 * by its type, loads it if it can be loaded, and starts it; Done undoes this and may be called
 * again. CreateEngine and RunGame are tested as the outer entry points, the second with its own
 * loop. Two tests without the fixture read the files that the build lays out for the real game,
 * and the last one follows the sound backend through the same life.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config_keys.h"
#include "engine/runtime/startup.h"
#include "engine/storage/cipher.h"
#include "engine/options/app_folders.h"
#include "engine/storage/xml_storage.h"
#include "engine/text/language.h"
#include "tests/engine/sound/recording_sound_backend.h"
#include "tests/engine/runtime/engine_fixture.h"

namespace qm::testing {
namespace {

using Lifecycle = EngineFixture;

// The cases fail at successively later stages: opening, deciphering, parsing, creating the object,
// finding the IGame interface and loading. Only the last has a game to shut down, and none gets as
// far as starting it.
TEST_F(Lifecycle, BadGameFilesFailInitQuietlyWithTheWindowNeverShown) {
  struct Case {
    const char* name;
    std::string text;
    bool plain;
    int shutdowns;  // a game already kept is shut down, once
  };
  const Case cases[] = {
      {"missing", "", false, 0},
      {"not enciphered", kTestGameXml, true, 0},
      {"not XML", "this is no document <<", false, 0},
      {"unregistered type", R"(<game type="NoSuchGame"/>)", false, 0},
      {"no IGame", R"(<game type="TestNotAGame"/>)", false, 0},
      {"load throws", R"(<game type="TestGameLoadThrows"/>)", false, 1},
  };
  // A new headless platform and a reset log for each case keep the counts from adding up across
  // cases.
  for (const Case& c : cases) {
    TGameLog::Reset();
    platform::THeadless headless;
    const std::string file = c.text.empty() ? std::string("engine_games/missing.ini")
                                            : WriteGameFile(std::string(c.name) + ".ini", c.text, c.plain);
    // CreateEngine finishes a failed engine a second time after Init has.
    EXPECT_EQ(CreateEngine(headless.Platform(), file), nullptr) << c.name;
    EXPECT_EQ(GlobalEngine(), nullptr) << c.name;
    EXPECT_EQ(headless.window->CreateCount(), 1) << c.name;
    EXPECT_FALSE(headless.window->IsVisible()) << c.name;
    EXPECT_FALSE(headless.window->Exists()) << c.name;
    EXPECT_FALSE(headless.display->IsOpen()) << c.name;
    EXPECT_EQ(TGameLog::Current().starts, 0) << c.name;
    EXPECT_EQ(TGameLog::Current().shutdowns, c.shutdowns) << c.name;
    EXPECT_EQ(headless.clock->TimerPeriodRequests(), 1) << c.name << ": the period is asked for anyway";
    // Whatever the stage of the failure, the one request for a timer period is matched by its
    // release.
    EXPECT_EQ(headless.clock->OpenTimerPeriods(), 0) << c.name;
  }
}

TEST_F(Lifecycle, PersistentGameLoadsFromTheFileAndStarts) {
  ASSERT_TRUE(Init());
  EXPECT_EQ(TGameLog::Current().loads, 1);
  // The colour attribute of kTestGameXml, which shows that the deciphered document itself reached
  // the game's load.
  EXPECT_EQ(TGameLog::Current().loaded_colour, "teal");
  EXPECT_EQ(TGameLog::Current().starts, 1);
  EXPECT_FALSE(headless_.window->IsVisible()) << "shown only by the first ApplyOptions";
  Begin();
  EXPECT_TRUE(headless_.window->IsVisible());
  EXPECT_EQ(headless_.window->GetCaption(), "Quillamore");
}

// The language file of the program folder is loaded before the game object reads its texts.
TEST_F(Lifecycle, LanguageTextsExpandFromInitOn) {
  const std::filesystem::path folder = std::filesystem::path(GetAppFolder()) / "lang";
  std::filesystem::create_directories(folder);
  const std::filesystem::path written = folder / ("default.lng." + std::to_string(::getpid()));
  // The temporary stream is closed at the end of this statement, so the text is complete on disk
  // before the rename. The process id in the name keeps test programs running at once from writing
  // to the same file.
  std::ofstream(written) << R"(<language id="test"><strings>)"
                         << R"(<string name="Greeting">Good day, %username%</string>)"
                         << R"(<string name="farewell">Until later</string></strings></language>)";
  std::filesystem::rename(written, folder / "default.lng");  // whole, for the tests beside it
  // The language table is shared by the whole process, so strings left by an earlier test must go
  // before Init loads the file. The macro is set before Init too, because the game reads its
  // greeting while loading.
  Languages().ClearStrings();
  SetLanguageMacro("username", "Player One");

  ASSERT_TRUE(Init(R"(<game type="TestGame" greeting="%greeting%!"/>)"));
  // Expansion is nested and ignores letter case: %greeting% finds the string "Greeting", whose own
  // %username% is then replaced by the macro, and the "!" from the attribute stays behind it.
  EXPECT_EQ(TGameLog::Current().loaded_greeting, "Good day, Player One!");
  EXPECT_EQ(Translate("%farewell%, %username%."), "Until later, Player One.");
  EXPECT_EQ(GetLanguageId(), "test");
}

TEST_F(Lifecycle, GameWithoutStorageStartsUnloaded) {
  ASSERT_TRUE(Init(R"(<game type="TestGameWithoutStorage" colour="red"/>)"));
  EXPECT_EQ(TGameLog::Current().loads, 0);
  EXPECT_EQ(TGameLog::Current().starts, 1);
  // A game that can't be loaded from storage is no failure: Init succeeds, the colour attribute
  // goes unread and the game is still started.
  EXPECT_NE(engine_->GetGame(), nullptr);
}

TEST_F(Lifecycle, DoneTwiceShutsTheGameDownOnceAndReleasesEverything) {
  ASSERT_TRUE(Init());
  Begin();
  // Hidden on purpose, so that the check below shows Done giving the cursor back.
  engine_->HideSystemCursor();
  // TearDown calls Done once more after these two, so repeated calls have to stay harmless for the
  // other tests as well.
  engine_->Done();
  engine_->Done();
  EXPECT_EQ(TGameLog::Current().shutdowns, 1);
  EXPECT_EQ(engine_->GetGame(), nullptr);
  EXPECT_TRUE(headless_.window->IsCursorShown());
  EXPECT_FALSE(headless_.window->Exists());
  EXPECT_FALSE(headless_.display->IsOpen());
  EXPECT_EQ(headless_.clock->OpenTimerPeriods(), 0);
}

TEST_F(Lifecycle, RunGameEndsWhenTheGameClosesTheWindow) {
  // Closing from inside the first update must end the loop after that frame; if the close were
  // lost, RunGame would not return. The fixture's own engine_ stays null here.
  TGameLog::Current().on_update = [](IEngine& engine, int) { engine.Close(); };
  RunGame(headless_.Platform(), WriteGameFile("closing.ini", kTestGameXml));
  EXPECT_EQ(TGameLog::Current().updates.size(), 1u);
  EXPECT_EQ(TGameLog::Current().shutdowns, 1);
  EXPECT_EQ(GlobalEngine(), nullptr);
  EXPECT_FALSE(headless_.window->Exists());
}

}  // namespace
}  // namespace qm::testing

namespace qm::testing {
namespace {

TEST(ShippedGameFile, DeciphersWithTheEngineKeyIntoTheGameObjectsDocument) {
  std::ifstream in(std::string(QM_TEST_BINARY_DIR) + "/../game/data/ini/Quillamore.ini", std::ios::binary);
  ASSERT_TRUE(in.good()) << "the build lays out the program folder";
  std::stringstream text;
  text << in.rdbuf();
  // The file holds hex text, which has to be deciphered with the engine's key before it can be
  // parsed as XML.
  const HierStoragePtr root = LoadStorageFromText(DecryptHexText(text.str(), config::kEngineDataKey));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ReadValue("type", ""), "Game");
}

TEST(ShippedLanguageFile, HoldsTheStringsTheEngineAndTheShellName) {
  // A table of its own, so the strings and the macro don't leak into the one shared by the
  // process.
  TMultiLanguages texts;
  const HierStoragePtr root = LoadStorageFromFile(std::string(QM_TEST_BINARY_DIR) + "/../game/lang/default.lng");
  ASSERT_TRUE(texts.LoadLanguageStorage(root)) << "the build lays out the language file";
  texts.SetLanguageMacro("username", "Player One");
  EXPECT_EQ(texts.Translate("1%thousand_separator%000", false), "1,000");
  EXPECT_NE(texts.Translate("%CreateNewUser%"), "");
  // Looks only for the user's name, so the wording of the greeting can change as long as it still
  // uses %username%.
  EXPECT_NE(texts.Translate("%welcome%").find("Player One"), std::string::npos);
}

}  // namespace
}  // namespace qm::testing

namespace qm::testing {
namespace {

TEST_F(Lifecycle, SoundStartsWithInitFollowsTheFocusAndEndsOnceWithDone) {
  auto sound = std::make_shared<RecordingSoundBackend>();
  // The backend must be in place before Init, which hands the platform's parts to the engine.
  headless_.sound = sound;
  ASSERT_TRUE(Init());
  // TakeCalls also empties the record, so each check below sees only the calls made since the one
  // before.
  EXPECT_EQ(sound->TakeCalls(), (std::vector<std::string>{"Init"}));
  // Given straight to WindowProc, so no frame runs between losing and regaining the focus.
  engine_->WindowProc({platform::WM_KILLFOCUS, 0, 0});
  engine_->WindowProc({platform::WM_SETFOCUS, 0, 0});
  EXPECT_EQ(sound->TakeCalls(), (std::vector<std::string>{"Pause", "Start"}));
  engine_->Done();
  engine_->Done();
  EXPECT_EQ(sound->TakeCalls(), (std::vector<std::string>{"Free"}));
}

}  // namespace
}  // namespace qm::testing
