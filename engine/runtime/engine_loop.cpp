#include "engine/runtime/engine.h"

namespace qm {

using namespace platform;

void TEngine::FrameStep() {
  // Once the quit message has come, nothing more may wait: the window is gone.
  if (quit_) return;
  IWindow& window = *platform_.window;
  IClock& clock = *platform_.clock;
  if (window.PeekMessage(false)) {
    const TMessage message = *window.PeekMessage(true);
    if (message.message == WM_QUIT) {
      quit_ = true;
      return;
    }
    window.DispatchMessage(message);
    return;
  }
  if (!active_) {
    window.WaitMessage();
    return;
  }
  if (focused_) {
    const std::uint32_t remaining = frame_period_ - (clock.Milliseconds() - last_frame_);
    if (remaining <= frame_period_) clock.Sleep(remaining);
  } else {
    clock.Sleep(frame_period_);
    if (full_screen_) return;
  }
  const std::uint32_t now = clock.Milliseconds();
  const auto elapsed = static_cast<int>(now - last_frame_);
  last_frame_ = now;
  if (sound_) sound_->UpdateSoundChannels();
  if (!game_ || !CheckSurfaces()) return;
  UpdateGame(elapsed);
  // A close agreed while the update pumped messages ends the frame here.
  if (quit_ || !game_) return;
  const bool drawn = redraw_;
  if (drawn) game_->Draw(screen_);
  // The back buffer keeps its picture between frames (the layer presents from it without
  // swapping), and drawing stays inside the dirty region: a back buffer that was up to date
  // needs only the dirty rectangles again.
  if (!back_buffer_current_) CopyScreenToBackBuffer();
  else if (drawn) CopyScreenToBackBuffer(&frame_region_.Rects());
  PresentFrame();
  ValidateScreen();
}

std::intptr_t TEngine::DefaultPath(const TMessage& message) {
  if (message_hook_) message_hook_(message);
  return platform_.window->DefaultWindowProc(message);
}

std::intptr_t TEngine::WindowProc(const TMessage& message) {
  IWindow& window = *platform_.window;
  switch (message.message) {
    case WM_DESTROY:
      window.PostQuitMessage(0);
      return 0;
    case WM_SETFOCUS:
      FocusChanged(true);
      return DefaultPath(message);
    case WM_KILLFOCUS:
      FocusChanged(false);
      return DefaultPath(message);
    case WM_CLOSE:
      if (active_ && game_) {
        if (!game_->CloseQuery()) return 0;
        Close();
      }
      return DefaultPath(message);
    case WM_NCHITTEST: {
      if (full_screen_) return DefaultPath(message);
      const std::intptr_t hit = window.DefaultWindowProc(message);
      SetCursorOutside(hit != HTCLIENT);
      return hit;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      if (active_ && game_) return game_->KeyMessage(message.message, message.wparam, message.lparam) ? 0 : 1;
      return DefaultPath(message);
    case WM_SYSCOMMAND:
      switch (message.wparam & ~std::uintptr_t{0xF}) {
        case SC_KEYMENU:
          // Alt with a key reaches the game as that character with the Alt bit.
          if (game_ && game_->KeyMessage(WM_CHAR, static_cast<std::uintptr_t>(message.lparam), KF_ALT_DOWN))
            return 0;
          return window.DefaultWindowProc(message);
        case SC_MINIMIZE:
          SetActive(false);
          return window.DefaultWindowProc(message);
        default:
          SetActive(focused_ || !full_screen_);
          return window.DefaultWindowProc(message);
      }
    default:
      break;
  }
  if (message.message >= WM_MOUSEMOVE && message.message <= WM_MBUTTONDBLCLK) {
    if (!active_ || !game_) return DefaultPath(message);
    const auto lparam = static_cast<std::uintptr_t>(message.lparam);
    qm::TPoint point{static_cast<std::int32_t>(LowWord(lparam)), static_cast<std::int32_t>(HighWord(lparam))};
    if (geometry_.wide_screen_active) {
      // The picture is stretched over the desktop: the game gets its own coordinates.
      const platform::TPoint game = DesktopToGame({point.X, point.Y}, geometry_, width_, height_);
      point = {game.x, game.y};
    }
    return game_->MouseMessage(message.message, point, message.wparam) ? 0 : 1;
  }
  return DefaultPath(message);
}

void TEngine::FocusChanged(bool focused) {
  focused_ = focused;
  if (focused) SetActive(true);
  if (sound_) sound_->FocusChanged(focused);
  if (game_) game_->FocusChanged(focused);
}

void TEngine::SetActive(bool active) {
  active_ = active;
  last_frame_ = platform_.clock->Milliseconds();
}

void TEngine::SetSystemCursorVisible(bool visible) {
  if (visible == cursor_wanted_) return;
  cursor_wanted_ = visible;
  if (!cursor_outside_ && platform_.window) platform_.window->ShowCursor(visible);
}

void TEngine::SetCursorOutside(bool outside) {
  if (outside == cursor_outside_) return;
  cursor_outside_ = outside;
  if (!cursor_wanted_) platform_.window->ShowCursor(outside);
}

void TEngine::Close() {
  platform_.window->PostMessage({WM_CLOSE, 0, 0});
  active_ = false;
}

void TEngine::UpdateGame(int elapsed_ms) {
  if (!game_) return;
  game_->Update(elapsed_ms);
  game_->UpdateFrame();
}

}  // namespace qm
