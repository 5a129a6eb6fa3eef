/*
 * Runs the SDL window kept in the shared TSdlVideo and feeds its events to the engine as messages.
 * PumpEvents and WaitForEvents pass each event to Handle, which marks the picture for repainting
 * where needed, has the translator make messages and enqueues them. Create comes first: sizing,
 * moving and showing have no effect without a window. Changes between windowed and full screen
 * also update the shared state that cursor mapping and presentation read.
 */
#include "platform/sdl_window.h"

namespace qm::platform {

TSdlWindow::~TSdlWindow() {
  SetWindowProc(nullptr);
  // The window goes here even if the display still holds the shared state; the null pointer left
  // behind makes its later presentations fail.
  video_->DestroyWindow();
}

bool TSdlWindow::Create(const std::string& title) {
  // A second call succeeds but keeps the existing window and caption.
  if (video_->window != nullptr) return true;
  if (!video_->InitVideo()) return false;
  // Hidden and one pixel in size until SetWindowed or SetFullScreen gives it an area and Show
  // reveals it.
  video_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                    SDL_WINDOW_HIDDEN);
  if (video_->window == nullptr) return false;
  caption_ = title;
  return true;
}

void TSdlWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (video_->window != nullptr) SDL_SetWindowTitle(video_->window, caption.c_str());
}

TRect TSdlWindow::GetWorkArea() {
  SDL_Rect bounds{0, 0, 0, 0};
  // A negative index means SDL could not tell, and display 0 is used instead.
  const int display = video_->window != nullptr ? SDL_GetWindowDisplayIndex(video_->window) : 0;
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &bounds) != 0) return {};
  return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

void TSdlWindow::SetWindowed(int client_width, int client_height, TPoint position) {
  SDL_Window* window = video_->window;
  if (window == nullptr) return;
  // Full screen is left first, so that the border, size and position below apply to an ordinary
  // window.
  SDL_SetWindowFullscreen(window, 0);
  video_->full_screen = false;
  // Only the shared size is reset; the display keeps its own mode until it gives up exclusive
  // access or closes.
  video_->mode_width = video_->mode_height = 0;
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowResizable(window, SDL_FALSE);
  SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
  SDL_SetWindowSize(window, client_width, client_height);
  SDL_SetWindowPosition(window, position.x, position.y);
  video_->needs_repaint = true;
}

void TSdlWindow::SetFullScreen() {
  SDL_Window* window = video_->window;
  if (window == nullptr) return;
  // Covering the display by itself too: without a window manager the full-screen state alone
  // leaves the window as it was.
  SDL_Rect bounds{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0) {
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  }
  // The desktop variant leaves the monitor's resolution alone.
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  video_->full_screen = true;
  video_->needs_repaint = true;
}

TPoint TSdlWindow::GetPosition() {
  // In full screen the origin is 0,0, which makes client and screen coordinates the same.
  if (video_->window == nullptr || video_->full_screen) return {};
  TPoint p;
  SDL_GetWindowPosition(video_->window, &p.x, &p.y);
  return p;
}

void TSdlWindow::Show() {
  if (video_->window == nullptr) return;
  SDL_ShowWindow(video_->window);
  SDL_RaiseWindow(video_->window);
}

bool TSdlWindow::IsVisible() const {
  return video_->window != nullptr && (SDL_GetWindowFlags(video_->window) & SDL_WINDOW_SHOWN) != 0;
}

bool TSdlWindow::IsMinimized() const {
  return video_->window != nullptr && (SDL_GetWindowFlags(video_->window) & SDL_WINDOW_MINIMIZED) != 0;
}

TPoint TSdlWindow::ClientToScreen(TPoint point) {
  const TPoint origin = GetPosition();
  return {point.x + origin.x, point.y + origin.y};
}

TPoint TSdlWindow::ScreenToClient(TPoint point) {
  const TPoint origin = GetPosition();
  return {point.x - origin.x, point.y - origin.y};
}

void TSdlWindow::ShowCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

TPoint TSdlWindow::GetCursorPos() {
  TPoint global;
  SDL_GetGlobalMouseState(&global.x, &global.y);
  if (!video_->full_screen || video_->window == nullptr) return global;
  TPoint origin;
  SDL_GetWindowPosition(video_->window, &origin.x, &origin.y);
  // Desktop pixels become window pixels, then pixels of the emulated mode: with 640x480 shown in
  // 1920x1080, the window's point 960,540 becomes 320,240.
  return video_->WindowToScreen({global.x - origin.x, global.y - origin.y});
}

void TSdlWindow::SetCursorPos(TPoint point) {
  if (video_->window == nullptr) return;
  if (video_->full_screen) {
    // The reverse of the mapping in GetCursorPos, so a position read there can be set again, apart
    // from rounding.
    const TPoint p = video_->ScreenToWindow(point);
    SDL_WarpMouseInWindow(video_->window, p.x, p.y);
  } else {
    SDL_WarpMouseGlobal(point.x, point.y);
  }
}

void TSdlWindow::Minimize() {
  if (video_->window != nullptr) SDL_MinimizeWindow(video_->window);
}

void TSdlWindow::Restore() {
  if (video_->window != nullptr) SDL_RestoreWindow(video_->window);
}

std::intptr_t TSdlWindow::HitTest(TPoint) {
  // The point is ignored: the answer tells whether the mouse is over the window now.
  return video_->window != nullptr && SDL_GetMouseFocus() == video_->window ? HTCLIENT : HTNOWHERE;
}

void TSdlWindow::Handle(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    // Window events of another window are dropped before they can cause a repaint or a message.
    if (video_->window != nullptr && event.window.windowID != SDL_GetWindowID(video_->window)) return;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Without this, Present would skip an unchanged back buffer and leave the window damaged.
        video_->needs_repaint = true;
        break;
      default:
        break;
    }
  }
  TSdlInputTranslator::TContext context;
  const bool full_screen = video_->full_screen;
  const TSdlVideo& video = *video_;
  // The reference to the shared state is used only during the Translate call below. In windowed
  // mode SDL's coordinates are client coordinates already.
  context.to_client = [&video, full_screen](int x, int y) {
    return full_screen ? video.WindowToScreen({x, y}) : TPoint{x, y};
  };
  context.cursor_on_screen = GetCursorPos();
  // The translator only appends, so messages of the previous event would otherwise be sent twice.
  translated_.clear();
  translator_.Translate(event, SDL_GetModState(), context, translated_);
  for (const TMessage& message : translated_) Enqueue(message);
}

void TSdlWindow::PumpEvents() {
  if (!video_->video_initialised) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

bool TSdlWindow::WaitForEvents() {
  // Refused without a window, since the wait could then go on without end.
  if (!video_->video_initialised || video_->window == nullptr) return false;
  SDL_Event event;
  if (SDL_WaitEvent(&event) == 0) return false;
  Handle(event);
  // Takes whatever else has queued up, so one wait handles a whole burst of events.
  PumpEvents();
  return true;
}

}  // namespace qm::platform
