/*
 * Converts between UTF-8 bytes and code points without ever reporting failure: what is invalid
 * becomes the replacement character in both directions. DecodeUtf8 consumes at least one byte per
 * step and so always ends. EncodeUtf8 feeds its characters one by one to AppendUtf8, which can
 * also be used alone to build up a string.
 */
#include "engine/text/utf8_text.h"

#include <cstdint>

namespace qm {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point takes at least one byte, so this capacity is enough.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t value = 0;
    // The least value that needs this sequence length; anything below it is overlong, such as C0
    // 80, which decodes to 0.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07, smallest = 0x10000;
    }
    // The length stays 0 for a stray continuation byte or a lead of F8 and above. Testing the end
    // of the text first keeps the loop from reading past a truncated sequence.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = IsContinuation(byte);
      // Six bits join per byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      value = (value << 6) | (byte & 0x3F);
    }
    valid = valid && value >= smallest && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    if (!valid) {
      out.push_back(kReplacement);
      // Skipping one byte, not the whole expected length, keeps valid text after a broken lead: C3
      // followed by "A" gives U+FFFD and "A".
      ++i;
      continue;
    }
    out.push_back(value);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

void AppendUtf8(char32_t code_point, std::string& out) {
  // Replaced before the length is chosen, so an invalid value takes the three-byte branch and is
  // written as EF BF BD.
  if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) code_point = kReplacement;
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    // The lead byte carries the top bits and each following byte six more: U+00E9 becomes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) AppendUtf8(c, out);
  return out;
}

}  // namespace qm
