#pragma once

// A widget that names an engine resource, and the still image: a rectangle of an image
// resource, copied or used as the mask of a colour.

#include <cstdint>
#include <string>

#include "engine/resource/image_resource.h"
#include "engine/runtime/engine_interfaces.h"
#include "widgets/core/visual_widget.h"

namespace qm {

// Storage keys, after the single widget's:
//   "resourcename"  text  ""  the engine resource shown (always saved)
class TResourceWidget : public TSingleWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;

  const std::string& GetResourceName() const { return resource_name_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  // The owner's engine while attached; nil otherwise.
  IEngine* Engine() const { return engine_; }
  // Answers whether the name changed.
  bool SetResourceName(std::string_view name);

 private:
  std::string resource_name_;
  IEngine* engine_ = nullptr;
};

// "image_widget". Storage keys, after the resource widget's (all always saved):
//   "resourceleft"  integer  0         left of the shown rectangle in the image
//   "resourcetop"   integer  0         top of it; the rectangle has the widget's size
//   "drawmode"      enum     copyrect  "/copyrect/fillcolor": copy the pixels, or paint
//                                      "fillcolor" through their alpha
//   "blendingmode"  enum     normal    "/normal/screen/overlay/linearlight/addition/
//                                      maxopaque/bltfast"
//   "fillcolor"     colour   0         needs its alpha byte ("$FF...") to show
// The same names are properties; "fillcolor" takes colour text and reads an integer.
class TImageWidget : public TResourceWidget {
 public:
  void Initialize() override;
  void Draw(const SurfacePtr& surface, int x, int y) override;
  // Inside the bounds, only where the shown image pixel has alpha above 0 (bounds alone
  // without an image).
  bool HitTest(const TPoint& point, bool ignore_visibility) override;
  void SetWidth(int value) override;
  void SetHeight(int value) override;

  // Nil without an engine, such a resource, or a resource of another kind.
  ImageResourcePtr GetImageResource();
  std::uint8_t GetDrawMode() const { return draw_mode_; }
  std::uint8_t GetBlendMode() const { return blend_mode_; }
  std::uint32_t GetFillColor() const { return fill_color_; }
  void SetFillColor(std::uint32_t color);

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  int GetResourceLeft() const { return resource_left_; }
  int GetResourceTop() const { return resource_top_; }
  // The rectangle of the image that Draw shows.
  const TRect& SourceRect() const { return source_rect_; }
  void SetSourceRect(const TRect& rect) { source_rect_ = rect; }
  // Back to (resourceleft, resourcetop) with the widget's size.
  void ResetSourceRect();

 private:
  int resource_left_ = 0;
  int resource_top_ = 0;
  std::uint8_t draw_mode_ = kDrawModeCopyRect;
  std::uint8_t blend_mode_ = kBlendNormal;
  std::uint32_t fill_color_ = 0;
  TRect source_rect_;
};

}  // namespace qm
