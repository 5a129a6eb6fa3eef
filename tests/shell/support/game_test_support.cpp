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

namespace {

void FillBox(const SurfacePtr& surface, int left, int top, int width, int height, std::uint32_t color) {
  if (!surface || (color >> 24) == 0) return;
  const int right = std::min(left + width, surface->GetWidth());
  const int bottom = std::min(top + height, surface->GetHeight());
  for (int y = std::max(top, 0); y < bottom; ++y) {
    std::uint32_t* line = surface->GetScanLine(y);
    for (int x = std::max(left, 0); x < right; ++x) line[x] = color;
  }
}

void ReportEvent(TAbstractWidget& widget, int code) {
  const WidgetOwnerPtr owner = widget.GetOwner();
  const EventHandlerPtr handler = owner ? owner->GetEventHandler() : nullptr;
  if (handler) handler->OnEvent(std::dynamic_pointer_cast<IWidget>(widget.shared_from_this()), code, nullptr);
}

}  // namespace

TShellLog& TShellLog::Current() {
  static TShellLog log;
  return log;
}

void TShellLog::Reset() { Current() = TShellLog{}; }

// [SECTION] Child list

void TTestWidgetList::AddWidget(const WidgetPtr& widget) {
  if (widget) AddWidgetNamed(widget, widget->GetName());
}

void TTestWidgetList::AddWidgetNamed(const WidgetPtr& widget, std::string_view name) {
  if (!widget || !Items().Add(widget, false, -1, name)) return;
  changed_ = true;
  if (owner_) widget->SetOwner(owner_);
}

void TTestWidgetList::AdvanceAll(int elapsed_ms) {
  for (int i = 0; i < GetCount(); ++i) {
    if (const WidgetPtr child = GetWidgetByIndex(i)) child->AdvanceTimeScaled(elapsed_ms);
  }
  changed_ = false;
}

void TTestWidgetList::RemoveDead() {
  for (int i = GetCount() - 1; i >= 0; --i) {
    const WidgetPtr child = GetWidgetByIndex(i);
    if (!child || !child->IsDead()) continue;
    child->UpdateFrame(true, false);
    child->Detach();
    Items().DeleteAt(i);
    changed_ = true;
  }
}

void TTestWidgetList::SetPropertyAll(std::string_view name, const Variant& value) {
  for (int i = 0; i < GetCount(); ++i) {
    if (const WidgetPtr child = GetWidgetByIndex(i)) child->SetProperty(name, value);
  }
}

void TTestWidgetList::UpdateAll(bool force_old, bool force_new) {
  for (int i = 0; i < GetCount(); ++i) {
    const WidgetPtr child = GetWidgetByIndex(i);
    if (child && (child->IsVisible() || child->WasVisible())) child->UpdateFrame(force_old, force_new);
  }
}

void TTestWidgetList::SetOwner(const WidgetOwnerPtr& owner) {
  owner_ = owner;
  for (int i = 0; i < GetCount(); ++i) {
    if (const WidgetPtr child = GetWidgetByIndex(i)) child->SetOwner(owner);
  }
}

void TTestWidgetList::DetachAll() {
  owner_.reset();
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (const WidgetPtr child = GetWidgetByIndex(i)) child->Detach();
  }
}

// [SECTION] Test widgets

void TTestGroup::Initialize() {
  TSingleWidget::Initialize();
  children_ = CreateObject<TTestWidgetList>();
}

void TTestGroup::ClearContents() {
  TSingleWidget::ClearContents();
  children_->DetachAll();
  children_->Clear();
}

void TTestGroup::SetOwner(const WidgetOwnerPtr& owner) {
  TSingleWidget::SetOwner(owner);
  children_->SetOwner(std::dynamic_pointer_cast<IWidgetOwner>(shared_from_this()));
}

void TTestGroup::Detach() {
  children_->DetachAll();
  TSingleWidget::Detach();
}

void TTestGroup::SetVisible(bool value) {
  if (fade_ms_ <= 0) {
    TSingleWidget::SetVisible(value);
    return;
  }
  if (value) {
    TSingleWidget::SetVisible(true);
    hiding_ = false;
    effect_left_ = fade_ms_;
  } else if (IsVisible()) {
    hiding_ = true;
    effect_left_ = fade_ms_;
  }
}

void TTestGroup::AdvanceTime(int elapsed_ms) {
  TSingleWidget::AdvanceTime(elapsed_ms);
  children_->AdvanceAll(elapsed_ms);
  if (effect_left_ <= 0) return;
  effect_left_ -= elapsed_ms;
  if (effect_left_ > 0) return;
  effect_left_ = 0;
  if (hiding_) TSingleWidget::SetVisible(false);
  hiding_ = false;
}

void TTestGroup::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "applyingeffect") value = Variant(effect_left_ > 0);
  else TSingleWidget::DoGetProperty(name, value);
}

void TTestGroup::Draw(const SurfacePtr& surface, int x, int y) {
  ++draws;
  FillBox(surface, x, y, GetWidth(), GetHeight(), color_);
  for (int i = 0; i < children_->GetCount(); ++i) {
    const WidgetPtr child = children_->GetWidgetByIndex(i);
    if (!child || !child->IsVisible()) continue;
    child->Draw(surface, x + RoundToInt(child->GetAnchorLeft()), y + RoundToInt(child->GetAnchorTop()));
  }
}

