/*
 * Computes table-driven CRC-32 a byte at a time; both public functions run the same Step loop over
 * the shared table, and NameKey folds letter case first.
 */
#include "engine/core/crc32.h"

#include <array>

namespace qm {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // When the low bit is set, the polynomial is folded in after the shift.
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr auto kTable = MakeTable();

inline std::uint32_t Step(std::uint32_t crc, unsigned char byte) {
  return kTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) crc = Step(crc, static_cast<unsigned char>(ch));
  return ~crc;
}

std::uint32_t NameKey(std::string_view name) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : name) {
    auto byte = static_cast<unsigned char>(ch);
    // Other bytes pass unchanged, so NameKey("ab") equals Crc32("AB").
    if (byte >= 'a' && byte <= 'z') byte = static_cast<unsigned char>(byte - 'a' + 'A');
    crc = Step(crc, byte);
  }
  return ~crc;
}

}  // namespace qm
