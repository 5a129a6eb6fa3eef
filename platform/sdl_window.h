/*
 * Declares the SDL version of the engine's window, which keeps the window handle and full-screen
 * state in a TSdlVideo shared with the display, and the caption and input state to itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl_input.h"
#include "platform/sdl_video.h"
#include "platform/window.h"

namespace qm::platform {

// Screen coordinates are desktop pixels while windowed, and pixels of the emulated mode while full
// screen has one.
class TSdlWindow : public TWindowBase {
 public:
  explicit TSdlWindow(std::shared_ptr<TSdlVideo> video) : video_(std::move(video)) {}
  ~TSdlWindow() override;

  bool Create(const std::string& title) override;
  bool Exists() const override { return video_->window != nullptr; }
  std::string GetCaption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  TRect GetWorkArea() override;
  void SetWindowed(int client_width, int client_height, TPoint position) override;
  void SetFullScreen() override;
  TPoint GetPosition() override;
  void Show() override;
  bool IsVisible() const override;
  bool IsMinimized() const override;
  TPoint ClientToScreen(TPoint point) override;
  TPoint ScreenToClient(TPoint point) override;
  void ShowCursor(bool visible) override;
  TPoint GetCursorPos() override;
  void SetCursorPos(TPoint point) override;

 protected:
  void PumpEvents() override;
  bool WaitForEvents() override;
  // Also clears the full-screen flag and the mode size, after which Exists returns false.
  void DestroyWindow() override { video_->DestroyWindow(); }
  void Minimize() override;
  void Restore() override;
  std::intptr_t HitTest(TPoint screen_point) override;

 private:
  void Handle(const SDL_Event& event);

  std::shared_ptr<TSdlVideo> video_;
  std::string caption_;
  TSdlInputTranslator translator_;
  // Messages of the event being handled; a member so that its storage is reused.
  std::vector<TMessage> translated_;
};

}  // namespace qm::platform
