#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/param_collection.h"
#include "engine/resource/resource_collection.h"
#include "engine/resource/resource_owner.h"
#include "engine/runtime/display_geometry.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/runtime/pixel_format.h"
#include "engine/sound/engine_sound.h"
#include "engine/surface/region.h"
#include "platform/platform.h"

namespace qm {

// The engine: one window, one frame loop, the display, the option table and the resource
// table, driving the game object named by the game file.
class TEngine : public TAbstractObject, public IEngineRunner, public IEngine, public IResourceOwner {
 public:
  ~TEngine() override;
  void Initialize() override;
  // The services the engine runs on; set before Init.
  void SetPlatform(platform::TPlatform platform) { platform_ = std::move(platform); }

  // IEngineRunner
  bool Init(const std::string& game_file) override;
  void Run() override;
  void Done() override;
  bool LoadGame(const std::string& game_file);

  // The frame loop and the window procedure.
  void FrameStep();
  std::intptr_t WindowProc(const platform::TMessage& message);
  void FocusChanged(bool focused);
  void SetActive(bool active);
  void SetSystemCursorVisible(bool visible);
  void SetCursorOutside(bool outside);
  bool IsActive() const { return active_; }
  bool IsQuitting() const { return quit_; }

  // The display.
  bool ApplyDisplayOptions();
  bool CheckSurfaces();
  // The whole screen surface, or only Areas of it, into the back buffer in its format.
  void CopyScreenToBackBuffer(const std::vector<TRect>* areas = nullptr);
  void PresentFrame();
  bool IsDisplayReady() const { return display_ready_; }
  bool IsWideScreenActive() const { return geometry_.wide_screen_active; }
  const TDisplayPixelFormat& GetPixelFormat() const { return pixel_format_; }
  // Color (0x00RRGGBB) in the display's format; 0 while the display is not ready.
  std::uint32_t ColorToPixel(std::uint32_t color) const;

  void SetDefaultOptions();
  bool UpdateCaption();
  const SurfacePtr& GetScreen() const { return screen_; }

  // IEngine
  std::string GetAppFolder() override;
  std::string GetDataFolder() override;
  bool SaveDataFile(const std::string& text, const std::string& file_name) override;
  bool SaveAppFile(const std::string& text, const std::string& file_name) override;
  void SetOption(const std::string& name, const Variant& value) override;
  Variant GetOption(const std::string& name) override;
  bool ApplyOptions() override;
  std::string ReadTextFile(const std::string& file_name, const std::string& key) override;
  bool PathExists(const std::string& path) override;
  std::optional<std::string> MoveDataFileAside(const std::string& file_name) override;
  void LoadResources(const HierStoragePtr& storage, const std::string& group, bool pump_messages) override;
  void LoadResourceFile(const std::string& file_name, const std::string& group, bool pump_messages) override;
  void UnloadResources(const std::string& group) override;
  std::shared_ptr<IResource> GetResource(std::string_view name) override;
  void RemoveResource(const std::string& name) override;
  TPoint GetCursorPos() override;
  void SetCursorPos(const TPoint& point) override;
  void HideSystemCursor() override { SetSystemCursorVisible(false); }
  void ShowSystemCursor() override { SetSystemCursorVisible(true); }
  platform::SoundHandle PlayMusic(const std::shared_ptr<IMusic>& music) override;
  void StopMusic(const std::shared_ptr<IMusic>& music) override;
  platform::SoundHandle PlaySound(const std::shared_ptr<ISound>& sound) override;
  void StopSound(const std::shared_ptr<ISound>& sound) override;
  void StopAllSounds() override;
  void SetMusicVolume(const Variant& volume) override;
  void Close() override;
  void RunFile(const std::string& file_name) override;
  void OpenURL(const std::string& url) override;
  SurfacePtr CreateSurface() override;
  GamePtr GetGame() override { return game_; }
  void InvalidateRect(const TRect& rect) override;
  void ValidateScreen() override;
  platform::IWindow* GetWindowHandle() override { return platform_.window.get(); }
  void SetMessageHook(MessageHook hook) override { message_hook_ = std::move(hook); }
  void ClearMessageHook() override { message_hook_ = nullptr; }
  void UpdateGame(int elapsed_ms) override;

  // IResourceOwner
  std::unique_ptr<TStream> OpenFile(const std::string& file_name) override;
  SoundHandle LoadMusic(const std::string& file_name) override;
  void FreeMusic(SoundHandle music) override;
  SoundHandle LoadSample(const std::string& file_name, int max_playbacks, bool loop) override;
  SoundHandle LoadLoopedSample(const std::string& file_name, SoundHandle& sample) override;
  void FreeSample(SoundHandle sample) override;

 private:
  bool CreateMainWindow();
  void InitSound();
  void DestroyMainWindow();
  bool OpenDisplay();
  void CloseDisplay();
  bool EnterFullScreen();
  bool EnterWindowed();
  bool CreateSurfaces();
  bool ReleaseSurfaces();
  void RestoreSurfaces(bool recreate);
  bool ReadPixelFormat();
  std::intptr_t DefaultPath(const platform::TMessage& message);
  std::string OptionText(const char* name);

  platform::TPlatform platform_;
  GamePtr game_;
  std::shared_ptr<TParamCollection> options_;
  std::shared_ptr<IResourceCollection> resources_;
  SurfacePtr screen_;
  // Sound and music, from Init on; silent without a sound library.
  std::unique_ptr<TEngineSound> sound_;
  // What was invalidated since the last frame, as the screen surface's dirty region has it.
  TRegion frame_region_;
  MessageHook message_hook_;

  // The loop.
  bool active_ = false;
  bool focused_ = false;
  bool quit_ = false;
  bool redraw_ = false;
  bool timer_period_ = false;
  std::uint32_t frame_period_ = 10;
  std::uint32_t last_frame_ = 0;

  // The display.
  int width_ = 0;
  int height_ = 0;
  int bpp_ = 0;
  int desktop_bpp_ = 0;
  bool full_screen_ = false;
  bool wide_screen_ = false;
  bool display_ready_ = false;
  bool back_buffer_current_ = false;  // the back buffer holds the screen surface's picture
  bool window_position_known_ = false;
  platform::TPoint window_position_;
  TFullScreenGeometry geometry_;
  TDisplayPixelFormat pixel_format_;

  // The cursor.
  bool cursor_wanted_ = true;
  bool cursor_outside_ = false;
};

}  // namespace qm
