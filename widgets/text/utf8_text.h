#pragma once

// UTF-8 to code points and back, for the widgets that work per character.

#include <string>
#include <string_view>

namespace qm {

// Each malformed sequence (a stray or missing continuation byte, an overlong form, a
// surrogate, a value beyond U+10FFFF) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Code points that UTF-8 cannot carry are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace qm
