#pragma once

// The text forms of values in the players' files.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace qm {

// A decimal integer with an optional sign, within 32 bits, and nothing else.
std::optional<int> DecimalInteger(std::string_view text);
// An integer value as it is, a text as DecimalInteger reads it; nothing for other kinds.
std::optional<int> IntegerValue(const Variant& value);

// Element text as XML gives it back: a carriage return, alone or before a line feed, reads
// back as a line feed, so it is written as one.
std::string XmlElementText(std::string_view text);

// A value for a file whose reader expands language keys ("%key%"): each "%" is doubled, so
// the reader gives the value back exactly.
std::string EscapeLanguageKeys(std::string_view text);

}  // namespace qm
