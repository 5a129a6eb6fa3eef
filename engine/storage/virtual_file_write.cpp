#include "engine/storage/virtual_file_write.h"

#include "platform/file_store.h"

namespace qm {

bool WriteVirtualFileAtomically(std::string_view path, std::string_view bytes) {
  const std::string native = VirtualWritePath(path);
  return !native.empty() && platform::WriteFileAtomically(native, bytes);
}

}  // namespace qm
