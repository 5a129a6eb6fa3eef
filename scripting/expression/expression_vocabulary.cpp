/*
 * Maps the words of the expression language to what the parser emits for them. The parser looks a
 * name up here, and the entry's kind decides whether it becomes a constant, a call or a
 * conditional.
 */
#include "scripting/expression/expression_vocabulary.h"

#include <array>
#include <numbers>

#include "engine/core/param_string.h"

namespace qm {
namespace {

constexpr ExprWord Fn(std::string_view name, int arity, ExprOp op) {
  return {name, ExprWordKind::Function, arity, op, 0.0};
}

// A function's arity must equal the pops that GetExprOpTraits gives for its operation, since the
// parser pushes that many arguments before emitting it. For "pi" only the value is used, and "if"
// has its own parsing path that reads neither arity nor op.
constexpr std::array kWords = {
    ExprWord{"pi", ExprWordKind::Constant, 0, ExprOp::PushConst, std::numbers::pi},
    ExprWord{"if", ExprWordKind::Conditional, 3, ExprOp::JumpIfFalse, 0.0},
    Fn("random", 0, ExprOp::Random),
    Fn("random_int", 1, ExprOp::RandomInt),
    Fn("randg", 2, ExprOp::RandG),
    Fn("exp", 1, ExprOp::Exp),
    Fn("ln", 1, ExprOp::Ln),
    Fn("log10", 1, ExprOp::Log10),
    Fn("logN", 2, ExprOp::LogN),
    Fn("power", 2, ExprOp::Pow),
    Fn("pow", 2, ExprOp::Pow),
    Fn("intpower", 2, ExprOp::IntPower),
    Fn("sqr", 1, ExprOp::Sqr),
    Fn("sqrt", 1, ExprOp::Sqrt),
    Fn("abs", 1, ExprOp::Abs),
    Fn("round", 1, ExprOp::Round),
    Fn("trunc", 1, ExprOp::Trunc),
    Fn("max", 2, ExprOp::Max),
    Fn("min", 2, ExprOp::Min),
    Fn("sin", 1, ExprOp::Sin),
    Fn("cos", 1, ExprOp::Cos),
    Fn("tan", 1, ExprOp::Tan),
    Fn("arcsin", 1, ExprOp::ArcSin),
    Fn("arccos", 1, ExprOp::ArcCos),
    Fn("arctan", 1, ExprOp::ArcTan),
    Fn("arctan2", 2, ExprOp::ArcTan2),
    Fn("sinh", 1, ExprOp::Sinh),
    Fn("cosh", 1, ExprOp::Cosh),
    Fn("tanh", 1, ExprOp::Tanh),
    Fn("arcsinh", 1, ExprOp::ArcSinh),
    Fn("arccosh", 1, ExprOp::ArcCosh),
    Fn("arctanh", 1, ExprOp::ArcTanh),
    Fn("degtorad", 1, ExprOp::DegToRad),
    Fn("radtodeg", 1, ExprOp::RadToDeg),
};

}  // namespace

// The result points into the static table, so it stays valid; an unknown name gives nullptr.
const ExprWord* FindExprWord(std::string_view name) {
  for (const ExprWord& word : kWords) {
    if (SameTextAscii(word.name, name)) return &word;
  }
  return nullptr;
}

}  // namespace qm
