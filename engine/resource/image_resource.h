#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/resource/resource.h"
#include "engine/surface/surface.h"

namespace qm {

class IImageResource : public virtual IResource {
 public:
  // Each of the three loads the resource first when it is not loaded.
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  // Nil when the picture did not decode.
  virtual std::shared_ptr<ISurface> GetSurface() = 0;
};
using ImageResourcePtr = std::shared_ptr<IImageResource>;

enum class TImageFormat : int { Png = 0, Jpeg = 1, Jpng = 2, Unknown = 3 };

// A picture decoded into a 32-bit surface. Attribute "format": "png", "jpeg", "jpng" (colour
// from the JPEG named like "file" with ".jpg" in place of its last four characters, alpha
// from the greyscale PNG "file") or "unknown" (the default: nothing is decoded).
class TImageResource : public TResource, public virtual IImageResource {
 public:
  using TResource::Load;
  // Decodes once; a failed decoding leaves no surface and sizes 0 until Unload.
  void Load() override;
  // Drops the surface; the sizes keep their last values.
  void Unload() override;
  // True when the owner can open "file"; false without an owner.
  bool Exists() override;

  int GetWidth() override;
  int GetHeight() override;
  std::shared_ptr<ISurface> GetSurface() override;

  TImageFormat GetFormat() const { return format_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  void LoadIfPending();

  TImageFormat format_ = TImageFormat::Unknown;
  std::shared_ptr<ISurface> surface_;
  int width_ = 0;
  int height_ = 0;
  bool decoded_ = false;
};

// The colour file of a JPEG + mask pair: `mask_file` with its last four characters replaced
// by ".jpg"; nothing for a name shorter than four characters.
std::optional<std::string> JpngColourFileName(const std::string& mask_file);

}  // namespace qm
