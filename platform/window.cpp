/*
 * Keeps a window's message queue and gives messages their default reaction. A dispatched message
 * goes to the bound procedure, or to the default handling when none is bound. That handling turns
 * system keys into WM_SYSCOMMAND and SC_CLOSE into WM_CLOSE, sending both through dispatch again
 * so that the procedure can step in before the window is destroyed.
 */
#include "platform/window.h"

namespace qm::platform {

std::intptr_t TWindowBase::DispatchMessage(const TMessage& message) {
  return proc_ ? proc_(message) : DefaultWindowProc(message);
}

std::intptr_t TWindowBase::DefaultWindowProc(const TMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
      Destroy();
      return 0;
    case WM_SYSKEYDOWN:
      if (message.wparam == VK_F4 && (message.lparam & KF_ALT_DOWN) != 0)
        DispatchMessage({WM_SYSCOMMAND, SC_CLOSE, 0});
      return 0;
    case WM_SYSCHAR:
      return DispatchMessage({WM_SYSCOMMAND, SC_KEYMENU, static_cast<std::intptr_t>(message.wparam)});
    case WM_SYSCOMMAND:
      switch (message.wparam & ~std::uintptr_t{0xF}) {
        case SC_CLOSE: DispatchMessage({WM_CLOSE, 0, 0}); break;
        case SC_MINIMIZE: Minimize(); break;
        case SC_RESTORE: Restore(); break;
        default: break;
      }
      return 0;
    case WM_NCHITTEST:
      // Both halves are read as signed, so a point left of or above the screen origin stays
      // negative: 0xFFFF becomes -1, not 65535.
      return HitTest({static_cast<std::int16_t>(LowWord(static_cast<std::uintptr_t>(message.lparam))),
                      static_cast<std::int16_t>(HighWord(static_cast<std::uintptr_t>(message.lparam)))});
    default:
      return 0;
  }
}

void TWindowBase::PostQuitMessage(int exit_code) {
  queue_.push_back({WM_QUIT, static_cast<std::uintptr_t>(exit_code), 0});
}

std::optional<TMessage> TWindowBase::PeekMessage(bool remove) {
  PumpEvents();
  if (queue_.empty()) return std::nullopt;
  TMessage message = queue_.front();
  if (remove) queue_.pop_front();
  return message;
}

void TWindowBase::WaitMessage() {
  if (queue_.empty()) PumpEvents();
  while (queue_.empty() && Exists()) {
    if (!WaitForEvents()) break;
  }
}

void TWindowBase::Destroy() {
  if (!Exists()) return;
  // The procedure hears of the end while the window still exists.
  DispatchMessage({WM_DESTROY, 0, 0});
  DestroyWindow();
}

}  // namespace qm::platform
