#pragma once

#include <string>
#include <string_view>

namespace qm {

// The code page that "ANSI" text means here.
inline constexpr std::string_view kAnsiCodePage = "WINDOWS-1252";

// `text` in the named code page, as UTF-8. A name that iconv does not know, or text that is
// not valid in it, is read as Windows-1252 instead; the bytes that Windows-1252 leaves
// undefined stand for the code points of the same number. Never fails.
std::string CodePageToUtf8(std::string_view text, std::string_view code_page);

// UTF-8 text in the ANSI code page; every character it cannot hold, and every broken
// UTF-8 byte, becomes "?".
std::string WideToAnsiText(std::string_view utf8);

}  // namespace qm
