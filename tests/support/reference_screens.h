#pragma once

// Reviewed reference pictures: <references>/<name>.png with the rectangles that animate for
// ever declared beside it in <name>.masks. A mismatch writes <actual>/<name>.png and
// <name>.diff.png (a later match removes them); with QM_UPDATE_REFERENCES=1 in the environment the picture becomes the new
// reference instead (only when it differs outside the masks) and is listed in
// <actual>/updated-references.txt for review.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_picture.h"

namespace qm::testing {

struct ReferenceFolders {
  std::string references;  // reviewed, in the source tree
  std::string actual;      // written on a mismatch, in the build tree
};

// tests/fixtures/screens/ and <build>/screens-actual/.
ReferenceFolders DefaultReferenceFolders();

bool UpdatingReferences();

// Where the reference picture `name` is (or would be).
std::string ReferencePath(const std::string& name, const ReferenceFolders& folders = DefaultReferenceFolders());

// The masks declared beside the reference (an error when the file cannot be read).
MaskList ReferenceMasks(const std::string& name, const ReferenceFolders& folders = DefaultReferenceFolders());

// Success when `picture` equals the reference outside its masks, or when it has just been
// written as the reference (the message says so); else the first differing pixel, the
// rectangle of the differences and where the actual and difference pictures are.
::testing::AssertionResult MatchesReference(const std::string& name, const ScreenPicture& picture,
                                            const ReferenceFolders& folders = DefaultReferenceFolders());

}  // namespace qm::testing
