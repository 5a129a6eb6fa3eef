/*
 * Shows a rectangle of a named engine resource, copied or used as the mask of a fill colour. The
 * base class keeps the resource name and a borrowed engine pointer; the image class looks the
 * resource up through both when it draws or hit-tests. The source rectangle is derived from the
 * resource offsets and the widget's size, so code that changes one of these ends in
 * ResetSourceRect. Draw and HitTest read the same rectangle, so hits follow the pixels on show.
 * Loading fills the fields directly, while property writes also report a change.
 */
#include "widgets/resource/image_widget.h"

#include "engine/objects/storage_values.h"
#include "engine/text/number_text.h"
#include "widgets/core/widget_values.h"

namespace qm {

// [SECTION] Resource widget

void TResourceWidget::SetOwner(const WidgetOwnerPtr& owner) {
  // Set before the base call, so whatever the base does with the new owner already finds the
  // engine. The pointer is borrowed and must not outlive the attachment, which is why Detach
  // clears it.
  engine_ = owner ? owner->GetEngine() : nullptr;
  TSingleWidget::SetOwner(owner);
}

void TResourceWidget::Detach() {
  engine_ = nullptr;
  TSingleWidget::Detach();
}

// Only stores the name. The caller acts on the answer, as DoSetProperty does when it calls
// SetChanged.
bool TResourceWidget::SetResourceName(std::string_view name) {
  if (name == resource_name_) return false;
  resource_name_ = name;
  return true;
}

void TResourceWidget::LoadData(const HierStoragePtr& storage) {
  TSingleWidget::LoadData(storage);
  resource_name_ = ReadStorageString(storage, "resourcename", "");
}

void TResourceWidget::SaveData(const HierStoragePtr& storage) {
  TSingleWidget::SaveData(storage);
  WriteStorageString(storage, "resourcename", resource_name_);
}

// [SECTION] Image widget

namespace {

// Accepts indexes from 0 to count - 1. With a count of 7, 6 passes while 7, -1 or a value that
// gives no integer yields nothing. The range check also makes the narrowing cast lossless.
std::optional<std::uint8_t> ChoiceIndex(const Variant& value, int count) {
  const auto index = PropertyInt(value);
  if (!index || *index < 0 || *index >= count) return std::nullopt;
  return static_cast<std::uint8_t>(*index);
}

// Limits for property writes only; LoadData reads the same fields through the choice lists, so the
// two must agree.
constexpr int kDrawModeCount = 2;
constexpr int kBlendModeCount = 7;

}  // namespace

void TImageWidget::Initialize() {
  TResourceWidget::Initialize();
  // After the base call, so the rectangle is computed from the size the widget has by then.
  ResetSourceRect();
}

ImageResourcePtr TImageWidget::GetImageResource() {
  IEngine* engine = Engine();
  if (!engine || GetResourceName().empty()) return nullptr;
  // Looked up afresh at each call, so a changed name takes effect at once. The cast gives null for
  // a resource that is not an image.
  return std::dynamic_pointer_cast<IImageResource>(engine->GetResource(GetResourceName()));
}

void TImageWidget::ResetSourceRect() {
  // The sums run in 64 bits and saturate, as an offset near the int limit plus a size would
  // overflow. Offsets (10, 20) with a size of 32 by 16 give (10, 20, 42, 36).
  source_rect_ = {resource_left_, resource_top_, SaturateToInt(std::int64_t{resource_left_} + GetWidth()),
                  SaturateToInt(std::int64_t{resource_top_} + GetHeight())};
}

void TImageWidget::SetWidth(int value) {
  TResourceWidget::SetWidth(value);
  // The source rectangle carries the widget's size, so it would go stale here. This also replaces
  // a rectangle given through SetSourceRect.
  ResetSourceRect();
}

void TImageWidget::SetHeight(int value) {
  TResourceWidget::SetHeight(value);
  ResetSourceRect();
}

void TImageWidget::SetFillColor(std::uint32_t color) {
  if (color != fill_color_) SetChanged(true);
  fill_color_ = color;
}

void TImageWidget::Draw(const SurfacePtr& surface, int x, int y) {
  const ImageResourcePtr image = GetImageResource();
  if (!image || !surface) return;
  const SurfacePtr picture = image->GetSurface();
  if (!picture) return;
  const TRect dest{x, y, SaturateToInt(std::int64_t{x} + GetWidth()), SaturateToInt(std::int64_t{y} + GetHeight())};
  if (draw_mode_ == kDrawModeFillColor) {
    surface->DrawColor(fill_color_, picture, source_rect_, dest, GetTransparentLevel(), blend_mode_);
  } else {
    surface->Draw(picture, source_rect_, dest, GetTransparentLevel(), blend_mode_);
  }
}

bool TImageWidget::HitTest(const TPoint& point, bool ignore_visibility) {
  if (!TResourceWidget::HitTest(point, ignore_visibility)) return false;
  const ImageResourcePtr image = GetImageResource();
  const SurfacePtr picture = image ? image->GetSurface() : nullptr;
  // Without a picture there is no alpha to test, so the bounds check above decides alone.
  if (!picture) return true;
  // The shown rectangle: for an animation, the current frame of the sheet.
  const int x = SaturateToInt(std::int64_t{point.X} - RoundToInt(GetAnchorLeft()) + source_rect_.Left);
  // Moves the point from the widget's space into the image. With the anchor at 100 and a source
  // top of 32, a point at 105 reads image row 37.
  const int y = SaturateToInt(std::int64_t{point.Y} - RoundToInt(GetAnchorTop()) + source_rect_.Top);
  // The top byte of the pixel is its alpha.
  return (picture->GetPixel(x, y) >> 24) != 0;
}

void TImageWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "resourcename") value = Variant(GetResourceName());
  else if (name == "resourceleft") value = Variant(resource_left_);
  else if (name == "resourcetop") value = Variant(resource_top_);
  else if (name == "drawmode") value = Variant(int{draw_mode_});
  else if (name == "blendingmode") value = Variant(int{blend_mode_});
  else if (name == "fillcolor") value = Variant(static_cast<std::int64_t>(fill_color_));
  else TResourceWidget::DoGetProperty(name, value);
}

void TImageWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "resourcename") {
    if (SetResourceName(value.AsString())) SetChanged(true);
  } else if (name == "resourceleft" || name == "resourcetop") {
    const auto v = PropertyInt(value);
    int& field = name == "resourceleft" ? resource_left_ : resource_top_;
    // Values that are no integer, or equal the current one, leave without marking the widget
    // changed.
    if (!v || *v == field) return;
    field = *v;
    ResetSourceRect();
    SetChanged(true);
  } else if (name == "drawmode" || name == "blendingmode") {
    const bool draw = name == "drawmode";
    const auto v = ChoiceIndex(value, draw ? kDrawModeCount : kBlendModeCount);
    std::uint8_t& field = draw ? draw_mode_ : blend_mode_;
    if (!v || *v == field) return;
    field = *v;
    SetChanged(true);
  } else if (name == "fillcolor") {
    SetFillColor(TextToColor(value.AsString(), fill_color_));
  } else {
    TResourceWidget::DoSetProperty(name, value);
  }
}

void TImageWidget::LoadData(const HierStoragePtr& storage) {
  TResourceWidget::LoadData(storage);
  resource_left_ = ReadStorageInt(storage, "resourceleft", 0);
  resource_top_ = ReadStorageInt(storage, "resourcetop", 0);
  draw_mode_ = static_cast<std::uint8_t>(ReadStorageEnum(storage, "drawmode", kDrawModeChoices, kDrawModeCopyRect));
  blend_mode_ = static_cast<std::uint8_t>(ReadStorageEnum(storage, "blendingmode", kBlendModeChoices, kBlendNormal));
  fill_color_ = ReadStorageColor(storage, "fillcolor", 0);
  // Last, because it is computed from the two offsets read above.
  ResetSourceRect();
}

void TImageWidget::SaveData(const HierStoragePtr& storage) {
  TResourceWidget::SaveData(storage);
  WriteStorageInt(storage, "resourceleft", resource_left_);
  WriteStorageInt(storage, "resourcetop", resource_top_);
  WriteStorageEnum(storage, "drawmode", kDrawModeChoices, draw_mode_);
  WriteStorageEnum(storage, "blendingmode", kBlendModeChoices, blend_mode_);
  WriteStorageColor(storage, "fillcolor", fill_color_);
}

}  // namespace qm
