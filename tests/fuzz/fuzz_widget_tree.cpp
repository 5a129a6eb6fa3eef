// Any bytes as a widget tree: the text up to the first line "--" is a widget document, each
// line after it a property write "path=value" made from the root. The tree is attached to a
// small screen, and every write is followed by a frame: the clock pass, the dirty pass and
// drawing inside the dirty region. Function objects belong to a higher layer and are not
// registered here: a stored "function_widget" is dropped.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/abstract_object.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/storage_cache.h"
#include "engine/storage/xml_storage.h"
#include "engine/surface/surface.h"
#include "widgets/core/widget_values.h"
#include "widgets/widget.h"
#include "widgets/widget_classes.h"
#include "widgets/widget_owner.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kMaxWrites = 64;

class TFuzzScreen : public qm::TNamedObject, public virtual qm::IWidgetOwner {
 public:
  qm::SurfacePtr surface;
  qm::IEngine* GetEngine() override { return nullptr; }
  qm::WindowPtr GetWindow() override { return nullptr; }
  qm::EventHandlerPtr GetEventHandler() override { return nullptr; }
  qm::TPoint ScreenToLocal(const qm::TPoint& point) override { return point; }
  qm::WidgetPtr CreateWidgetFromFactory(std::string_view, const qm::ParamCollectionPtr&) override { return nullptr; }
  qm::WidgetPtr FindWidget(std::string_view path) override { return root ? root->FindWidget(path) : nullptr; }
  std::string GetFullName() override { return "fuzz"; }
  void InvalidateRect(const qm::TRect& rect) override {
    qm::TRect cut;
    if (qm::IntersectRects(rect, {0, 0, kWidth, kHeight}, cut)) surface->AddDirtyRect(cut);
  }
  qm::WidgetPtr root;
};

void Frame(TFuzzScreen& screen, int elapsed_ms) {
  const qm::WidgetPtr root = screen.root;
  root->AdvanceTimeScaled(elapsed_ms);
  root->UpdateFrame(false, false);
  if (screen.surface->GetDrawBounds()) {
    root->Draw(screen.surface, qm::RoundToInt(root->GetAnchorLeft()), qm::RoundToInt(root->GetAnchorTop()));
  }
  screen.surface->ClearDirtyRects();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    qm::RegisterEngineClasses();
    qm::RegisterWidgetClasses();
    return true;
  }();
  (void)registered;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find("\n--\n");
  const std::string_view document = input.substr(0, split);
  std::string_view writes = split == std::string_view::npos ? std::string_view() : input.substr(split + 4);

  qm::WidgetPtr root;
  try {
    root = std::dynamic_pointer_cast<qm::IWidget>(qm::CreateObjectFromStorage(qm::LoadStorageFromText(document)));
  } catch (const std::exception&) {
    // malformed XML raises; the loaders catch it
  }
  if (root) {
    const auto screen = qm::CreateObject<TFuzzScreen>();
    screen->surface = qm::CreateObject<qm::TSurface>();
    screen->surface->SetSize(kWidth, kHeight);
    screen->root = root;
    root->SetOwner(screen);
    root->Invalidate();
    Frame(*screen, 0);
    for (int i = 0; i < kMaxWrites && !writes.empty(); ++i) {
      const std::size_t end = writes.find('\n');
      const std::string_view line = writes.substr(0, end);
      writes = end == std::string_view::npos ? std::string_view() : writes.substr(end + 1);
      const std::size_t assign = line.find('=');
      if (assign == std::string_view::npos) {
        root->GetProperty(line);
      } else {
        root->SetProperty(line.substr(0, assign), qm::Variant(line.substr(assign + 1)));
      }
      Frame(*screen, static_cast<int>(line.size()) * 7);
    }
    root->Detach();
    screen->root.reset();
  }
  qm::ClearStorageCache();
  return 0;
}
