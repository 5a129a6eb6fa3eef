#pragma once

#include <memory>

#include "engine/core/abstract_object.h"

namespace qm {

// A cell is a 32-bit float; a cell that carries an object (the picture that a Monte Carlo
// function samples) holds a handle from this process-wide table instead: a positive whole
// number, exact in a float, that copies and links pass along like any value. 0 is no
// object. Whoever puts an object into a cell acquires the handle and releases it when the
// cell stops naming the object; the table holds one reference per handle.
float AcquireCellReference(std::shared_ptr<IInterface> object);
// Nothing for 0 or for a handle that is not held.
void ReleaseCellReference(float handle);
// The object of a held handle; nil for anything else.
std::shared_ptr<IInterface> ResolveCellReference(float handle);

}  // namespace qm
