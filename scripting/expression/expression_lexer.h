#pragma once

#include <string_view>
#include <vector>

namespace qm {

enum class ExprToken {
  End,
  Invalid,  // a character or number form the language does not have
  Number,
  Name,
  Plus,
  Minus,
  PlusPlus,
  MinusMinus,
  Star,
  Slash,
  Caret,
  Bang,
  Percent,
  LeftParen,
  RightParen,
  Comma,
  Assign,  // :=
  Equal,
  NotEqual,  // <>
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  // the operator words, matched without regard to letter case
  Div,
  Mod,
  In,
  Not,
  Or,
  And,
  Xor,
};

struct ExprLexeme {
  ExprToken token = ExprToken::End;
  std::string_view text;  // a view into the statement's text
  double number = 0.0;    // the value of a Number
};

// Splits one statement into lexemes; the list always ends with an End lexeme, or with an
// Invalid one at the first character that starts no lexeme. Blanks separate lexemes; "++",
// "--", "<>", "<=", ">=" and ":=" are taken whole wherever they stand.
std::vector<ExprLexeme> TokenizeExpression(std::string_view statement);

}  // namespace qm
