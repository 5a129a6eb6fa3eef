#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

// The parameter-string notation: name=value pieces separated by one character ("\" for
// parameter lists); a value in braces may hold a nested list.
using TOneArrayOfString = std::vector<std::string>;
using TTwoArrayOfString = std::vector<std::pair<std::string, std::string>>;

inline constexpr char kParamSeparator = '\\';
inline constexpr char kParamAssign = '=';

// From the "{" at `start`, the position where the brace count returns to 0; npos when the
// text ends first.
std::size_t FindMatchingBrace(std::string_view text, std::size_t start);

// Splits at `separator`, skipping the first brace group that stands before a separator.
// Empty pieces are dropped.
TOneArrayOfString SplitOutsideBraces(std::string_view text, char separator = kParamSeparator);

// One pair per piece holding `assign`: the name trimmed on the right, the value trimmed on
// the left and stripped of one enclosing pair of braces.
TTwoArrayOfString SplitNameValuePairs(std::string_view text, char separator = kParamSeparator,
                                      char assign = kParamAssign);

// The value of the first pair whose name equals `name` ignoring letter case.
std::optional<std::string> FindNameValue(std::string_view text, std::string_view name,
                                         char separator = kParamSeparator,
                                         char assign = kParamAssign);

// Blanks in the sense of the notation: every character up to and including the space.
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimBlanksLeft(std::string_view text);
std::string_view TrimBlanksRight(std::string_view text);

// ASCII letter case ignored, as the notation's names are compared.
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace qm
