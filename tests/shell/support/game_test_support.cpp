/*
 * Implements the fixture that the shell tests share: it registers the test classes, gives a test
 * its own data folder, options and storage cache, starts a game and drives it by frames and mouse
 * messages. Screens of the Test types keep a record of what happens to them, which Record() hands
 * out, while the shell log gathers events until TakeEvents() empties it. SetUp must come before
 * Start, and the frame and stack helpers need a started game.
 */
#include "tests/shell/support/game_test_support.h"

#include <algorithm>

#include "config_keys.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/options/global_options.h"
#include "engine/storage/storage_cache.h"
#include "platform/messages.h"
#include "shell/shell_classes.h"
#include "shell/splash/splash_screens.h"
#include "shell/splash/step_loaders.h"
#include "tests/support/golden_picture.h"
#include "tests/widgets/test_widgets.h"
#include "widgets/core/widget_values.h"
#include "widgets/event_handler.h"

namespace qm::testing {

// [SECTION] Registration and the fixture

void RegisterShellTestClasses() {
  // Registration lasts for the whole process, while SetUp calls this for each test, so later calls
  // must do nothing.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterShellTestWidgets();
  RegisterTestWidgets();
  RegisterShellClasses();
  // The wrapper derives the recording from the real screen class, so the XML of a test picks a
  // recorded screen just by its type name.
  RegisterObjectClass<TRecordingScreen<TGameScreen>>("TestScreen");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplash>>("TestSplash");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashLogos>>("TestSplashLogos");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashProgress>>("TestSplashProgress");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashSelfRefresh>>("TestSelfRefresh");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashResourceLoad>>("TestResourceLoad");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashResourceDefsLoad>>("TestResourceDefsLoad");
}

std::string GameXml(const std::string& attributes, const std::string& children) {
  // Both texts go in unchanged, so the caller must supply well-formed attributes and elements.
  return R"(<game name="test" type="Game" )" + attributes + ">" + children + "</game>";
}

void GameFixture::SetUp() {
  EngineFixture::SetUp();
  RegisterShellTestClasses();
  TShellLog::Reset();
  // Redirects the data folder before the options are made anew, so that the user's own files stay
  // out of the test.
  xdg_ = std::make_unique<EnvironmentGuard>("XDG_DATA_HOME", data_base_.path());
  GlobalOptions() = TGlobalOptions(kOptionsFileName, config::kOptionsKey);
  // Tests reuse file names, and a document cached by an earlier test must not stand in for a new
  // one.
  ClearStorageCache();
}

void GameFixture::TearDown() {
  EngineFixture::TearDown();
  // The engine is released before the log is reset, so events logged while it goes are dropped
  // too. The data folder variable is restored last.
  engine_.reset();
  GlobalOptions() = TGlobalOptions(kOptionsFileName, config::kOptionsKey);
  TShellLog::Reset();
  xdg_.reset();
}

bool GameFixture::Start(const std::string& game_xml) {
  // A game that fails to initialise is never begun.
  if (!Init(game_xml)) return false;
  Begin();
  return true;
}

GameScreenSlavePtr GameFixture::Screen(const std::string& name) const {
  return Game()->GetGameScreens()->GetScreen(Variant(name));
}

TScreenRecord& GameFixture::Record(const std::string& name) const {
  const auto screen = std::dynamic_pointer_cast<ITestScreen>(Screen(name));
  // Reached for an unknown name and also for a screen whose type is not one of the recording ones.
  if (!screen) throw std::runtime_error("no test screen " + name);
  return screen->Record();
}

std::string GameFixture::Stack() const {
  std::string names;
  // Names run from the bottom of the stack to the top, as in "main,dialog".
  for (const GameScreenSlavePtr& screen : Game()->GetScreenStack()) {
    if (!names.empty()) names += ",";
    names += screen->GetName();
  }
  return names;
}

std::string GameFixture::WriteResources(const std::string& file, const std::vector<std::string>& names,
                                       bool on_demand) {
  std::string xml = "<resources><content>";
  for (const std::string& name : names) {
    xml += R"(<resource type="TestResource" name=")" + name + (on_demand ? R"(" loadbydemand="yes"/>)" : R"("/>)");
  }
  xml += "</content></resources>";
  return WriteGameFile(file, xml);
}

void GameFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    Steps(1);
    // A step may end the game, in which case there is no stack left to note.
    if (Game()) snapshots.push_back(Stack());
  }
}

void GameFixture::Click(int x, int y) {
  // The cursor is moved as well, so that code asking for its position agrees with the point in the
  // messages.
  engine_->SetCursorPos({x, y});
  Message(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::PackPoint(x, y));
  Message(platform::WM_LBUTTONUP, 0, platform::PackPoint(x, y));
}

// The exchange leaves an empty list behind, so a call returns just the events since the previous
// one.
std::vector<std::string> GameFixture::TakeEvents() { return std::exchange(TShellLog::Current().events, {}); }

// [SECTION] Golden pictures

void ExpectGoldenPicture(ISurface& surface, const std::string& name) {
  ExpectGoldenPng(PictureOf(surface), name, std::string(QM_SHELL_GOLDEN_DIR) + "/" + name + ".png",
                  std::string(QM_SHELL_PICTURE_OUT_DIR) + "/" + name, "QM_REGENERATE_SHELL_GOLDENS");
}

}  // namespace qm::testing
