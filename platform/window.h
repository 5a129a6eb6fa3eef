#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/geometry.h"
#include "platform/messages.h"

namespace qm::platform {

using WindowProc = std::function<std::intptr_t(const TMessage&)>;

// The program's one top-level window and its message queue. Positions are in screen
// coordinates unless named client coordinates; in full screen the client area is the screen.
class IWindow {
 public:
  virtual ~IWindow() = default;

  // Creates the window hidden, with Title as its caption; false when no window can be made.
  virtual bool Create(const std::string& title) = 0;
  // Sends WM_DESTROY to the procedure and destroys the window; nothing when there is none.
  virtual void Destroy() = 0;
  virtual bool Exists() const = 0;

  // The procedure that dispatched and sent messages reach; empty releases the binding.
  virtual void SetWindowProc(WindowProc proc) = 0;
  // What the window does with a message that its procedure passes on.
  virtual std::intptr_t DefaultWindowProc(const TMessage& message) = 0;
  virtual std::intptr_t DispatchMessage(const TMessage& message) = 0;

  virtual void PostMessage(const TMessage& message) = 0;
  virtual void PostQuitMessage(int exit_code) = 0;
  // The next waiting message, taken off the queue when Remove; nothing when none waits.
  virtual std::optional<TMessage> PeekMessage(bool remove) = 0;
  // Blocks until a message waits; returns at once when the window no longer exists.
  virtual void WaitMessage() = 0;

  virtual std::string GetCaption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;

  // The screen area that windows may use (the desktop less the panels).
  virtual TRect GetWorkArea() = 0;
  // A framed window with a caption and no sizing, its client area ClientWidth x ClientHeight
  // with its top-left corner at Position.
  virtual void SetWindowed(int client_width, int client_height, TPoint position) = 0;
  // A frameless window above the others, covering the whole screen.
  virtual void SetFullScreen() = 0;
  // The top-left corner of the client area.
  virtual TPoint GetPosition() = 0;
  virtual void Show() = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsMinimized() const = 0;

  virtual TPoint ClientToScreen(TPoint point) = 0;
  virtual TPoint ScreenToClient(TPoint point) = 0;

  virtual void ShowCursor(bool visible) = 0;
  virtual TPoint GetCursorPos() = 0;
  virtual void SetCursorPos(TPoint point) = 0;
};

// The queue, the procedure binding and the default handling that every backend shares; a
// backend brings its events into the queue and does the window-system side.
class TWindowBase : public IWindow {
 public:
  void SetWindowProc(WindowProc proc) override { proc_ = std::move(proc); }
  std::intptr_t DefaultWindowProc(const TMessage& message) override;
  std::intptr_t DispatchMessage(const TMessage& message) override;
  void PostMessage(const TMessage& message) override { queue_.push_back(message); }
  void PostQuitMessage(int exit_code) override;
  std::optional<TMessage> PeekMessage(bool remove) override;
  void WaitMessage() override;
  void Destroy() override;

 protected:
  // Moves what the window system has delivered into the queue without blocking.
  virtual void PumpEvents() = 0;
  // Blocks until the window system delivers something and pumps it; false when nothing can
  // ever arrive.
  virtual bool WaitForEvents() = 0;
  virtual void DestroyWindow() = 0;
  virtual void Minimize() = 0;
  virtual void Restore() = 0;
  // HTCLIENT when the pointer is over the client area.
  virtual std::intptr_t HitTest(TPoint screen_point) = 0;

  void Enqueue(const TMessage& message) { queue_.push_back(message); }

 private:
  WindowProc proc_;
  std::deque<TMessage> queue_;
};

}  // namespace qm::platform
