#include "scripting/expression/expression_parser.h"

#include <vector>

#include "engine/core/param_string.h"
#include "scripting/expression/expression_lexer.h"
#include "scripting/expression/expression_vocabulary.h"

// The grammar, from the loosest binding to the tightest:
//
//   statement  := assignment End
//   assignment := logic [ ":=" assignment ]     the target is a bare variable; right to left
//   logic      := negation { ("or" | "and" | "xor") negation }
//   negation   := "not" negation | comparison
//   comparison := sum { ("=" | "<>" | "<" | "<=" | ">" | ">=") sum }
//   sum        := product { ("+" | "-") product }
//   product    := power { ("*" | "/" | "div" | "mod") power }
//   power      := member { "^" member }
//   member     := signed { "in" signed }         "in" compares as "="
//   signed     := ("-" | "+") signed | postfix
//   postfix    := primary { "!" | "%" }
//   primary    := number | "(" assignment ")" | word "(" arguments ")" | "pi" | "random"
//               | variable [ "++" | "--" ]
//
// Decisions of the classic Pascal expression evaluators where the language leaves a point
// open:
// - Every binary operator is left-associative, "^" too: 2^3^2 is (2^3)^2 = 64. Unary minus
//   binds tighter than "^": -2^2 is 4.
// - "and", "or", "xor" and "not" are logical: a value other than 0 is true, the result is 1
//   or 0. "and" and "or" stop as soon as their left operand decides them (short-circuit, the
//   Pascal default); "or", "and" and "xor" share one level.
// - "div" and "mod" work on both operands truncated towards zero to 64-bit integers; the
//   quotient truncates towards zero and the remainder has the sign of the dividend.
// - A domain error is a run-time error that stops the program, as the floating-point unit's
//   exceptions stop those evaluators: a division (also div and mod) by zero, a square root or
//   logarithm outside its domain, an overflow, a Round, Trunc or integer operand beyond the
//   64-bit range, the factorial of a negative number or of more than 170. So no cell ever
//   receives NaN or an infinity.
// - "!" is the factorial of the operand truncated towards zero; "%" multiplies by 0.01. Both
//   follow their operand and bind before a sign in front of it: -3! is -(3!). "++" and "--"
//   follow a variable and give its new value; like "<>", "<=", ">=" and ":=" they are read
//   as one symbol wherever the two characters meet, so "a--b" is no subtraction.
// - "if" evaluates only the branch that its condition chooses (a value other than 0 is true).
// - "=" (and "in", "<>") compare within 1e-30; words and variables ignore letter case; a
//   variable shadows a word of the same name unless the name is followed by "(".
// - An assignment gives the value that the variable holds afterwards (as a 32-bit float).

namespace qm {
namespace {

struct SyntaxError {};

// Nesting deeper than this is refused, so hostile text cannot exhaust the parser's stack.
constexpr int kMaxNesting = 200;

class StatementParser {
 public:
  StatementParser(std::vector<ExprLexeme> lexemes, ExpressionProgramBuilder& builder,
                  std::span<const ExpressionVariable> variables)
      : lexemes_(std::move(lexemes)), builder_(builder), variables_(variables) {}

  void ParseStatement() {
    ParseAssignment();
    Expect(ExprToken::End);
    builder_.EndStatement();
  }

 private:
  struct Nesting {
    explicit Nesting(int& depth) : depth_(depth) {
      if (++depth_ > kMaxNesting) throw SyntaxError{};
    }
    ~Nesting() { --depth_; }
    int& depth_;
  };

  const ExprLexeme& Peek() const { return lexemes_[pos_]; }
  ExprToken PeekToken() const { return lexemes_[pos_].token; }
  const ExprLexeme& Next() {
    const ExprLexeme& lexeme = lexemes_[pos_];
    if (lexeme.token != ExprToken::End && lexeme.token != ExprToken::Invalid) ++pos_;
    return lexeme;
  }
  bool Accept(ExprToken token) {
    if (PeekToken() != token) return false;
    Next();
    return true;
  }
  void Expect(ExprToken token) {
    if (!Accept(token)) throw SyntaxError{};
  }

