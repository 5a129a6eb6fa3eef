#pragma once

// The widget tree the frame and effect benchmarks draw: a 1024 x 768 screen of cell groups,
// three surface widgets each (one of them driven by a function), and the screen that owns it.

#include <cstdint>
#include <memory>
#include <string>

#include "bench/bench_widget_owner.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "engine/surface/surface.h"
#include "scripting/scripting_classes.h"
#include "widgets/widget.h"
#include "widgets/widget_classes.h"
#include "widgets/widget_collection.h"

namespace bench_cells {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The root's owner, collecting the dirty region on the screen surface.
class TBenchScreen : public bench_support::TBareOwner {
 public:
  qm::SurfacePtr surface;
  int invalidated = 0;

  void InvalidateRect(const qm::TRect& rect) override {
    qm::TRect cut;
    if (!qm::IntersectRects(rect, {0, 0, kScreenWidth, kScreenHeight}, cut)) return;
    surface->AddDirtyRect(cut);
    ++invalidated;
  }
};

inline std::shared_ptr<TBenchScreen> CreateScreen() {
  auto screen = qm::CreateObject<TBenchScreen>();
  screen->surface = qm::CreateObject<qm::TSurface>();
  screen->surface->SetSize(kScreenWidth, kScreenHeight);
  return screen;
}

inline void RegisterClassesOnce() {
  static bool registered = false;
  if (registered) return;
  qm::RegisterEngineClasses();
  qm::RegisterWidgetClasses();
  qm::RegisterScriptingClasses();
  registered = true;
}

// A picture in Colour whose opacity rises from left to right.
inline qm::SurfacePtr Picture(int width, int height, std::uint32_t colour) {
  qm::SurfacePtr picture = qm::CreateObject<qm::TSurface>();
  picture->SetSize(width, height);
  picture->SetAlphaChannel(true);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = picture->GetScanLine(y);
    for (int x = 0; x < width; ++x) row[x] = (colour & 0x00FFFFFF) | (static_cast<std::uint32_t>(128 + (x * 127) / width) << 24);
  }
  return picture;
}

inline std::string CellXml(int index, int left, int top) {
  const std::string i = std::to_string(index);
  return R"(<widget type="group_widget" name="cell)" + i + R"(" visible="yes" anchor_left=")" + std::to_string(left) +
         R"(" anchor_top=")" + std::to_string(top) + R"("><widgets>
      <widget type="surface_widget" name="back" visible="yes"/>
      <widget type="surface_widget" name="mark" visible="yes" z="1" drawmode="fillcolor" fillcolor="$FF204060"/>
      <widget type="surface_widget" name="icon" visible="yes" z="2">
        <function_widget type="function_sum"><paramspace><paramdefs>
          <paramdef name="shiftleft" col="0" row="0" static="yes"/>
          <paramdef name="shifttop" col="1" row="0" static="yes"/>
        </paramdefs></paramspace></function_widget></widget>
      </widgets></widget>)";
}

// Adds Cells_per_side x Cells_per_side cells covering the screen to Root; Each(cell, row, col)
// sees every cell once it is filled in.
template <typename EachCell>
void AddCells(const qm::WidgetPtr& root, int cells_per_side, EachCell each) {
  const int cell_width = kScreenWidth / cells_per_side;
  const int cell_height = kScreenHeight / cells_per_side;
  const qm::SurfacePtr back = Picture(cell_width, cell_height, 0x808080);
  const qm::SurfacePtr mark = Picture(cell_width / 2, cell_height / 2, 0xFFFFFF);
  const qm::SurfacePtr icon = Picture(cell_width / 3, cell_height / 3, 0xE0A030);
  for (int row = 0, index = 0; row < cells_per_side; ++row) {
    for (int col = 0; col < cells_per_side; ++col, ++index) {
      const qm::WidgetPtr cell = std::dynamic_pointer_cast<qm::IWidget>(
          qm::CreateObjectFromStorage(qm::LoadStorageFromText(CellXml(index, col * cell_width, row * cell_height))));
      cell->FindWidget("back")->SetProperty("surface", qm::Variant(back));
      cell->FindWidget("mark")->SetProperty("surface", qm::Variant(mark));
      cell->FindWidget("icon")->SetProperty("surface", qm::Variant(icon));
      root->GetChildren()->AddWidget(cell);
      each(cell, row, col);
    }
  }
}

}  // namespace bench_cells
