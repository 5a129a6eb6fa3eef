/*
 * Creates, moves, removes and draws particles whose cells are computed by the "Create" and
 * "Update" children of a function object. LoadData builds the parameter space and the function,
 * and SetOwner then finds the two children, without which no batch is created. AdvanceTime drives
 * each update: burst, movement of the existing particles, emission, removal of the dead, then
 * bounds. Column 1 of a particle's cells is the input of "Update" and column 0 its result, which
 * removal, bounds and drawing read.
 */
#include "scripting/particles/function_particle_system.h"

#include <algorithm>
#include <utility>

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {
namespace {

enum TNotifyCode { kNotifyCreateParticle = 1, kNotifyClearParticles = 2 };
constexpr int kNeverEmit = -1;

// Cells of column 0 that "Update" fills.
constexpr int kDeadRow = 0;
constexpr int kXRow = 1;
constexpr int kYRow = 2;
constexpr int kPictureRow = 3;
constexpr int kRedRow = 4;
constexpr int kAlphaRow = 7;

std::uint32_t ChannelOf(const TFloatMatrix& cells, int row) {
  // The clamp keeps a channel within its 8 bits, so it cannot spill into its neighbour when the
  // colour is packed: 300 becomes 255 and -4 becomes 0.
  return static_cast<std::uint32_t>(std::clamp(RoundToInt(cells.Get(0, row)), 0, 255));
}

// Copies as many cells as both columns have.
void CopyColumn(std::span<float* const> from, std::span<float* const> to) {
  const std::size_t count = std::min(from.size(), to.size());
  for (std::size_t i = 0; i < count; ++i) {
    // A null cell on either side is passed over, and the target keeps the value it had.
    if (from[i] != nullptr && to[i] != nullptr) *to[i] = *from[i];
  }
}

}  // namespace

// [SECTION] Construction, storage

void TFunctionParticleSystem::Initialize() {
  TGroupWidget::Initialize();
  // Has to exist before LoadData, which loads into this object and does not create it.
  space_ = CreateObject<TParamSpace>();
}

TFunctionParticleSystem::~TFunctionParticleSystem() {
  surface_picture_.Release();
  if (function_) function_->Unbind();
  // Needs space_, which is still alive in the destructor body. The virtual FreeParticle resolves
  // to this class's version here, so an override in a derived class is not reached.
  FreeParticles();
  pictures_.clear();
}

void TFunctionParticleSystem::ClearContents() {
  FreeParticles();
  ReleaseFunction();
  space_->Clear();
  // Clearing the space frees its matrix but leaves its definitions, so they are emptied
  // separately.
  space_->GetParamDefs()->Clear();
  TGroupWidget::ClearContents();
}

void TFunctionParticleSystem::ReleaseFunction() {
  surface_picture_.Release();
  if (function_) function_->Unbind();
  function_.reset();
  create_.reset();
  update_.reset();
  // Points into the parameter space of "Update", so it must not outlive update_.
  update_cells_ = nullptr;
}

void TFunctionParticleSystem::LoadData(const HierStoragePtr& storage) {
  TGroupWidget::LoadData(storage);
  width_ = ReadStorageInt(storage, "width", 0);
  height_ = ReadStorageInt(storage, "height", 0);
  initial_count_ = ReadStorageInt(storage, "init_creation_count", 0);
  delta_step_ = ReadStorageInt(storage, "delta_step", 0);
  static_images_ = ReadStorageBool(storage, "static_images", true);
  draw_mode_ = static_cast<std::uint8_t>(ReadStorageEnum(storage, "drawmode", kDrawModeChoices, kDrawModeFillColor));
  blend_mode_ = static_cast<std::uint8_t>(ReadStorageEnum(storage, "blendingmode", kBlendModeChoices, kBlendNormal));
  LoadPersistentFromChild(space_, storage, space_->GetTagName());
  // Loading brings in definitions alone; this builds the matrix whose values CloneMatrix copies
  // into new particles. With no source, the static cells are the ones that get storage.
  space_->SetSource(nullptr);
  // The old function is unbound and its children dropped before the new one takes its place. The
  // new "Create" and "Update" are not looked up until SetOwner.
  ReleaseFunction();
  function_ = std::dynamic_pointer_cast<IFunction>(CreateObjectFromChild(storage, "function"));
  if (function_) function_->Bind(nullptr);
}

void TFunctionParticleSystem::SaveData(const HierStoragePtr& storage) {
  TGroupWidget::SaveData(storage);
  WriteStorageInt(storage, "width", width_);
  WriteStorageInt(storage, "height", height_);
  WriteStorageInt(storage, "init_creation_count", initial_count_, initial_count_ != 0);
  WriteStorageInt(storage, "delta_step", delta_step_, delta_step_ != 0);
  WriteStorageBool(storage, "static_images", static_images_, !static_images_);
  WriteStorageEnum(storage, "drawmode", kDrawModeChoices, draw_mode_);
  WriteStorageEnum(storage, "blendingmode", kBlendModeChoices, blend_mode_, blend_mode_ != kBlendNormal);
  SavePersistentToChild(space_, storage, "");
  if (function_) SavePersistentToChild(function_, storage, "function");
}

// [SECTION] Owner, pictures

void TFunctionParticleSystem::SetOwner(const WidgetOwnerPtr& owner) {
  TGroupWidget::SetOwner(owner);
  if (function_) {
    function_->Prepare();
    if (const FunctionCollectionPtr children = function_->GetChildren()) {
      create_ = children->FindByName("Create");
      update_ = children->FindByName("Update");
    }
  }
  const ParamSpacePtr update_space = update_ ? update_->GetParamSpace() : nullptr;
  // A plain pointer to the space's matrix, kept to spare a lookup per particle. It stays usable as
  // long as update_ holds that space, so the two are reset together.
  update_cells_ = update_space ? &update_space->GetMatrix() : nullptr;
  if (static_images_) RenderPictures();
  for (const auto& entry : Children()->Entries()) entry.widget->SetVisible(false);
}

void TFunctionParticleSystem::Detach() {
  pictures_.clear();
  // function_ itself stays, so a later SetOwner can find the children again. Until then Emit and
  // CreateParticles return at once and UpdateParticle merely adds to the age.
  create_.reset();
  update_.reset();
  update_cells_ = nullptr;
  TGroupWidget::Detach();
}

void TFunctionParticleSystem::Invalidate() {
  TGroupWidget::Invalidate();
  if (static_images_) RenderPictures();
}

void TFunctionParticleSystem::RenderPictures() {
  pictures_.clear();
  // A particle picks its picture by child index, so a child without an image still takes its place
  // in the list; DrawParticle skips the null.
  for (const auto& entry : Children()->Entries()) pictures_.push_back(entry.widget->GetImage());
}

void TFunctionParticleSystem::BeginDraw() {
  // With static_images_ off, the pictures exist from here to EndDraw, for the length of one Draw.
  if (!static_images_) RenderPictures();
}

void TFunctionParticleSystem::EndDraw() {
  if (!static_images_) pictures_.clear();
}

// [SECTION] Particles

TParticle TFunctionParticleSystem::CreateParticle() {
  TParticle particle{space_->CloneMatrix()};
  if (create_) {
    create_->Calculate();
    // Outputs beyond the particle's input rows are dropped, and rows without an output keep the
    // value cloned from the space. Output 0 goes to row 0, the age cell, so "Create" can set a
    // starting age.
    const int count = std::min(create_->GetOutputCount(), particle.cells.GetRowCount(1));
    for (int i = 0; i < count; ++i) particle.cells.Set(1, i, create_->GetOutput(i));
  }
  return particle;
}

TParticle TFunctionParticleSystem::CreateParticleWithParams(const ParamCollectionPtr& params) {
  if (create_ && function_) {
    // A single particle is numbered as a batch of one, so that "Create" does not see the numbers
    // of the last batch.
    create_->SetValueByName("total_index", 1.0f);
    create_->SetValueByName("index", 0.0f);
  }
  // The params are applied after "Create" has run, so they win over its outputs. Names unknown to
  // the space and values that are no number are skipped.
  TParticle particle = CreateParticle();
  if (!params) return particle;
  const ParamDefCollectionPtr defs = space_->GetParamDefs();
  for (int i = 0; i < params->GetCount(); ++i) {
    const ParamPtr param = params->GetParam(Variant(i));
    const ParamDefPtr def = param ? defs->FindByName(param->GetName()) : nullptr;
    if (!def) continue;
    if (const auto value = param->GetValue().TryFloat()) {
      particle.cells.Set(def->GetCol(), def->GetRow(), static_cast<float>(*value));
    }
  }
  return particle;
}

void TFunctionParticleSystem::FreeParticle(TParticle& particle) { space_->FreeMatrix(particle.cells); }

void TFunctionParticleSystem::FreeParticles() {
  // Goes through the virtual FreeParticle, so an override sees each particle before the list is
  // emptied.
  for (TParticle& particle : particles_) FreeParticle(particle);
  particles_.clear();
}

void TFunctionParticleSystem::CreateParticles(int count) {
  if (!create_ || !function_) return;
  // The claim may shorten the batch, and total_index is set from the result: a batch of 3 has
  // total_index 3 and index 0, 1 and 2.
  count = budget_.Claim(count);
  if (count == 0) return;
  create_->SetValueByName("total_index", static_cast<float>(count));
  particles_.reserve(particles_.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    create_->SetValueByName("index", static_cast<float>(i));
    TParticle particle = CreateParticle();
    // Zero elapsed time fills the output column without ageing the particle, so it already has a
    // position and a picture when bounds are computed or it is drawn.
    UpdateParticle(particle, 0);
    particles_.push_back(std::move(particle));
  }
}

void TFunctionParticleSystem::UpdateParticle(TParticle& particle, int elapsed_ms) {
  TFloatMatrix& cells = particle.cells;
  // Added before the copy below, so "Update" computes with the new age.
  if (float* age = cells.GetCell(1, 0)) *age += static_cast<float>(elapsed_ms);
  if (!update_ || update_cells_ == nullptr) return;
  // The particles share the one set of cells in "Update". Copying in, calculating and copying out
  // must therefore finish for one particle before the next begins.
  CopyColumn(cells.Column(1), update_cells_->Column(1));
  update_->Prepare();
  update_->Calculate();
  CopyColumn(update_cells_->Column(0), cells.Column(0));
}

void TFunctionParticleSystem::RemoveDead() {
  // Kept in order: the same list as removing from the last to the first.
  auto kept = particles_.begin();
  for (auto it = particles_.begin(); it != particles_.end(); ++it) {
    // The dead cell is read only when the particle has both an output and an input column; with
    // fewer it stays.
    if (it->cells.GetColCount() > 1 && it->cells.Get(0, kDeadRow) > 0) {
      FreeParticle(*it);
      continue;
    }
    // Closes the gaps in one pass. For A, dead B, C, kept stops at the second place, C moves there
    // and the erase cuts off the third. The test avoids moving a particle onto itself.
    if (kept != it) *kept = std::move(*it);
    ++kept;
  }
  particles_.erase(kept, particles_.end());
}

// [SECTION] Clock and emission

void TFunctionParticleSystem::Emit(int elapsed_ms) {
  if (!create_ || !function_) return;
  // Set before "count" is read, so that the rate can depend on the clock.
  function_->SetInput(0, static_cast<float>(GetCurrentTime()));
  create_->Prepare();
  const float rate = create_->GetValueByName("count");
  CreateParticles(fraction_.Take(rate, elapsed_ms));
}

void TFunctionParticleSystem::EmitInSteps(int elapsed_ms) {
  // Time short of a full step is carried over: with a step of 100 ms, 30 ms left and 250 ms
  // elapsed make 280, which is two steps with 80 left. The caller makes sure delta_step_ is above
  // 0; the loop and the division below rely on it.
  step_remainder_ += elapsed_ms;
  if (step_remainder_ < delta_step_) return;
  // Kept in 64 bits so the subtraction and the steps cannot overflow; SaturateToInt brings the
  // value back into range for the clock.
  std::int64_t clock = std::int64_t{GetCurrentTime()} - elapsed_ms;
  while (step_remainder_ >= delta_step_) {
    if (budget_.Spent()) {
      // Nothing more can be made in this update: the remaining steps pass at once.
      const std::int64_t steps = step_remainder_ / delta_step_;
      clock += steps * delta_step_;
      step_remainder_ -= steps * delta_step_;
      break;
    }
    clock += delta_step_;
    step_remainder_ -= delta_step_;
    SetCurrentTime(SaturateToInt(clock));
    if (clock >= 0) {
      if (function_) function_->SetInput(0, static_cast<float>(clock));
      // The step that crosses zero emits just for the time since zero: from -30 with a step of 100
      // the clock reaches 70, and 70 ms are counted. Steps that end below zero emit nothing.
      Emit(static_cast<int>(std::min<std::int64_t>(clock, delta_step_)));
    }
  }
  SetCurrentTime(SaturateToInt(clock));
}

void TFunctionParticleSystem::AdvanceTime(int elapsed_ms) {
  budget_.Reset();
  TGroupWidget::AdvanceTime(elapsed_ms);
  // Noted before removal, so that the update in which the last particle dies still reports a
  // change.
  const bool had_particles = !particles_.empty();
  if (function_) function_->SetInput(0, static_cast<float>(GetCurrentTime()));
  // While the clock is negative the burst waits; afterwards the count is zeroed so that it happens
  // once.
  if (initial_count_ > 0 && GetCurrentTime() >= 0) {
    CreateParticles(initial_count_);
    initial_count_ = 0;
  }
  // Runs before emission. Burst particles from this update are aged by elapsed_ms here, while the
  // ones emitted below start with zero elapsed time.
  for (TParticle& particle : particles_) UpdateParticle(particle, elapsed_ms);
  if (delta_step_ > 0) {
    EmitInSteps(elapsed_ms);
  } else if (delta_step_ != kNeverEmit) {
    // Reached for 0 and for negative values other than -1.
    Emit(elapsed_ms);
  }
  RemoveDead();
  UpdateBounds();
  if (had_particles || !particles_.empty()) SetChanged(true);
  budget_.Reset();
}

void TFunctionParticleSystem::UpdateBounds() {
  bounds_ = TRect{-1, -1, -1, -1};
  if (particles_.empty()) return;
  // A child's size is asked once per update, not once per particle.
  child_sizes_.clear();
  for (const auto& entry : Children()->Entries()) child_sizes_.push_back({entry.widget->GetWidth(), entry.widget->GetHeight()});
  const int children = static_cast<int>(child_sizes_.size());
  const int shift_x = RoundToInt(GetAnchorLeft());
  const int shift_y = RoundToInt(GetAnchorTop());
  bool first = true;
  for (const TParticle& particle : particles_) {
    const int index = RoundToInt(particle.cells.Get(0, kPictureRow));
    // Such a particle shows no picture and must not widen the bounds.
    if (index < 0 || index >= children) continue;
    const auto [w, h] = child_sizes_[static_cast<std::size_t>(index)];
    // The cell holds the centre, so half the width is taken off. With x = 10, width 5 and no
    // shift, the picture spans 8 to 13.
    const int left = RoundToInt(particle.cells.Get(0, kXRow)) - w / 2 + shift_x;
    const int top = RoundToInt(particle.cells.Get(0, kYRow)) - h / 2 + shift_y;
    // The first rectangle replaces the -1 placeholder; joining with it would stretch the bounds to
    // (-1, -1).
    if (first) {
      bounds_ = {left, top, left + w, top + h};
      first = false;
    } else {
      bounds_ = {std::min(bounds_.Left, left), std::min(bounds_.Top, top), std::max(bounds_.Right, left + w),
                 std::max(bounds_.Bottom, top + h)};
    }
  }
}

// [SECTION] Drawing

void TFunctionParticleSystem::Draw(const SurfacePtr& surface, int x, int y) {
  BeginDraw();
  for (const TParticle& particle : particles_) DrawParticle(surface, x, y, particle);
  EndDraw();
}

void TFunctionParticleSystem::DrawParticle(const SurfacePtr& surface, int x, int y, const TParticle& particle) {
  const TFloatMatrix& cells = particle.cells;
  const int index = RoundToInt(cells.Get(0, kPictureRow));
  // Checked against the pictures, not the children, because the list can be empty, for instance
  // after Detach.
  if (index < 0 || index >= static_cast<int>(pictures_.size())) return;
  const SurfacePtr& picture = pictures_[static_cast<std::size_t>(index)];
  if (!picture) return;
  const int w = picture->GetWidth();
  const int h = picture->GetHeight();
  const int left = x + RoundToInt(cells.Get(0, kXRow)) - w / 2;
  const int top = y + RoundToInt(cells.Get(0, kYRow)) - h / 2;
  const TRect source{0, 0, w, h};
  const TRect dest{left, top, left + w, top + h};
  const std::uint32_t alpha = ChannelOf(cells, kAlphaRow);
  if (draw_mode_ == kDrawModeCopyRect) {
    // Joins the particle's alpha with the widget's own level: alpha 255 at level 128 gives 32640 /
    // 256 = 127. In the colour mode below the two are passed on separately.
    const auto opacity = static_cast<std::uint8_t>(alpha * GetTransparentLevel() / 256);
    surface->Draw(picture, source, dest, opacity, blend_mode_);
    return;
  }
  // Packed as alpha, red, green, blue from the top byte down: alpha 255 with red 255, green 128
  // and blue 0 gives 0xFFFF8000.
  const std::uint32_t color = alpha << 24 | ChannelOf(cells, kRedRow) << 16 | ChannelOf(cells, kRedRow + 1) << 8 |
                              ChannelOf(cells, kRedRow + 2);
  surface->DrawColor(color, picture, source, dest, GetTransparentLevel(), blend_mode_);
}

// [SECTION] Commands and properties

void TFunctionParticleSystem::Notify(int code, const ParamCollectionPtr& params) {
  TGroupWidget::Notify(code, params);
  if (code == kNotifyCreateParticle) {
    TParticle particle = CreateParticleWithParams(params);
    // Done here because CreateParticleWithParams fills inputs only; this computes the first
    // outputs. The particle does not pass through CreateParticles, so it takes nothing from the
    // budget.
    UpdateParticle(particle, 0);
    particles_.push_back(std::move(particle));
  } else if (code == kNotifyClearParticles) {
    FreeParticles();
    UpdateFrame(true, true);
  }
}

void TFunctionParticleSystem::SetSurfaceCell(SurfacePtr picture) {
  const ParamSpacePtr space = function_ ? function_->GetParamSpace() : nullptr;
  // Without a function or a "surface" cell, Assign gets a null cell: it gives up the old picture
  // and keeps none.
  surface_picture_.Assign(space ? space->GetCellByName("surface") : nullptr, std::move(picture));
}

void TFunctionParticleSystem::DoSetProperty(std::string_view name, const Variant& value) {
  TGroupWidget::DoSetProperty(name, value);
  if (name == "delta_step") {
    if (const auto v = PropertyInt(value)) delta_step_ = *v;
  } else if (name == "init_creation_count") {
    if (const auto v = PropertyInt(value)) initial_count_ = *v;
  } else if (name == "static_images") {
    if (const auto v = PropertyBool(value)) {
      // Turning static pictures on renders them at once; turning them off leaves the list empty
      // until BeginDraw fills it.
      pictures_.clear();
      static_images_ = *v;
      if (static_images_) RenderPictures();
    }
  } else if (name == "widget") {
    const auto widget = std::dynamic_pointer_cast<IWidget>(value.AsInterface());
    SetSurfaceCell(widget ? widget->GetImage() : nullptr);
  } else if (name == "surface") {
    // An interface that is no surface casts to null, which clears the cell.
    SetSurfaceCell(std::dynamic_pointer_cast<ISurface>(value.AsInterface()));
  } else if (function_ && !value.IsEmpty() && !value.IsInterface()) {
    // Names handled by the group arrive here as well, since its setter runs first for every
    // property. A value that is no number is ignored.
    if (const auto v = value.TryFloat()) function_->SetValueByName(name, static_cast<float>(*v));
  }
}

void TFunctionParticleSystem::DoGetProperty(std::string_view name, Variant& value) {
  // Unlike setting, reading does not look into the function's cells; other names go to the group.
  if (name == "delta_step") value = Variant(delta_step_);
  else if (name == "count") value = Variant(static_cast<int>(particles_.size()));
  else TGroupWidget::DoGetProperty(name, value);
}

}  // namespace qm
