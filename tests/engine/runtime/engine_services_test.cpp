/*
 * Tests what the engine offers the game besides frames: options, the caption, text files, opening
 * files and addresses, and resource loading. The first tests call a service and compare its
 * answer, using real files in a folder made for the test. The launcher test runs a small script as
 * the opener, and its effect on the window comes only through posted commands that later steps
 * handle. The loading tests start a load from inside an update, with frames running nested in it,
 * so a step can contain several updates.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config_keys.h"
#include "engine/storage/cipher.h"
#include "tests/engine/runtime/engine_fixture.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using platform::TPoint;
using platform::TRect;

class Services : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(Init());
  }
  // Empties the folder before handing it out, so files from an earlier run can't affect the
  // result. A second call in the same test would delete what the first had put there.
  fs::path Folder() {
    const fs::path folder = fs::path(QM_TEST_BINARY_DIR) / "engine_services" /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
  }
};

TEST_F(Services, OptionTableKeepsTextsAndAnswersNullForUnknownNames) {
  // Options are kept as text, numbers and yes/no values included, which is why the comparisons are
  // with strings.
  EXPECT_EQ(engine_->GetOption("ScreenWidth").AsString(), "640");
  EXPECT_EQ(engine_->GetOption("screenwidth").AsString(), "640") << "names ignore letter case";
  EXPECT_EQ(engine_->GetOption("ShowRects").AsString(), "yes");
  EXPECT_EQ(engine_->GetOption("MusicVolume").AsString(), "30");
  EXPECT_EQ(engine_->GetOption("ApplicationCaption").AsString(), "Quillamore");
  EXPECT_TRUE(engine_->GetOption("NeverSet").IsEmpty());
  engine_->SetOption("SomethingOfTheGame", Variant(std::string("kept")));
  EXPECT_EQ(engine_->GetOption("SomethingOfTheGame").AsString(), "kept");
}

TEST_F(Services, CaptionFollowsTheOptionWhenApplied) {
  Begin();
  SetOptions({{"ApplicationCaption", "Quillamore \xE2\x80\x94 test"}});
  // Setting the option changes only the table; the window keeps the old caption until
  // ApplyOptions.
  EXPECT_EQ(headless_.window->GetCaption(), "Quillamore");
  ASSERT_TRUE(engine_->ApplyOptions());
  EXPECT_EQ(headless_.window->GetCaption(), "Quillamore \xE2\x80\x94 test");
}

TEST_F(Services, TextFilesComeBackAsCrLfLinesAndDecipheredWithAKey) {
  const fs::path folder = Folder();
  std::ofstream(folder / "plain.txt", std::ios::binary) << "one\ntwo";
  std::ofstream(folder / "secret.txt", std::ios::binary) << EncryptToHexText("alpha\r\nbeta\r\n", "key123");
  // ReadTextFile is given the names relative to the test binary folder, so the path is cut down to
  // that part.
  const std::string base = fs::relative(folder, QM_TEST_BINARY_DIR).string() + "/";
  // Both lines end in CR LF, although the file has a bare LF after the first and nothing after the
  // second.
  EXPECT_EQ(engine_->ReadTextFile(base + "plain.txt", ""), "one\r\ntwo\r\n");
  EXPECT_EQ(engine_->ReadTextFile(base + "secret.txt", "key123"), "alpha\r\nbeta\r\n");
  EXPECT_EQ(engine_->ReadTextFile(base + "missing.txt", "key123"), "");
}

TEST_F(Services, RunFileAndOpenUrlOpenSafelyAndMinimiseTheWindow) {
  const fs::path folder = Folder();
  const fs::path opener = folder / "opener.sh";
  // The script writes each argument on a line of its own and appends, so the output of both
  // openers stays in the file.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/opened\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  headless_.launcher = std::make_shared<TDesktopLauncher>(opener.string());
  // The launcher was replaced after Init had already handed over the platform, so it must be
  // handed over again.
  engine_->SetPlatform(headless_.Platform());
  std::ofstream(folder / "manual.txt") << "read me";
  Begin();

  // A scheme that isn't opened and a file that doesn't exist must not start the opener or minimise
  // the window.
  engine_->OpenURL("ftp://example.org/");
  engine_->RunFile((folder / "missing.txt").string());
  Steps(1);
  EXPECT_FALSE(headless_.window->IsMinimized()) << "nothing was opened";

  // The ; and $(x) would be acted on if a shell read the address. It must arrive as one argument
  // with its text unchanged.
  engine_->OpenURL("https://example.org/page?a=1;b=$(x)");
  engine_->RunFile((folder / "manual.txt").string());
  Steps(2);  // the two posted minimise commands
  EXPECT_TRUE(headless_.window->IsMinimized());
  EXPECT_FALSE(engine_->IsActive());
  // Waits until the process has no children left, so both openers have finished writing before
  // their file is read. Any other child process of the test would be waited for too.
  while (::waitpid(-1, nullptr, 0) > 0) {
  }
  // The two openers run side by side: their lines come in either order.
  std::ifstream in(folder / "opened");
  std::vector<std::string> opened;
  for (std::string line; std::getline(in, line);) opened.push_back(line);
  std::sort(opened.begin(), opened.end());
  // The path starts with '/', which sorts before 'h', so it comes first. Exactly two lines also
  // show that the two refused calls above never reached the script.
  EXPECT_EQ(opened, (std::vector<std::string>{(folder / "manual.txt").string(), "https://example.org/page?a=1;b=$(x)"}));
}

}  // namespace
}  // namespace qm::testing

namespace qm::testing {
namespace {

TEST_F(Services, ClosingWhileResourcesLoadWithMessagePumpingEndsTheLoadAndTheProgram) {
  std::string document = "<resources><content>";
  for (int i = 0; i < 40; ++i)
    document += R"(<resource name="img)" + std::to_string(i) + R"(" type="ImageResource" file="none.png" loadbydemand="yes"/>)";
  document += "</content></resources>";
  const std::string definitions = WriteGameFile("resources.xml", document);
  // Frames run nested inside LoadResourceFile and come back to this callback, so the exact count
  // of 1 keeps the load from starting again within itself. Updates 2, 3 and 4 run before img0,
  // img1 and img2, so the close comes early among the 40 entries.
  TGameLog::Current().on_update = [&](IEngine& engine, int) {
    const std::size_t update = TGameLog::Current().updates.size();
    if (update == 1) engine.LoadResourceFile(definitions, "splash", true);
    if (update == 4) headless_.window->Inject({WM_CLOSE, 0, 0});  // the player closes the window
  };
  Begin();
  // The limit makes a close that got lost fail the checks below and not hang the test.
  for (int step = 0; step < 1000 && !engine_->IsQuitting(); ++step) engine_->FrameStep();
  EXPECT_TRUE(engine_->IsQuitting());
  EXPECT_FALSE(headless_.window->Exists());
  EXPECT_EQ(headless_.window->EndlessWaits(), 0) << "a desktop window would have hung here";
  EXPECT_NE(engine_->GetResource("img0"), nullptr);
  EXPECT_EQ(engine_->GetResource("img10"), nullptr) << "the load stopped with the close";
  // No update follows the one that injected the close, neither inside the load nor in the outer
  // loop.
  EXPECT_EQ(TGameLog::Current().updates.size(), 4u);
}

TEST_F(Services, PumpedLoadingRunsAFrameBeforeEachEntry) {
  const std::string definitions = WriteGameFile(
      "three.xml",
      R"(<r><content><resource name="a" type="ImageResource" file="a.png" loadbydemand="yes"/>)"
      R"(<resource name="b" type="ImageResource" file="b.png" loadbydemand="yes"/>)"
      R"(<resource name="c" type="ImageResource" file="c.png" loadbydemand="yes"/></content></r>)");
  TGameLog::Current().on_update = [&](IEngine& engine, int) {
    // Only the first update starts the load; the nested ones just count.
    if (TGameLog::Current().updates.size() == 1) engine.LoadResourceFile(definitions, "g", true);
  };
  Begin();
  Steps(1);
  // The update that starts the load plus one before each of the three entries makes 4, all inside
  // a single step.
  EXPECT_EQ(TGameLog::Current().updates.size(), 4u);
  EXPECT_NE(engine_->GetResource("c"), nullptr);
  // Unloads by the group name given to LoadResourceFile, not by the name of a resource.
  engine_->UnloadResources("g");
  EXPECT_EQ(engine_->GetResource("a"), nullptr);
}

}  // namespace
}  // namespace qm::testing
