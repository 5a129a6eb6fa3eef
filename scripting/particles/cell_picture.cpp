/*
 * Ties a picture's handle to a function cell, releasing the old handle before a new one is
 * acquired.
 */
#include "scripting/particles/cell_picture.h"

#include "scripting/params/cell_references.h"

namespace qm {

void TCellPicture::Assign(float* cell, SurfacePtr picture) {
  Release();
  if (picture && cell) {
    handle_ = AcquireCellReference(picture);
    // Handle 0 means none, so the picture is kept only beside a real handle.
    if (handle_ != 0.0f) picture_ = std::move(picture);
  }
  if (cell) *cell = handle_;
}

void TCellPicture::Release() {
  if (handle_ != 0.0f) ReleaseCellReference(handle_);
  handle_ = 0.0f;
  picture_.reset();
}

}  // namespace qm
