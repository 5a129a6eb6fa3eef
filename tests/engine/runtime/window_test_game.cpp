// A program that runs the engine on the desktop with a game that fills its screen with one
// colour, for the test that watches a real window.
#include <cstdint>
#include <string>

#include "engine/core/abstract_object.h"
#include "engine/objects/persist_object.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/runtime/startup.h"
#include "tests/engine/runtime/quiet_game.h"

namespace {

// Its game file may ask for full screen ("FullScreenMode", "WideScreenMode").
class TColourGame : public qm::TPersistObject, public qm::testing::TQuietGame {
 public:
  static constexpr std::uint32_t kColour = 0xFF2A7FD4;

  void Start(qm::IEngine* engine) override {
    engine_ = engine;
    engine_->SetOption("FullScreenMode", qm::Variant(full_screen_));
    engine_->SetOption("WideScreenMode", qm::Variant(wide_screen_));
  }
  void Update(int) override {
    if (engine_ != nullptr) engine_->InvalidateRect({0, 0, 1 << 15, 1 << 15});
  }
  void Draw(const qm::SurfacePtr& surface) override {
    for (int y = 0; y < surface->GetHeight(); ++y) {
      std::uint32_t* row = surface->GetScanLine(y);
      for (int x = 0; x < surface->GetWidth(); ++x) row[x] = kColour;
    }
  }
 protected:
  void LoadData(const qm::HierStoragePtr& storage) override {
    qm::TPersistObject::LoadData(storage);
    full_screen_ = storage->ReadValue("FullScreenMode", "no");
    wide_screen_ = storage->ReadValue("WideScreenMode", "no");
  }

 private:
  std::string full_screen_ = "no";
  std::string wide_screen_ = "no";
};

}  // namespace

int main() {
  qm::RegisterEngineClasses();
  qm::RegisterObjectClass<TColourGame>("ColourGame");
  qm::RunProgram();
  return 0;
}