  void ParseAssignment() {
    Nesting nesting(depth_);
    const std::size_t start = builder_.size();
    ParseLogic();
    if (PeekToken() != ExprToken::Assign) return;
    const bool bare_variable = has_bare_variable_ && bare_variable_.start == start &&
                               bare_variable_.end == builder_.size() &&
                               builder_.size() == start + 1;
    if (!bare_variable) throw SyntaxError{};
    float* const target = bare_variable_.cell;
    has_bare_variable_ = false;
    Next();
    builder_.RemoveLastLoad();
    ParseAssignment();
    builder_.EmitStore(target);
  }

  void ParseLogic() {
    ParseNegation();
    while (true) {
      const ExprToken token = PeekToken();
      if (token == ExprToken::And || token == ExprToken::Or) {
        Next();
        const std::size_t jump =
            builder_.EmitJump(token == ExprToken::And ? ExprOp::AndJump : ExprOp::OrJump);
        ParseNegation();
        builder_.Emit(ExprOp::ToBool);
        builder_.PatchJump(jump);
      } else if (token == ExprToken::Xor) {
        Next();
        ParseNegation();
        builder_.Emit(ExprOp::Xor);
      } else {
        return;
      }
    }
  }

  void ParseNegation() {
    Nesting nesting(depth_);
    if (Accept(ExprToken::Not)) {
      ParseNegation();
      builder_.Emit(ExprOp::Not);
      return;
    }
    ParseComparison();
  }

  void ParseComparison() {
    ParseSum();
    while (true) {
      ExprOp op;
      switch (PeekToken()) {
        case ExprToken::Equal: op = ExprOp::Equal; break;
        case ExprToken::NotEqual: op = ExprOp::NotEqual; break;
        case ExprToken::Less: op = ExprOp::Less; break;
        case ExprToken::LessEqual: op = ExprOp::LessEqual; break;
        case ExprToken::Greater: op = ExprOp::Greater; break;
        case ExprToken::GreaterEqual: op = ExprOp::GreaterEqual; break;
        default: return;
      }
      Next();
      ParseSum();
      builder_.Emit(op);
    }
  }

  void ParseSum() {
    ParseProduct();
    while (true) {
      ExprOp op;
      switch (PeekToken()) {
        case ExprToken::Plus: op = ExprOp::Add; break;
        case ExprToken::Minus: op = ExprOp::Sub; break;
        default: return;
      }
      Next();
      ParseProduct();
      builder_.Emit(op);
    }
  }

  void ParseProduct() {
    ParsePower();
    while (true) {
      ExprOp op;
      switch (PeekToken()) {
        case ExprToken::Star: op = ExprOp::Mul; break;
        case ExprToken::Slash: op = ExprOp::Div; break;
        case ExprToken::Div: op = ExprOp::IntDiv; break;
        case ExprToken::Mod: op = ExprOp::IntMod; break;
        default: return;
      }
      Next();
      ParsePower();
      builder_.Emit(op);
    }
  }

  void ParsePower() {
    ParseMember();
    while (Accept(ExprToken::Caret)) {
      ParseMember();
      builder_.Emit(ExprOp::Pow);
    }
  }

  void ParseMember() {
    ParseSigned();
    while (Accept(ExprToken::In)) {
      ParseSigned();
      builder_.Emit(ExprOp::Equal);
    }
  }

  void ParseSigned() {
    Nesting nesting(depth_);
    if (Accept(ExprToken::Minus)) {
      ParseSigned();
      builder_.Emit(ExprOp::Neg);
    } else if (Accept(ExprToken::Plus)) {
      ParseSigned();
    } else {
      ParsePostfix();
    }
  }

  void ParsePostfix() {
    ParsePrimary();
    while (true) {
      if (Accept(ExprToken::Bang)) {
        builder_.Emit(ExprOp::Factorial);
      } else if (Accept(ExprToken::Percent)) {
        builder_.Emit(ExprOp::Percent);
      } else {
        return;
      }
    }
  }

