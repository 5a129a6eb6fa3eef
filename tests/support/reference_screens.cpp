/*
 * Checks a rendered screen against its stored picture and decides what stays on disk afterwards.
 * MatchesReference loads the masks, then the reference, and compares the two pictures. A match
 * deletes the pictures of an earlier failure; a mismatch goes to WriteReference when updating is
 * switched on, otherwise to WriteActual, whose text ends the failure message. References and masks
 * live in one folder, while actual pictures, difference pictures and the list of updated
 * references go to the other.
 */
#include "tests/support/reference_screens.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

std::string InFolder(const std::string& folder, const std::string& file) { return (fs::path(folder) / file).string(); }

::testing::AssertionResult WriteReference(const std::string& name, const ScreenPicture& picture,
                                          const ReferenceFolders& folders) {
  const std::string path = ReferencePath(name, folders);
  // The error code keeps a failed creation from throwing; if the folder is really absent, SavePng
  // below returns false and that is what gets reported.
  std::error_code ignored;
  fs::create_directories(folders.references, ignored);
  if (!SavePng(path, picture)) return ::testing::AssertionFailure() << "cannot write the reference " << path;
  fs::create_directories(folders.actual, ignored);
  // Append mode collects the paths of successive updates, one per line, so a reference written
  // twice is listed twice.
  std::ofstream(InFolder(folders.actual, "updated-references.txt"), std::ios::app) << path << "\n";
  // GoogleTest prints nothing for an assertion that passes, so the notice goes to standard output
  // as well.
  std::cout << "[ reference ] wrote " << path << " (" << picture.width << " x " << picture.height
            << "): review it before committing\n";
  return ::testing::AssertionSuccess() << "wrote the reference " << path;
}

// The actual picture, and the difference picture when the sizes agree; the message names both.
std::string WriteActual(const std::string& name, const ScreenPicture& picture, const ScreenPicture* expected,
                        const std::vector<ScreenRect>& masks, const ReferenceFolders& folders) {
  std::error_code ignored;
  fs::create_directories(folders.actual, ignored);
  const std::string actual_path = InFolder(folders.actual, name + ".png");
  // The text starts with a line break because callers append it straight to their own message.
  std::string written = SavePng(actual_path, picture) ? "\n  actual: " + actual_path : "\n  (cannot write " + actual_path + ")";
  // Callers pass null when there is no reference or its size differs, since DifferencePicture
  // reads both pictures at the same coordinates.
  if (expected != nullptr) {
    const std::string diff_path = InFolder(folders.actual, name + ".diff.png");
    if (SavePng(diff_path, DifferencePicture(*expected, picture, masks))) written += "\n  differences (red): " + diff_path;
  }
  return written;
}

}  // namespace

ReferenceFolders DefaultReferenceFolders() { return {QM_SCREEN_REFERENCE_DIR, QM_SCREEN_ACTUAL_DIR}; }

std::string ReferencePath(const std::string& name, const ReferenceFolders& folders) {
  return InFolder(folders.references, name + ".png");
}

// The variable is read anew on each call, so a test can switch modes midway. Exactly "1" turns
// updating on; "0", "true" or an empty value do not.
bool UpdatingReferences() {
  const char* value = std::getenv("QM_UPDATE_REFERENCES");
  return value != nullptr && std::string(value) == "1";
}

MaskList ReferenceMasks(const std::string& name, const ReferenceFolders& folders) {
  return LoadMasks(InFolder(folders.references, name + ".masks"));
}

::testing::AssertionResult MatchesReference(const std::string& name, const ScreenPicture& picture,
                                            const ReferenceFolders& folders) {
  const MaskList masks = ReferenceMasks(name, folders);
  // A malformed masks file stops here even while updating, so no reference is replaced under masks
  // that could not be read.
  if (!masks.error.empty()) return ::testing::AssertionFailure() << masks.error;
  const std::string path = ReferencePath(name, folders);
  const std::optional<ScreenPicture> reference = LoadPng(path);
  // Empty in two cases, no reference and no difference, which is why the success test below also
  // asks for the reference.
  const std::optional<PictureDifference> difference =
      reference ? ComparePictures(*reference, picture, masks.rects) : std::nullopt;
  if (reference && !difference) {
    // What a failure left in the build tree would only mislead once the screen matches again.
    std::error_code ignored;
    fs::remove(InFolder(folders.actual, name + ".png"), ignored);
    fs::remove(InFolder(folders.actual, name + ".diff.png"), ignored);
    return ::testing::AssertionSuccess();
  }
  // Standing after the success test, this leaves a reference alone when the change lies wholly
  // under its masks.
  if (UpdatingReferences()) return WriteReference(name, picture, folders);

  auto failure = ::testing::AssertionFailure();
  if (!reference) {
    return failure << "no reference picture " << path << " (make references writes it for review)"
                   << WriteActual(name, picture, nullptr, masks.rects, folders);
  }
  // Sizes come first: when they differ, the pixel count, position and bounds were never filled in.
  if (difference->sizes_differ) {
    return failure << name << ": the screen is " << picture.width << " x " << picture.height
                   << ", the reference " << reference->width << " x " << reference->height
                   << WriteActual(name, picture, nullptr, masks.rects, folders);
  }
  return failure << name << ": " << difference->differing_pixels << " pixels differ from " << path
                 << "\n  first at " << difference->first_x << ", " << difference->first_y << ": expected "
                 << DescribeColour(difference->expected) << ", actual " << DescribeColour(difference->actual)
                 << "\n  differing rectangle (x y w h): " << Describe(difference->bounds)
                 << WriteActual(name, picture, &*reference, masks.rects, folders);
}

}  // namespace qm::testing
