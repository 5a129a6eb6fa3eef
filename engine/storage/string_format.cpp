/*
 * Converts between bytes and the text that carries them, either by plain copying or as hexadecimal
 * digits.
 */
#include "engine/storage/string_format.h"

namespace qm {

std::string TStringFormat::StrTo(std::string_view text) const { return std::string(text); }

std::string TStringFormat::ToStr(std::string_view bytes) const { return std::string(bytes); }

bool TStringFormat::IsValid(std::string_view) const { return true; }

namespace {

// The nibble of a digit, 16 for a prefix, -1 for a separator.
int CharTableIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c == 'X' || c == 'x' || c == '$') return 16;
  return -1;
}

}  // namespace

// Digits pair up through `high`, whatever separators stand between them. For "0x4A" the leading 0
// is pending when "x" discards it; then 4 waits in `high` and A completes the byte 0x4A. A last
// digit without a partner yields no byte.
std::string TStringFormat_HEX::StrTo(std::string_view text) const {
  std::string bytes;
  bytes.reserve(text.size() / 2);
  bool restarted = false;
  int high = -1;  // the pending high nibble
  for (const char c : text) {
    const int index = CharTableIndex(c);
    if (index < 0) continue;
    if (index == 16) {
      if (!restarted) {
        restarted = true;
        bytes.clear();
        high = -1;
      }
      continue;
    }
    if (high < 0) {
      high = index;
    } else {
      bytes.push_back(static_cast<char>(high << 4 | index));
      high = -1;
    }
  }
  return bytes;
}

std::string TStringFormat_HEX::ToStr(std::string_view bytes) const {
  std::string text(bytes.size() * 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Without the unsigned cast a byte from 0x80 up could be negative and index before the table.
    const auto b = static_cast<unsigned char>(bytes[i]);
    text[2 * i] = CharTable[b >> 4];
    text[2 * i + 1] = CharTable[b & 15];
  }
  return text;
}

}  // namespace qm
