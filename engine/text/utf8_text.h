#pragma once

// UTF-8 text and its code points, for the places that work per character (the edit box,
// list rows, fonts).

#include <string>
#include <string_view>

namespace qm {

// The code points of UTF-8 text. A broken or overlong sequence, a surrogate or a value past
// U+10FFFF gives U+FFFD for its first byte, and decoding goes on after that byte.
std::u32string DecodeUtf8(std::string_view text);

// Code points as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(char32_t code_point, std::string& out);

}  // namespace qm
