/*
 * Gives the widget tests a coloured box and a simple adding function, and registers both for use
 * in test markup. The box loads its colour, marks itself changed when SetColor gets a different
 * one, and paints through a mask kept between draws. The function loads its cells from
 * comma-separated names and adds to its outputs on each Calculate. RegisterTestWidgets has to run
 * before markup that names these types is turned into objects.
 */
#include "tests/widgets/test_widgets.h"

#include "engine/objects/storage_values.h"
#include "engine/surface/blend_mode.h"
#include "engine/text/number_text.h"
#include "widgets/widget_classes.h"

namespace qm::testing {
namespace {

// Empty parts are dropped: "a,,b," gives "a" and "b", and an empty text gives no parts.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    if (end > start) parts.push_back(text.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// GetCellLinkName returns a reference, so the name for a missing cell has to outlive the call.
const std::string kNoName;

}  // namespace

void TTestBox::SetColor(std::uint32_t color) {
  if (color != color_) SetChanged(true);
  color_ = color;
}

void TTestBox::Draw(const SurfacePtr& surface, int x, int y) {
  // Counted before the size and surface checks, so a call that paints nothing still counts.
  ++draws;
  const int width = GetWidth();
  const int height = GetHeight();
  if (width <= 0 || height <= 0 || !surface) return;
  // The mask is opaque throughout and depends on the size alone, so a new colour needs no new
  // mask.
  if (!mask_ || mask_->GetWidth() != width || mask_->GetHeight() != height) {
    mask_ = CreateObject<TSurface>();
    mask_->SetSize(width, height);
    mask_->SetAlphaChannel(true);
    for (int row = 0; row < height; ++row) {
      std::uint32_t* line = mask_->GetScanLine(row);
      for (int col = 0; col < width; ++col) line[col] = 0xFF000000;
    }
  }
  surface->DrawColor(color_, mask_, {0, 0, width, height}, {x, y, x + width, y + height},
                     GetTransparentLevel(), kBlendNormal);
}

void TTestBox::AdvanceTime(int elapsed_ms) {
  TSingleWidget::AdvanceTime(elapsed_ms);
  ++ticks;
  // The hook runs last and sees ticks with this tick already counted.
  if (on_tick) on_tick(*this);
}

void TTestBox::DoGetProperty(std::string_view name, Variant& value) {
  // Widened from unsigned, so 0xFFFFFFFF reads as 4294967295 and not as -1.
  if (name == "color") value = Variant(static_cast<std::int64_t>(color_));
  else TSingleWidget::DoGetProperty(name, value);
}

void TTestBox::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "color") SetColor(static_cast<std::uint32_t>(value.AsInt()));
  else TSingleWidget::DoSetProperty(name, value);
}

void TTestBox::LoadData(const HierStoragePtr& storage) {
  TSingleWidget::LoadData(storage);
  color_ = ReadStorageColor(storage, "color", 0xFFFFFFFF);
}

const std::string& TTestAddFunction::GetCellLinkName(int col, int row) const {
  const std::vector<TCell>& cells = col == 0 ? outputs_ : inputs_;
  if ((col != 0 && col != 1) || row < 0 || row >= static_cast<int>(cells.size())) return kNoName;
  return cells[static_cast<std::size_t>(row)].name;
}

void TTestAddFunction::Calculate() {
  ++calculations;
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    // Outputs accumulate: with one input of 2, two outputs go from 0, 0 to 2, 1 and then to 4, 2.
    outputs_[i].value += i < inputs_.size() ? inputs_[i].value : 1.0f;
  }
}

void TTestAddFunction::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  outputs_.clear();
  inputs_.clear();
  for (auto& name : SplitCommas(ReadStorageString(storage, "outputs", ""))) outputs_.push_back({name, 0});
  for (auto& name : SplitCommas(ReadStorageString(storage, "inputs", ""))) inputs_.push_back({name, 0});
}

void RegisterTestWidgets() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterEngineClasses();
  RegisterWidgetClasses();
  RegisterObjectClass<TTestBox>("test_box");
  RegisterObjectClass<TTestAddFunction>("test_add");
  RegisterObjectClass<TTestBehaviour>("test_behaviour");
}

}  // namespace qm::testing
