/*
 * Converts text between UTF-8 bytes and code points, one character at a time. Neither direction
 * reports an error: what cannot be carried over turns into U+FFFD and the conversion goes on. The
 * two functions share no state and keep to the same limits.
 */
#include "widgets/text/utf8_text.h"

namespace qm {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // The length stays 0 for a stray continuation byte or a lead from 0xF8 up, so that byte alone
    // is replaced.
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    }
    int taken = 1;
    bool valid = length != 0;
    while (valid && taken < length) {
      if (i + static_cast<std::size_t>(taken) >= text.size() ||
          !IsContinuation(static_cast<unsigned char>(text[i + static_cast<std::size_t>(taken)]))) {
        valid = false;
        break;
      }
      code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(taken)]) & 0x3F);
      ++taken;
    }
    // The minimum catches overlong forms: C0 AF decodes to 0x2F, below 0x80, and gives one U+FFFD
    // for both bytes.
    if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
    out.push_back(valid ? code : kReplacement);
    // A byte that broke the sequence is not counted, so it is read again as a lead: E2 82 41 gives
    // U+FFFD and then "A".
    i += static_cast<std::size_t>(taken);
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t code : text) {
    // Replaced before the length is chosen, so U+FFFD itself takes the three-byte form EF BF BD.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

}  // namespace qm
