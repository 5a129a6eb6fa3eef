/*
 * Cuts a statement into lexemes in one pass from left to right. Each round skips blanks, then lets
 * the first character, at times with the one after it, choose between number, name and operator.
 * The local helper "add" records a lexeme and moves the position past it, so the two stay in step.
 * Lexeme texts are views, so the statement's characters must outlive the list.
 */
#include "scripting/expression/expression_lexer.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/param_string.h"
#include "engine/core/variant.h"

namespace qm {
namespace {

// These tests compare plain ASCII ranges, so the locale has no influence and other bytes are
// neither digits nor name characters.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

constexpr std::array<std::pair<std::string_view, ExprToken>, 7> kOperatorWords = {{
    {"div", ExprToken::Div},
    {"mod", ExprToken::Mod},
    {"in", ExprToken::In},
    {"not", ExprToken::Not},
    {"or", ExprToken::Or},
    {"and", ExprToken::And},
    {"xor", ExprToken::Xor},
}};

// Digits with an optional "." fraction and an optional exponent; "." is the only decimal mark.
std::size_t NumberLength(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  // An exponent counts only if a digit follows it: "2e5" has length 3, but "2e+" has length 1 and
  // leaves the "e" behind.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

std::vector<ExprLexeme> TokenizeExpression(std::string_view statement) {
  std::vector<ExprLexeme> lexemes;
  std::size_t pos = 0;
  auto add = [&](ExprToken token, std::size_t length) {
    // The text is cut at the old position, so this must come before the position moves.
    lexemes.push_back({token, statement.substr(pos, length), 0.0});
    pos += length;
  };
  while (true) {
    while (pos < statement.size() && IsBlank(statement[pos])) ++pos;
    if (pos >= statement.size()) {
      add(ExprToken::End, 0);
      return lexemes;
    }
    const std::string_view rest = statement.substr(pos);
    const char c = rest[0];
    // The zero character stands for "nothing follows" and matches none of the two-character
    // operators.
    const char next = rest.size() > 1 ? rest[1] : '\0';
    // A point starts a number only before a digit, so ".5" is a number and a lone "." ends as
    // Invalid.
    if (IsDigit(c) || (c == '.' && IsDigit(next))) {
      const std::size_t length = NumberLength(rest);
      const auto value = ParseFloat(rest.substr(0, length));
      if (!value || !std::isfinite(*value)) {
        add(ExprToken::Invalid, length);
        return lexemes;
      }
      add(ExprToken::Number, length);
      lexemes.back().number = *value;
      // A name glued to a number ("2x") is no lexeme of the language.
      if (pos < statement.size() && IsNameChar(statement[pos])) {
        // The number stays in the list, so "2x" yields Number "2" and then Invalid "x".
        add(ExprToken::Invalid, 1);
        return lexemes;
      }
      continue;
    }
    if (IsNameStart(c)) {
      std::size_t length = 1;
      while (length < rest.size() && IsNameChar(rest[length])) ++length;
      ExprToken token = ExprToken::Name;
      // Compared only after the whole name is taken, so "AND" is an operator while "android"
      // remains a name.
      for (const auto& [word, word_token] : kOperatorWords) {
        if (SameTextAscii(rest.substr(0, length), word)) token = word_token;
      }
      add(token, length);
      continue;
    }
    switch (c) {
      // The longer operator wins: "a+++b" reads as "a", "++", "+", "b".
      case '+': add(next == '+' ? ExprToken::PlusPlus : ExprToken::Plus, next == '+' ? 2 : 1); break;
      case '-': add(next == '-' ? ExprToken::MinusMinus : ExprToken::Minus, next == '-' ? 2 : 1); break;
      case '*': add(ExprToken::Star, 1); break;
      case '/': add(ExprToken::Slash, 1); break;
      case '^': add(ExprToken::Caret, 1); break;
      case '!': add(ExprToken::Bang, 1); break;
      case '%': add(ExprToken::Percent, 1); break;
      case '(': add(ExprToken::LeftParen, 1); break;
      case ')': add(ExprToken::RightParen, 1); break;
      case ',': add(ExprToken::Comma, 1); break;
      case '=': add(ExprToken::Equal, 1); break;
      case '<':
        if (next == '>') add(ExprToken::NotEqual, 2);
        else if (next == '=') add(ExprToken::LessEqual, 2);
        else add(ExprToken::Less, 1);
        break;
      case '>': add(next == '=' ? ExprToken::GreaterEqual : ExprToken::Greater, next == '=' ? 2 : 1); break;
      case ':':
        // A colon has no meaning of its own, so without "=" it stops the scan.
        if (next != '=') {
          add(ExprToken::Invalid, 1);
          return lexemes;
        }
        add(ExprToken::Assign, 2);
        break;
      default:
        add(ExprToken::Invalid, 1);
        return lexemes;
    }
  }
}

}  // namespace qm
