#include "tests/shell/support/game_test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "config_keys.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/options/global_options.h"
#include "engine/resource/png_decoder.h"
#include "engine/storage/storage_cache.h"
#include "platform/messages.h"
#include "shell/shell_classes.h"
#include "shell/splash/splash_screens.h"
#include "shell/splash/step_loaders.h"
#include "tests/widgets/test_widgets.h"
#include "tools/image_writer/image_writer.h"
#include "widgets/core/widget_values.h"
#include "widgets/event_handler.h"

namespace qm::testing {

// [SECTION] Registration and the fixture

void RegisterShellTestClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterShellTestWidgets();
  RegisterTestWidgets();
  RegisterShellClasses();
  RegisterObjectClass<TRecordingScreen<TGameScreen>>("TestScreen");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplash>>("TestSplash");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashLogos>>("TestSplashLogos");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashProgress>>("TestSplashProgress");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashSelfRefresh>>("TestSelfRefresh");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashResourceLoad>>("TestResourceLoad");
  RegisterObjectClass<TRecordingScreen<TGameScreenSplashResourceDefsLoad>>("TestResourceDefsLoad");
}

std::string GameXml(const std::string& attributes, const std::string& children) {
  return R"(<game name="test" type="Game" )" + attributes + ">" + children + "</game>";
}

void GameFixture::SetUp() {
  EngineFixture::SetUp();
  RegisterShellTestClasses();
  TShellLog::Reset();
  xdg_ = std::make_unique<EnvironmentGuard>("XDG_DATA_HOME", data_base_.path());
  GlobalOptions() = TGlobalOptions(kOptionsFileName, config::kOptionsKey);
  ClearStorageCache();
}

void GameFixture::TearDown() {
  EngineFixture::TearDown();
  engine_.reset();
  GlobalOptions() = TGlobalOptions(kOptionsFileName, config::kOptionsKey);
  TShellLog::Reset();
  xdg_.reset();
}

bool GameFixture::Start(const std::string& game_xml) {
  if (!Init(game_xml)) return false;
  Begin();
  return true;
}

GameScreenSlavePtr GameFixture::Screen(const std::string& name) const {
  return Game()->GetGameScreens()->GetScreen(Variant(name));
}

TScreenRecord& GameFixture::Record(const std::string& name) const {
  const auto screen = std::dynamic_pointer_cast<ITestScreen>(Screen(name));
  if (!screen) throw std::runtime_error("no test screen " + name);
  return screen->Record();
}

std::string GameFixture::Stack() const {
  std::string names;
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
    if (Game()) snapshots.push_back(Stack());
  }
}

void GameFixture::Click(int x, int y) {
  engine_->SetCursorPos({x, y});
  Message(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::PackPoint(x, y));
  Message(platform::WM_LBUTTONUP, 0, platform::PackPoint(x, y));
}

std::vector<std::string> GameFixture::TakeEvents() { return std::exchange(TShellLog::Current().events, {}); }

// [SECTION] Golden pictures

namespace {

struct TPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

bool SavePicture(const std::string& path, const TPicture& source) {
  tools::PngPicture picture;
  picture.width = source.width;
  picture.height = source.height;
  picture.color_type = tools::PngColorType::Rgba;
  for (const std::uint32_t p : source.pixels) {
    picture.samples.push_back(static_cast<std::uint8_t>(p >> 16));
    picture.samples.push_back(static_cast<std::uint8_t>(p >> 8));
    picture.samples.push_back(static_cast<std::uint8_t>(p));
    picture.samples.push_back(static_cast<std::uint8_t>(p >> 24));
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return tools::WritePng(path, picture);
}

std::optional<TPicture> LoadPicture(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  TPicture picture;
  const bool ok = DecodePngImage(data, [&picture](int width, int height, bool) {
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return picture.pixels.data();
  });
  return ok ? std::optional<TPicture>(std::move(picture)) : std::nullopt;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

}  // namespace

void ExpectGoldenPicture(ISurface& surface, const std::string& name) {
  TPicture actual{surface.GetWidth(), surface.GetHeight(), {}};
  for (int y = 0; y < surface.GetHeight(); ++y) {
    const std::uint32_t* line = surface.GetScanLine(y);
    actual.pixels.insert(actual.pixels.end(), line, line + surface.GetWidth());
  }
  const std::string golden = std::string(QM_SHELL_GOLDEN_DIR) + "/" + name + ".png";
  const char* regenerate = std::getenv("QM_REGENERATE_SHELL_GOLDENS");
  if (regenerate != nullptr && std::string_view(regenerate) == "1") {
    ASSERT_TRUE(SavePicture(golden, actual)) << golden;
    return;
  }
  const std::string out = std::string(QM_SHELL_PICTURE_OUT_DIR) + "/" + name;
  const std::optional<TPicture> expected = LoadPicture(golden);
  if (!expected || expected->width != actual.width || expected->height != actual.height) {
    SavePicture(out + ".actual.png", actual);
    ADD_FAILURE() << "no golden picture of this size at " << golden << "; the actual one is " << out
                  << ".actual.png";
    return;
  }
  const auto mismatch = std::mismatch(actual.pixels.begin(), actual.pixels.end(), expected->pixels.begin());
  if (mismatch.first == actual.pixels.end()) return;
  TPicture difference{actual.width, actual.height, actual.pixels};
  for (std::size_t i = 0; i < difference.pixels.size(); ++i) {
    difference.pixels[i] = actual.pixels[i] == expected->pixels[i] ? 0xFF000000 | ((actual.pixels[i] >> 2) & 0x3F3F3F)
                                                                   : 0xFFFF00FF;
  }
  SavePicture(out + ".actual.png", actual);
  SavePicture(out + ".difference.png", difference);
  const auto index = static_cast<int>(mismatch.first - actual.pixels.begin());
  ADD_FAILURE() << name << ": first difference at (" << index % actual.width << ", " << index / actual.width
                << "): " << Hex(*mismatch.first) << " instead of " << Hex(*mismatch.second) << "; see "
                << out << ".actual.png";
}

}  // namespace qm::testing
