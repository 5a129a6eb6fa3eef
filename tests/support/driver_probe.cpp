// A small SDL program for the screen driver's own tests: a window titled "driver-probe" with a
// known pattern and a square that animates for ever; a click paints its pixel in the button's
// colour; buttons, drags, keys and text are written, a line each, to the log file named by the
// first argument; a close request ends it with 0.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "tests/support/driver_probe_pattern.h"

namespace probe = qm::testing::probe;

namespace {

// Flushed at once: the test reads the file while the probe runs.
void Log(std::FILE* log, const std::string& line) {
  std::fputs((line + "\n").c_str(), log);
  std::fflush(log);
}

std::string KeyLine(const SDL_KeyboardEvent& key) {
  std::string line = "key ";
  if (key.keysym.mod & KMOD_CTRL) line += "Ctrl+";
  if (key.keysym.mod & KMOD_ALT) line += "Alt+";
  if (key.keysym.mod & KMOD_SHIFT) line += "Shift+";
  return line + SDL_GetKeyName(key.keysym.sym);
}

void PaintPattern(SDL_Surface* canvas) {
  for (int y = 0; y < probe::kHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + y * canvas->pitch);
    for (int x = 0; x < probe::kWidth; ++x) row[x] = probe::PatternColour(x, y);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: driver_probe <log file>\n", stderr);
    return 2;
  }
  std::FILE* log = std::fopen(argv[1], "w");
  if (log == nullptr || SDL_Init(SDL_INIT_VIDEO) != 0) return 3;
  SDL_Window* window = SDL_CreateWindow(probe::kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, probe::kWidth,
                                        probe::kHeight, 0);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, probe::kWidth, probe::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (window == nullptr || canvas == nullptr) return 4;
  PaintPattern(canvas);
  SDL_StartTextInput();

  for (;;) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 15) != 0) {
      do {
        switch (event.type) {
          case SDL_QUIT:
            Log(log, "quit");
            SDL_FreeSurface(canvas);
            SDL_DestroyWindow(window);
            SDL_Quit();
            std::fclose(log);
            return 0;
          case SDL_MOUSEBUTTONDOWN:
          case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            Log(log, std::string(down ? "down " : "up ") + std::to_string(b.button) + " " + std::to_string(b.x) + " " +
                         std::to_string(b.y));
            if (down && b.x >= 0 && b.y >= 0 && b.x < probe::kWidth && b.y < probe::kHeight) {
              auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + b.y * canvas->pitch);
              row[b.x] = probe::ClickColour(b.button);
            }
            break;
          }
          case SDL_MOUSEMOTION:
            if (event.motion.state != 0)
              Log(log, "drag " + std::to_string(event.motion.x) + " " + std::to_string(event.motion.y));
            break;
          case SDL_KEYDOWN: Log(log, KeyLine(event.key)); break;
          case SDL_TEXTINPUT: Log(log, std::string("text ") + event.text.text); break;
          default: break;
        }
      } while (SDL_PollEvent(&event) != 0);
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (screen == nullptr) continue;
    SDL_BlitSurface(canvas, nullptr, screen, nullptr);
    SDL_Rect square{probe::kAnimatedX, probe::kAnimatedY, probe::kAnimatedSide, probe::kAnimatedSide};
    const Uint32 phase = SDL_GetTicks() / 8;
    SDL_FillRect(screen, &square, SDL_MapRGB(screen->format, 0x80, static_cast<Uint8>(phase), static_cast<Uint8>(phase * 3)));
    SDL_UpdateWindowSurface(window);
  }
}
