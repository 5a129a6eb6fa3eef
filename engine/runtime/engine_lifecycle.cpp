#include <filesystem>
#include <system_error>

#include "config_keys.h"
#include "engine/core/random.h"
#include "engine/objects/persistent_io.h"
#include "engine/options/app_folders.h"
#include "engine/resource/resource_collection.h"
#include "engine/runtime/engine.h"
#include "engine/sound/resource_table_sounds.h"
#include "engine/storage/storage_cache.h"
#include "engine/storage/xml_storage.h"
#include "engine/surface/surface.h"
#include "engine/text/language.h"

namespace qm {

TEngine::~TEngine() {
  // The window must not call into an engine that is gone.
  if (platform_.window) platform_.window->SetWindowProc(nullptr);
}

void TEngine::Initialize() {
  resources_ = CreateObject<TResourceCollection>();
  options_ = CreateObject<TParamCollection>();
  screen_ = CreateObject<TSurface>();
  display_ready_ = false;
  window_position_known_ = false;
  redraw_ = false;
}

bool TEngine::Init(const std::string& game_file) {
  std::error_code ignored;
  std::filesystem::current_path(GetAppFolder(), ignored);
  RandomizeFromTimeOfDay();
  SetDefaultOptions();
  bool ok = CreateMainWindow();
  ok = ok && OpenDisplay();
  UpdateCaption();
  InitSound();
  // Every text the game object reads may hold "%key%" macros of the language file.
  SelectLanguage("");
  ok = ok && LoadGame(game_file);
  platform_.clock->BeginTimerPeriod(1);
  timer_period_ = true;
  quit_ = false;
  if (!ok) Done();
  return ok;
}

void TEngine::Run() {
  try {
    SetActive(true);
    ApplyOptions();
    while (!quit_) FrameStep();
  } catch (...) {
    // The loop ends silently; Done still runs.
  }
}

void TEngine::Done() {
  ShowSystemCursor();
  if (timer_period_) {
    platform_.clock->EndTimerPeriod(1);
    timer_period_ = false;
  }
  // The reference goes with the shutdown, so that a second Done cannot end the game again.
  if (GamePtr game = std::move(game_)) game->Shutdown();
  UnloadResources("");
  if (sound_) sound_->DoneSound();
  CloseDisplay();
  DestroyMainWindow();
}

bool TEngine::LoadGame(const std::string& game_file) {
  struct TCacheRelease {
    ~TCacheRelease() { ClearStorageCache(); }
  } cache_release;
  try {
    HierStoragePtr root = LoadStorageFromText(ReadTextFile(game_file, config::kEngineDataKey));
    if (!root) return false;
    const NamedObjectPtr object = CreateNamedObject(root->ReadValue("type", ""), root->ReadValue("name", ""));
    GamePtr game = std::dynamic_pointer_cast<IGame>(object);
    if (!game) return false;
    game_ = game;
    if (auto persistent = std::dynamic_pointer_cast<IPersistent>(object)) persistent->Load(root);
    game->Start(this);
    return true;
  } catch (...) {
    return false;
  }
}

void TEngine::InitSound() {
  if (!sound_) sound_ = std::make_unique<TEngineSound>(platform_.sound, std::make_unique<TResourceTableSounds>(resources_));
  sound_->InitSound(GetOption("MusicVolume"), GetOption("SoundVolume"));
}

bool TEngine::CreateMainWindow() {
  platform::IWindow& window = *platform_.window;
  // No caption until UpdateCaption: the window stays hidden until the first ApplyOptions.
  if (!window.Create("")) return false;
  window.SetWindowProc([this](const platform::TMessage& message) { return WindowProc(message); });
  return true;
}

void TEngine::DestroyMainWindow() {
  platform_.window->Destroy();
  platform_.window->SetWindowProc(nullptr);
}

}  // namespace qm
