/*
 * Cuts parameter strings into name and value pairs. A lookup flows downwards: FindNameValue asks
 * SplitNameValuePairs for the pairs, which takes its pieces from SplitOutsideBraces, which uses
 * FindMatchingBrace to step over a nested list. Nothing is cached, so each lookup parses the whole
 * text again.
 */
#include "engine/core/param_string.h"

namespace qm {
namespace {

// Without the cast, bytes above 127 would be negative where char is signed and would count as
// blanks.
inline bool IsBlank(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

inline char UpperAscii(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }

}  // namespace

std::string_view TrimBlanksLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimBlanksRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimBlanks(std::string_view text) { return TrimBlanksRight(TrimBlanksLeft(text)); }

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

std::size_t FindMatchingBrace(std::string_view text, std::size_t start) {
  int depth = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}') {
      --depth;
    }
    // Tested after counting, so the opening brace has already raised depth to 1. From 0 in
    // "{a{b}c}" the depth peaks at 2 and returns to 0 at index 6.
    if (depth == 0) return i;
  }
  return std::string_view::npos;
}

TOneArrayOfString SplitOutsideBraces(std::string_view text, char separator) {
  TOneArrayOfString pieces;
  std::string_view rest = TrimBlanks(text);
  constexpr auto npos = std::string_view::npos;
  while (true) {
    std::size_t p = rest.find(separator);
    const std::size_t b = rest.find('{');
    // Only a brace group that opens before the first separator is skipped, and only the
    // first one: a second group before the same separator is not looked at.
    if (p != npos && b != npos && b < p) {
      const std::size_t e = FindMatchingBrace(rest, b);
      // With ";" as separator, "a={x;y};b=1" moves p from 4 to 7, so the first piece is "a={x;y}".
      if (e != npos) p = rest.find(separator, e + 1);
    }
    const std::string_view piece = (p == npos) ? rest : rest.substr(0, p);
    if (!piece.empty()) pieces.emplace_back(piece);
    if (p == npos) break;
    rest = rest.substr(p + 1);
  }
  return pieces;
}

TTwoArrayOfString SplitNameValuePairs(std::string_view text, char separator, char assign) {
  TTwoArrayOfString pairs;
  for (const std::string& piece : SplitOutsideBraces(text, separator)) {
    // The first assign character splits the piece, so "a=b=c" gives the name "a" and the value
    // "b=c".
    const std::size_t at = piece.find(assign);
    if (at == std::string::npos) continue;
    std::string_view name = TrimBlanksRight(std::string_view(piece).substr(0, at));
    std::string_view value = TrimBlanksLeft(std::string_view(piece).substr(at + 1));
    if (value.size() >= 2 && value.front() == '{' && value.back() == '}') {
      value = value.substr(1, value.size() - 2);
    }
    // Both views point into piece, so the pair needs its own strings.
    pairs.emplace_back(std::string(name), std::string(value));
  }
  return pairs;
}

std::optional<std::string> FindNameValue(std::string_view text, std::string_view name,
                                         char separator, char assign) {
  for (auto& [n, v] : SplitNameValuePairs(text, separator, assign)) {
    // A name with an empty value answers an empty string, which differs from nullopt.
    if (SameTextAscii(n, name)) return v;
  }
  return std::nullopt;
}

}  // namespace qm