WidgetPtr TTestGroup::WidgetAtPos(const TPoint& point) {
  if (!IsVisible()) return nullptr;
  const TPoint local{point.X - RoundToInt(GetAnchorLeft()), point.Y - RoundToInt(GetAnchorTop())};
  for (int i = children_->GetCount() - 1; i >= 0; --i) {
    const WidgetPtr child = children_->GetWidgetByIndex(i);
    if (WidgetPtr hit = child ? child->WidgetAtPos(local) : nullptr) return hit;
  }
  return TSingleWidget::WidgetAtPos(point);
}

void TTestGroup::UpdateFrame(bool force_old, bool force_new) {
  TSingleWidget::UpdateFrame(force_old, force_new);
  children_->UpdateAll(force_old, force_new);
}

void TTestGroup::Invalidate() {
  TSingleWidget::Invalidate();
  for (int i = 0; i < children_->GetCount(); ++i) {
    if (const WidgetPtr child = children_->GetWidgetByIndex(i)) child->Invalidate();
  }
}

IEngine* TTestGroup::GetEngine() {
  const WidgetOwnerPtr owner = GetOwner();
  return owner ? owner->GetEngine() : nullptr;
}

WindowPtr TTestGroup::GetWindow() {
  const WidgetOwnerPtr owner = GetOwner();
  return owner ? owner->GetWindow() : nullptr;
}

EventHandlerPtr TTestGroup::GetEventHandler() {
  const WidgetOwnerPtr owner = GetOwner();
  return owner ? owner->GetEventHandler() : nullptr;
}

TPoint TTestGroup::ScreenToLocal(const TPoint& point) {
  const TPoint outer = ScreenToOwner(point);
  return {outer.X - RoundToInt(GetAnchorLeft()), outer.Y - RoundToInt(GetAnchorTop())};
}

void TTestGroup::InvalidateRect(const TRect& rect) {
  const WidgetOwnerPtr owner = GetOwner();
  if (!owner) return;
  const int dx = RoundToInt(GetAnchorLeft());
  const int dy = RoundToInt(GetAnchorTop());
  owner->InvalidateRect({rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy});
}

void TTestGroup::LoadData(const HierStoragePtr& storage) {
  TSingleWidget::LoadData(storage);
  color_ = ReadStorageColor(storage, "color", 0);
  fade_ms_ = ReadStorageInt(storage, "fade_ms", 0);
  if (!storage) return;
  for (int i = 0; i < storage->GetChildCount(""); ++i) {
    const HierStoragePtr child = storage->GetChild("", i);
    if (!child || ReadStorageString(child, "type", "").empty()) continue;
    if (const auto widget = std::dynamic_pointer_cast<IWidget>(CreateObjectFromStorage(child))) {
      children_->AddWidget(widget);
    }
  }
}

void TTestControl::Draw(const SurfacePtr& surface, int x, int y) {
  FillBox(surface, x, y, GetWidth(), GetHeight(), color_);
}

bool TTestControl::KeyMessage(std::uint32_t, std::uintptr_t, std::intptr_t) {
  TShellLog::Add("key:" + GetName());
  return handles_keys_;
}

bool TTestControl::MouseMessage(std::uint32_t message, const TPoint&, std::uintptr_t) {
  TShellLog::Add("click:" + GetName());
  if (!handles_clicks_) return false;
  if (message == platform::WM_LBUTTONDOWN && click_code_ != 0) ReportEvent(*this, click_code_);
  return true;
}

void TTestControl::LoadData(const HierStoragePtr& storage) {
  TSingleWidget::LoadData(storage);
  tab_stop_ = ReadStorageBool(storage, "tabstop", false);
  handles_keys_ = ReadStorageBool(storage, "handles_keys", false);
  handles_clicks_ = ReadStorageBool(storage, "handles_clicks", false);
  click_code_ = ReadStorageInt(storage, "click_code", 0);
  color_ = ReadStorageColor(storage, "color", 0xFFFFFFFF);
}

void TTestSignal::AdvanceTime(int elapsed_ms) {
  TSingleWidget::AdvanceTime(elapsed_ms);
  if (sent_ || GetCurrentTime() < at_) return;
  sent_ = true;
  ReportEvent(*this, code_);
}

void TTestSignal::LoadData(const HierStoragePtr& storage) {
  TSingleWidget::LoadData(storage);
  at_ = ReadStorageInt(storage, "at", 0);
  code_ = ReadStorageInt(storage, "code", 0);
}

void TTestResource::Load() {
  TResource::Load();
  TShellLog::Add("load:" + GetName());
  if (TShellLog::Current().on_load) TShellLog::Current().on_load(GetName());
}

void TTestResource::Unload() {
  TResource::Unload();
  TShellLog::Add("unload:" + GetName());
}

// [SECTION] Registration and the fixture

void RegisterShellTestClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterEngineClasses();
  RegisterTestWidgets();
  RegisterShellClasses();
  RegisterObjectClass<TTestGroup>("test_group");
  RegisterObjectClass<TTestControl>("test_control");
  RegisterObjectClass<TTestSignal>("test_signal");
  RegisterObjectClass<TTestResource>("TestResource");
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
