/*
 * Executes compiled expressions on a stack machine. Run walks the instruction list and reads and
 * writes float cells through pointers held in the program, so those cells must outlive the
 * evaluator. EvaluatePure computes a single operator on operands the caller supplies, through the
 * same Unary and Binary templates, so both ways agree on results and errors. A failed check ends
 * Run at once, and cells written before it keep their new values.
 */
#include "scripting/expression/expression_evaluator.h"

#include <cmath>

#include "engine/core/random.h"
#include "scripting/expression/expression_operations.h"

namespace qm {
namespace {

// A value stored into a 32-bit cell; a double beyond the float range is an overflow.
inline bool StoreCell(float* cell, double& value) {
  const float stored = static_cast<float>(value);
  // Checked before the write, so a failed store leaves the cell's old value in place.
  if (!std::isfinite(stored)) return false;
  *cell = stored;
  // The caller goes on with the rounded float, so an assignment used as a value equals what a
  // later load of the cell gives.
  value = stored;
  return true;
}

// Reports the value after the step: a cell holding 4 stepped by -1 stores and yields 3.
inline bool StepCell(float* cell, float step, double& value) {
  const float stored = *cell + step;
  if (!std::isfinite(stored)) return false;
  *cell = stored;
  value = stored;
  return true;
}

}  // namespace

namespace expr {

// Unary works in place, so the operand is copied into the result first; the result is meaningful
// only when this answers true.
bool EvaluatePure(ExprOp op, const double* operands, double& result) {
#define QM_EXPR_UNARY(name)                  \
  case ExprOp::name:                         \
    result = operands[0];                    \
    return Unary<ExprOp::name>(result);
#define QM_EXPR_BINARY(name) \
  case ExprOp::name:         \
    return Binary<ExprOp::name>(operands[0], operands[1], result);
  switch (op) {
    QM_EXPR_PURE_UNARY_OPS(QM_EXPR_UNARY)
    QM_EXPR_PURE_BINARY_OPS(QM_EXPR_BINARY)
    default:
      // Operators that need cells, jumps or random numbers end up here.
      return false;
  }
#undef QM_EXPR_UNARY
#undef QM_EXPR_BINARY
}

}  // namespace expr

// The extra slot is for the first push, which spills the placeholder top that Run starts with.
ExpressionEvaluator::ExpressionEvaluator(ExpressionProgram program)
    : program_(std::move(program)), stack_(new double[program_.stack_depth + 1]) {}

// Direct threading: every instruction ends with its own jump to the next one's code, so the
// processor predicts each of those jumps separately. The top of the stack lives in a
// register (top); the memory stack holds the values below it.
bool ExpressionEvaluator::Run() {
#define QM_EXPR_LABEL(name) &&op_##name,
  // Indexed by the operator's numeric value, so QM_EXPR_OPS must list the operators in the order
  // of the enum. Label addresses and computed goto are a GCC and Clang extension.
  static const void* const kDispatch[] = {QM_EXPR_OPS(QM_EXPR_LABEL)};
#undef QM_EXPR_LABEL
  const ExprInstruction* const code = program_.code.data();
  const ExprInstruction* pc = code;
  double* sp = stack_.get();  // one past the value below the top
  double top = 0.0;
  double scratch;
#define QM_EXPR_DISPATCH() goto* kDispatch[static_cast<int>(pc->op)]
#define QM_EXPR_NEXT() \
  ++pc;                \
  QM_EXPR_DISPATCH()
// Targets are indexes from the start of the program, not offsets from the current instruction.
#define QM_EXPR_JUMP()    \
  pc = code + pc->target; \
  QM_EXPR_DISPATCH()
#define QM_EXPR_CHECK(ok) \
  if (!(ok)) return false
#define QM_EXPR_PUSH() *sp++ = top
#define QM_EXPR_POP() top = *--sp

  QM_EXPR_DISPATCH();

op_PushConst:
  QM_EXPR_PUSH();
  top = pc->value;
  QM_EXPR_NEXT();
op_LoadVar:
  QM_EXPR_PUSH();
  top = *pc->cell;
  QM_EXPR_NEXT();
// Keeps the stored value on the stack as the result of the assignment; the Drop form below removes
// it.
op_StoreVar:
  QM_EXPR_CHECK(StoreCell(pc->cell, top));
  QM_EXPR_NEXT();
op_StoreVarDrop:
  QM_EXPR_CHECK(StoreCell(pc->cell, top));
  QM_EXPR_POP();
  QM_EXPR_NEXT();
op_IncVar:
  QM_EXPR_PUSH();
  QM_EXPR_CHECK(StepCell(pc->cell, 1.0f, top));
  QM_EXPR_NEXT();
op_IncVarDrop:
  // Steps into scratch because nothing was pushed and top still belongs to the enclosing
  // expression.
  QM_EXPR_CHECK(StepCell(pc->cell, 1.0f, scratch));
  QM_EXPR_NEXT();
op_DecVar:
  QM_EXPR_PUSH();
  QM_EXPR_CHECK(StepCell(pc->cell, -1.0f, top));
  QM_EXPR_NEXT();
op_DecVarDrop:
  QM_EXPR_CHECK(StepCell(pc->cell, -1.0f, scratch));
  QM_EXPR_NEXT();
op_Drop:
  QM_EXPR_POP();
  QM_EXPR_NEXT();
op_Jump:
  QM_EXPR_JUMP();
op_JumpIfFalse:
  // The condition is popped before the test, so both paths continue with the same stack depth.
  scratch = top;
  QM_EXPR_POP();
  if (!expr::IsTrue(scratch)) {
    QM_EXPR_JUMP();
  }
  QM_EXPR_NEXT();
op_AndJump:
  // A false left operand becomes the result 0.0 and the right one is skipped. Otherwise the left
  // is dropped and the right operand's code supplies the value.
  if (!expr::IsTrue(top)) {
    top = 0.0;
    QM_EXPR_JUMP();
  }
  QM_EXPR_POP();
  QM_EXPR_NEXT();
op_OrJump:
  if (expr::IsTrue(top)) {
    top = 1.0;
    QM_EXPR_JUMP();
  }
  QM_EXPR_POP();
  QM_EXPR_NEXT();
op_Halt:
  return true;

#define QM_EXPR_UNARY(name)                                    \
  op_##name : QM_EXPR_CHECK(expr::Unary<ExprOp::name>(top)); \
  QM_EXPR_NEXT();
// The left operand lies in memory and the right one in top: for 7 - 2, *sp is 7 and top is 2.
#define QM_EXPR_BINARY(name)                                      \
  op_##name : --sp;                                               \
  QM_EXPR_CHECK(expr::Binary<ExprOp::name>(*sp, top, top));       \
  QM_EXPR_NEXT();
  QM_EXPR_PURE_UNARY_OPS(QM_EXPR_UNARY)
  QM_EXPR_PURE_BINARY_OPS(QM_EXPR_BINARY)
#undef QM_EXPR_UNARY
#undef QM_EXPR_BINARY

#define QM_EXPR_FUSED(name)                                                     \
  op_##name##Var : QM_EXPR_CHECK(expr::Binary<ExprOp::name>(top, *pc->cell, top)); \
  QM_EXPR_NEXT();                                                               \
  op_##name##Const : QM_EXPR_CHECK(expr::Binary<ExprOp::name>(top, pc->value, top)); \
  QM_EXPR_NEXT();
  QM_EXPR_FUSED(Add)
  QM_EXPR_FUSED(Sub)
  QM_EXPR_FUSED(Mul)
  QM_EXPR_FUSED(Div)
#undef QM_EXPR_FUSED

op_Random:
  QM_EXPR_PUSH();
  top = Random();
  QM_EXPR_NEXT();
op_RandomInt: {
  const auto bound = TryTruncToInt64(top);
  // A bound that does not convert to a whole number is a run-time error.
  QM_EXPR_CHECK(bound);
  top = static_cast<double>(RandomInt(*bound));
  QM_EXPR_NEXT();
}
op_RandG:
  --sp;
  top = RandomGauss(*sp, top);
  QM_EXPR_CHECK(std::isfinite(top));
  QM_EXPR_NEXT();

#undef QM_EXPR_DISPATCH
#undef QM_EXPR_NEXT
#undef QM_EXPR_JUMP
#undef QM_EXPR_CHECK
#undef QM_EXPR_PUSH
#undef QM_EXPR_POP
}

}  // namespace qm
