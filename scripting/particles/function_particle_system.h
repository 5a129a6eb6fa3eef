#pragma once

// A particle system whose particles are made and moved by function objects from data.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/surface/blend_mode.h"
#include "scripting/params/param_space.h"
#include "scripting/particles/cell_picture.h"
#include "scripting/particles/particle_emission.h"
#include "widgets/core/group_widget.h"
#include "widgets/float_matrix.h"
#include "widgets/function_interfaces.h"

namespace qm {

// One particle: a private copy of the system's parameter space. Its cells:
//   (1, 0)  age in ms, grown by every update before "Update" runs
//   (1, i)  inputs: from the outputs of "Create", or from creation parameters
//   (0, 0)  dead above 0          (0, 1), (0, 2)  x, y of its centre
//   (0, 3)  picture (child index)  (0, 4)-(0, 6)  red, green, blue   (0, 7)  alpha
struct TParticle {
  TFloatMatrix cells;
};

// "function_particle_system". Storage keys, after the group's:
//   "width", "height"        integer   0         the size the widget reports
//   "init_creation_count"    integer   0         a burst, in the first update at clock >= 0
//   "delta_step"             integer   0         above 0: emit in steps of this many ms;
//                                                -1: never emit; otherwise every update
//   "static_images"          yes/no    yes       picture the children once (and at
//                                                Invalidate), not every frame
//   "drawmode"               copyrect/fillcolor  fillcolor   blit the picture, or paint the
//                                                particle's colour through its alpha
//   "blendingmode"           blend name          normal
//   child "paramspace"       the cells every particle copies (all static)
//   child "function"         by "type"; its children "Create" (outputs become a new
//                            particle's inputs; its cell "count" is the rate per second,
//                            "index" and "total_index" number a batch) and "Update"
//                            (particle inputs in, particle outputs out); its input 0 is
//                            the clock
//   child "widgets"          hidden; their pictures, in child order, are what particles show
// Notify 1 (params may be nil): one particle, cells named like the space's set from the
// params after "Create"; Notify 2: every particle removed at once.
// Properties: "delta_step", "init_creation_count", "static_images"; "surface" (a picture for
// the function's cell "surface") and "widget" (that widget's picture as "surface"); other
// numbers go to the function's cell of that name. Reads add "count", the particles alive.
// No update creates more than kMaxParticlesCreatedPerUpdate particles; a rate or burst that
// is no finite number or is below 0 creates none.
class TFunctionParticleSystem : public TGroupWidget {
 public:
  ~TFunctionParticleSystem() override;
  void Initialize() override;
  void ClearContents() override;

  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Invalidate() override;
  void Draw(const SurfacePtr& surface, int x, int y) override;
  // Where the particles' pictures lie in the owner's space; (-1, -1, -1, -1) without any.
  TRect GetBoundsRect() override { return bounds_; }
  int GetWidth() override { return width_; }
  int GetHeight() override { return height_; }
  void Notify(int code, const ParamCollectionPtr& params) override;

  const std::vector<TParticle>& Particles() const { return particles_; }
  const FunctionPtr& GetParticleFunction() const { return function_; }
  const SurfacePtr& GetSurfacePicture() const { return surface_picture_.Picture(); }

 protected:
  virtual TParticle CreateParticle();
  virtual TParticle CreateParticleWithParams(const ParamCollectionPtr& params);
  virtual void FreeParticle(TParticle& particle);
  virtual void DrawParticle(const SurfacePtr& surface, int x, int y, const TParticle& particle);
  virtual void UpdateParticle(TParticle& particle, int elapsed_ms);
  virtual void RemoveDead();
  virtual void CreateParticles(int count);
  virtual void Emit(int elapsed_ms);
  virtual void BeginDraw();
  virtual void EndDraw();

  void AdvanceTime(int elapsed_ms) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  void EmitInSteps(int elapsed_ms);
  void UpdateBounds();
  void RenderPictures();
  void FreeParticles();
  void SetSurfaceCell(SurfacePtr picture);
  void ReleaseFunction();

  int width_ = 0;
  int height_ = 0;
  int initial_count_ = 0;
  int delta_step_ = 0;
  bool static_images_ = true;
  std::uint8_t draw_mode_ = kDrawModeFillColor;
  std::uint8_t blend_mode_ = kBlendNormal;
  std::shared_ptr<TParamSpace> space_;
  FunctionPtr function_;
  FunctionPtr create_;
  FunctionPtr update_;
  const TFloatMatrix* update_cells_ = nullptr;  // "Update"'s own cells, copied by position
  std::vector<SurfacePtr> pictures_;
  std::vector<TParticle> particles_;
  std::int64_t step_remainder_ = 0;
  TEmissionFraction fraction_;
  TCreationBudget budget_;
  TRect bounds_{-1, -1, -1, -1};
  std::vector<std::pair<int, int>> child_sizes_;  // reused by UpdateBounds
  TCellPicture surface_picture_;
};

}  // namespace qm
