#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/stream.h"
#include "engine/vfs/zip_pack.h"

namespace qm {

inline constexpr char kPackExtension[] = ".qpk";
inline constexpr char kResourcePrefix[] = "res:";

// One root of the virtual file system: a folder, or a zip pack standing in for it (the file
// named like the root, or the root plus ".qpk", or for "res:NAME" the embedded blob NAME).
// Roots and names are data paths ("\" separators).
class TResourceReader {
 public:
  enum class Kind { None, Folder, Zip };

  // A trailing "\" of `root` is dropped. Failures leave the kind None.
  explicit TResourceReader(std::string_view root);

  Kind kind() const { return kind_; }
  const std::string& root() const { return root_; }

  // The file `name` under the root: a file stream of the folder's file, or the pack entry in
  // memory; nullptr when the root does not hold it.
  std::unique_ptr<TStream> OpenFile(std::string_view name);
  // The pack entry `name` ("\" or "/" separators, letter case ignored); nullptr for a folder.
  std::unique_ptr<TStream> ReadZipEntry(std::string_view name);

 private:
  std::string root_;
  Kind kind_ = Kind::None;
  std::string folder_;  // the system path of a folder root, letter case resolved
  std::unique_ptr<TZipPack> pack_;
};

}  // namespace qm
