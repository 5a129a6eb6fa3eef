#pragma once

// A picture named by a function cell. The cell carries a handle of the cell reference table
// (a whole number, never the picture's address); the holder keeps the picture beside it with
// shared ownership, and gives both up together.

#include "engine/surface/surface.h"

namespace qm {

class TCellPicture {
 public:
  TCellPicture() = default;
  TCellPicture(const TCellPicture&) = delete;
  TCellPicture& operator=(const TCellPicture&) = delete;
  ~TCellPicture() { Release(); }

  // Gives up the picture held so far and takes Picture (nil: none); Cell, when there is one,
  // gets the new handle, or 0.
  void Assign(float* cell, SurfacePtr picture);
  void Release();
  const SurfacePtr& Picture() const { return picture_; }
  float Handle() const { return handle_; }

 private:
  SurfacePtr picture_;
  float handle_ = 0.0f;
};

}  // namespace qm
