/*
 * Keeps a process-wide table of byte blobs, guarded by a mutex; both functions upper-case the
 * name, so lookups ignore ASCII case.
 */
#include "platform/embedded_data.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace qm::platform {
namespace {

struct TEmbeddedTable {
  std::mutex mutex;
  std::unordered_map<std::string, TEmbeddedData> blobs;  // by upper-cased name
};

TEmbeddedTable& Table() {
  // Built on first use, so that static initializers elsewhere can register data in whatever order
  // they run.
  static TEmbeddedTable table;
  return table;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

void RegisterEmbeddedData(std::string_view name, const unsigned char* bytes, std::size_t size) {
  TEmbeddedTable& table = Table();
  std::lock_guard lock(table.mutex);
  // A repeated name replaces the earlier entry. The bytes are not copied and must outlive their
  // use.
  table.blobs[UpperAscii(name)] = TEmbeddedData{bytes, size};
}

std::optional<TEmbeddedData> FindEmbeddedData(std::string_view name) {
  TEmbeddedTable& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.blobs.find(UpperAscii(name));
  if (found == table.blobs.end()) return std::nullopt;
  return found->second;
}

}  // namespace qm::platform
