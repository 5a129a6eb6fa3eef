#pragma once

// An engine for tests of game code: its file services are the real ones over the data folder
// (point XDG_DATA_HOME at a scratch folder) and a program folder the test chooses; moving
// aside and saving can be made to fail; every other service does nothing.

#include <optional>
#include <string>
#include <vector>

#include "engine/options/app_folders.h"
#include "engine/options/data_files.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/storage/cipher.h"
#include "platform/file_store.h"

namespace qm::testing {

class TFakeEngine : public TAbstractObject, public IEngine {
 public:
  // With a trailing "/".
  std::string app_folder;
  // An injected failure, for a move that no file-system state makes fail for every user.
  bool fail_moves = false;
  // The file names of every save asked for, written or not.
  std::vector<std::string> saves;

  std::string GetAppFolder() override { return app_folder; }
  std::string GetDataFolder() override { return qm::GetDataFolder(); }
  bool SaveDataFile(const std::string& text, const std::string& file_name) override {
    saves.push_back(file_name);
    return qm::SaveDataFile(text, file_name);
  }
  bool SaveAppFile(const std::string&, const std::string&) override { return false; }
  void SetOption(const std::string&, const Variant&) override {}
  Variant GetOption(const std::string&) override { return Variant(); }
  bool ApplyOptions() override { return true; }
  std::string ReadTextFile(const std::string& file_name, const std::string& key) override {
    const auto bytes = platform::ReadWholeFile(file_name);
    if (!bytes) return {};
    const std::string text = AsCrLfLines(*bytes);
    return key.empty() ? text : DecryptHexText(text, key);
  }
  bool PathExists(const std::string& path) override { return platform::PathExists(path); }
  std::optional<std::string> MoveDataFileAside(const std::string& file_name) override {
    if (fail_moves) return std::nullopt;
    return qm::MoveDataFileAside(file_name);
  }
  void LoadResources(const HierStoragePtr&, const std::string&, bool) override {}
  void LoadResourceFile(const std::string&, const std::string&, bool) override {}
  void UnloadResources(const std::string&) override {}
  std::shared_ptr<IResource> GetResource(std::string_view) override { return nullptr; }
  void RemoveResource(const std::string&) override {}
  TPoint GetCursorPos() override { return {}; }
  void SetCursorPos(const TPoint&) override {}
  void HideSystemCursor() override {}
  void ShowSystemCursor() override {}
  platform::SoundHandle PlayMusic(const std::shared_ptr<IMusic>&) override { return 0; }
  void StopMusic(const std::shared_ptr<IMusic>&) override {}
  platform::SoundHandle PlaySound(const std::shared_ptr<ISound>&) override { return 0; }
  void StopSound(const std::shared_ptr<ISound>&) override {}
  void StopAllSounds() override {}
  void SetMusicVolume(const Variant&) override {}
  void Close() override {}
  void RunFile(const std::string&) override {}
  void OpenURL(const std::string&) override {}
  SurfacePtr CreateSurface() override { return nullptr; }
  GamePtr GetGame() override { return nullptr; }
  void InvalidateRect(const TRect&) override {}
  void ValidateScreen() override {}
  platform::IWindow* GetWindowHandle() override { return nullptr; }
  void SetMessageHook(MessageHook) override {}
  void ClearMessageHook() override {}
  void UpdateGame(int) override {}
};

}  // namespace qm::testing
