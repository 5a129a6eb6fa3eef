#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/abstract_object.h"
#include "engine/core/variant.h"
#include "engine/runtime/game.h"
#include "engine/sound/sound_interfaces.h"
#include "platform/audio/sound_backend.h"
#include "engine/storage/hier_storage.h"
#include "engine/surface/rect.h"
#include "engine/surface/surface.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace qm {

class IResource;

// Receives every message that the engine passes on to the window's default handling.
using MessageHook = std::function<void(const platform::TMessage&)>;

// The engine's services to the game.
class IEngine : public virtual IInterface {
 public:
  virtual std::string GetAppFolder() = 0;
  virtual std::string GetDataFolder() = 0;
  virtual bool SaveDataFile(const std::string& text, const std::string& file_name) = 0;
  virtual bool SaveAppFile(const std::string& text, const std::string& file_name) = 0;
  virtual void SetOption(const std::string& name, const Variant& value) = 0;
  // Null when the table has no such option.
  virtual Variant GetOption(const std::string& name) = 0;
  virtual bool ApplyOptions() = 0;
  // Lines joined with CR LF after each; deciphered when Key is not empty; empty when missing.
  virtual std::string ReadTextFile(const std::string& file_name, const std::string& key) = 0;
  // Whether anything (a file, a folder) is at the path: tells a missing file from one that
  // exists but cannot be read.
  virtual bool PathExists(const std::string& path) = 0;
  // Moves a damaged file of the data folder aside under a free name (MoveDataFileAside); the
  // name it got, or nothing when it stays where it is.
  virtual std::optional<std::string> MoveDataFileAside(const std::string& file_name) = 0;
  virtual void LoadResources(const HierStoragePtr& storage, const std::string& group, bool pump_messages) = 0;
  virtual void LoadResourceFile(const std::string& file_name, const std::string& group, bool pump_messages) = 0;
  virtual void UnloadResources(const std::string& group) = 0;
  virtual std::shared_ptr<IResource> GetResource(std::string_view name) = 0;
  virtual void RemoveResource(const std::string& name) = 0;
  virtual TPoint GetCursorPos() = 0;
  virtual void SetCursorPos(const TPoint& point) = 0;
  virtual void HideSystemCursor() = 0;
  virtual void ShowSystemCursor() = 0;
  // The music entry pushed, or 0.
  virtual platform::SoundHandle PlayMusic(const std::shared_ptr<IMusic>& music) = 0;
  virtual void StopMusic(const std::shared_ptr<IMusic>& music) = 0;
  // The channel played, or 0.
  virtual platform::SoundHandle PlaySound(const std::shared_ptr<ISound>& sound) = 0;
  virtual void StopSound(const std::shared_ptr<ISound>& sound) = 0;
  virtual void StopAllSounds() = 0;
  virtual void SetMusicVolume(const Variant& volume) = 0;
  virtual void Close() = 0;
  virtual void RunFile(const std::string& file_name) = 0;
  virtual void OpenURL(const std::string& url) = 0;
  virtual SurfacePtr CreateSurface() = 0;
  virtual GamePtr GetGame() = 0;
  virtual void InvalidateRect(const TRect& rect) = 0;
  virtual void ValidateScreen() = 0;
  virtual platform::IWindow* GetWindowHandle() = 0;
  virtual void SetMessageHook(MessageHook hook) = 0;
  virtual void ClearMessageHook() = 0;
  virtual void UpdateGame(int elapsed_ms) = 0;
};

// How the start-up routine drives the engine.
class IEngineRunner : public virtual IInterface {
 public:
  // Sets the engine up and loads the game; on failure finishes the engine and answers false.
  virtual bool Init(const std::string& game_file) = 0;
  virtual void Run() = 0;
  // Safe to call again: each step acts only on what still exists.
  virtual void Done() = 0;
};

}  // namespace qm