  void ParsePrimary() {
    const ExprLexeme& lexeme = Next();
    switch (lexeme.token) {
      case ExprToken::Number:
        builder_.EmitConst(lexeme.number);
        return;
      case ExprToken::LeftParen:
        ParseAssignment();
        Expect(ExprToken::RightParen);
        return;
      case ExprToken::Name:
        ParseName(lexeme.text);
        return;
      default:
        throw SyntaxError{};
    }
  }

  void ParseName(std::string_view name) {
    if (PeekToken() == ExprToken::LeftParen) {
      ParseCall(name);
      return;
    }
    if (const ExpressionVariable* variable = FindVariable(name)) {
      if (Accept(ExprToken::PlusPlus)) {
        builder_.EmitIncrement(variable->cell, true);
      } else if (Accept(ExprToken::MinusMinus)) {
        builder_.EmitIncrement(variable->cell, false);
      } else {
        const std::size_t start = builder_.size();
        builder_.EmitLoad(variable->cell);
        bare_variable_ = {start, builder_.size(), variable->cell};
        has_bare_variable_ = true;
      }
      return;
    }
    const ExprWord* word = FindExprWord(name);
    if (word == nullptr) throw SyntaxError{};
    if (word->kind == ExprWordKind::Constant) {
      builder_.EmitConst(word->value);
    } else if (word->kind == ExprWordKind::Function && word->arity == 0) {
      builder_.Emit(word->op);
    } else {
      throw SyntaxError{};
    }
  }

  void ParseCall(std::string_view name) {
    const ExprWord* word = FindExprWord(name);
    if (word == nullptr || word->kind == ExprWordKind::Constant) throw SyntaxError{};
    Expect(ExprToken::LeftParen);
    if (word->kind == ExprWordKind::Conditional) {
      ParseConditional();
      return;
    }
    for (int i = 0; i < word->arity; ++i) {
      if (i > 0) Expect(ExprToken::Comma);
      ParseAssignment();
    }
    Expect(ExprToken::RightParen);
    builder_.Emit(word->op);
  }

  // if(condition, then, else): condition; JumpIfFalse L1; then; Jump L2; L1: else; L2:
  void ParseConditional() {
    ParseAssignment();
    Expect(ExprToken::Comma);
    const std::size_t to_else = builder_.EmitJump(ExprOp::JumpIfFalse);
    ParseAssignment();
    Expect(ExprToken::Comma);
    const std::size_t to_end = builder_.EmitJump(ExprOp::Jump);
    builder_.PatchJump(to_else);
    ParseAssignment();
    Expect(ExprToken::RightParen);
    builder_.PatchJump(to_end);
  }

  const ExpressionVariable* FindVariable(std::string_view name) const {
    for (const ExpressionVariable& variable : variables_) {
      if (SameTextAscii(variable.name, name)) return &variable;
    }
    return nullptr;
  }

  struct BareVariable {
    std::size_t start = 0;
    std::size_t end = 0;
    float* cell = nullptr;
  };

  std::vector<ExprLexeme> lexemes_;
  std::size_t pos_ = 0;
  ExpressionProgramBuilder& builder_;
  std::span<const ExpressionVariable> variables_;
  int depth_ = 0;
  BareVariable bare_variable_;
  bool has_bare_variable_ = false;
};

// The text's lines without their line breaks ("\r\n", "\n" or "\r").
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

std::optional<ExpressionProgram> CompileExpression(std::string_view text,
                                                   std::span<const ExpressionVariable> variables) {
  ExpressionProgramBuilder builder;
  for (std::string_view line : SplitLines(text)) {
    line = TrimBlanks(line);
    if (line.empty() || line.starts_with("//")) continue;
    try {
      StatementParser(TokenizeExpression(line), builder, variables).ParseStatement();
    } catch (const SyntaxError&) {
      return std::nullopt;
    }
  }
  return builder.Finish();
}

}  // namespace qm
