/*
 * Maps a virtual path to the native path to be written, then hands the bytes to the platform's
 * atomic write. An empty native path is the sign for "not writable" between the two functions.
 */
#include "engine/storage/virtual_file_write.h"

#include "engine/vfs/system_path.h"
#include "platform/file_store.h"
#include "platform/files.h"

namespace qm {

namespace {
constexpr std::string_view kAppPathMacro = "%apppath%";
constexpr std::string_view kResourcePrefix = "res:";
}  // namespace

std::string VirtualWritePath(std::string_view path) {
  if (StartsWithIgnoringCase(path, kResourcePrefix)) return {};
  std::string text(path);
  for (auto at = text.find(kAppPathMacro); at != std::string::npos;
       at = text.find(kAppPathMacro, at)) {
    text.replace(at, kAppPathMacro.size(), platform::ExecutableFolder());
  }
  std::string target = ToSystemPath(text);
  // The data were written for a file system that ignores letter case, as the reader does.
  if (auto existing = FindPathIgnoringCase(target)) return *existing;
  // The file is new but its folder may exist under another spelling: for "data/new.xml" beside a
  // folder "Data" the result is "Data/new.xml", which avoids a second folder that differs only in
  // case.
  if (const auto slash = target.rfind('/'); slash != std::string::npos && slash > 0) {
    if (auto folder = FindPathIgnoringCase(target.substr(0, slash))) {
      return *folder + target.substr(slash);
    }
  }
  return target;
}

bool WriteVirtualFileAtomically(std::string_view path, std::string_view bytes) {
  const std::string native = VirtualWritePath(path);
  return !native.empty() && platform::WriteFileAtomically(native, bytes);
}

}  // namespace qm
