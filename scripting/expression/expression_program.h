#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qm {

// The instruction set of compiled expressions: a stack machine over doubles whose variables
// are 32-bit float cells addressed by pointer. One list, so that the evaluator's dispatch
// table follows the enumeration.
#define QM_EXPR_OPS(X)                                                               \
  /* operands and variables */                                                       \
  X(PushConst)    /* value */                                                        \
  X(LoadVar)      /* cell */                                                         \
  X(StoreVar)     /* cell; the stored value stays on the stack */                    \
  X(StoreVarDrop) /* cell; statement form of StoreVar */                             \
  X(IncVar)       /* cell; ++, the new value is pushed */                            \
  X(IncVarDrop)                                                                      \
  X(DecVar) /* cell; -- */                                                           \
  X(DecVarDrop)                                                                      \
  X(Drop)                                                                            \
  /* control flow (target) */                                                        \
  X(Jump)                                                                            \
  X(JumpIfFalse) /* pops the condition */                                            \
  X(AndJump)     /* top = 0: jump keeping 0; else pop */                             \
  X(OrJump)      /* top <> 0: jump with 1; else pop */                               \
  X(Halt)        /* the end of the program */                                        \
  /* unary */                                                                        \
  X(Neg) X(Factorial) X(Percent) X(Not) X(ToBool) X(Exp) X(Ln) X(Log10) X(Sqr)       \
  X(Sqrt) X(Abs) X(Round) X(Trunc) X(Sin) X(Cos) X(Tan) X(ArcSin) X(ArcCos)          \
  X(ArcTan) X(Sinh) X(Cosh) X(Tanh) X(ArcSinh) X(ArcCosh) X(ArcTanh) X(DegToRad)     \
  X(RadToDeg)                                                                        \
  /* binary */                                                                       \
  X(Add) X(Sub) X(Mul) X(Div) X(IntDiv) X(IntMod) X(Pow) X(Equal) X(NotEqual)        \
  X(Less) X(LessEqual) X(Greater) X(GreaterEqual) X(Xor) X(LogN) X(IntPower) X(Max)  \
  X(Min) X(ArcTan2)                                                                  \
  /* random draws (never folded) */                                                  \
  X(Random) X(RandomInt) X(RandG)                                                    \
  /* the four arithmetic operations fused with a right operand that is a variable  */ \
  /* (cell) or a constant (value), which saves a dispatch each                      */ \
  X(AddVar) X(SubVar) X(MulVar) X(DivVar) X(AddConst) X(SubConst) X(MulConst)       \
  X(DivConst)

#define QM_EXPR_OP_ENUMERATOR(name) name,
enum class ExprOp : std::uint8_t { QM_EXPR_OPS(QM_EXPR_OP_ENUMERATOR) };
#undef QM_EXPR_OP_ENUMERATOR

struct ExprInstruction {
  ExprOp op;
  union {
    double value;
    float* cell;
    std::uint32_t target;
  };
};

// Stack effect and purity of an operation; jumps and variables are the builder's business.
struct ExprOpTraits {
  int pops;
  int pushes;
  bool pure;  // may be folded when every operand is a constant
};
ExprOpTraits GetExprOpTraits(ExprOp op);

// A compiled program: one instruction list for all statements, each statement leaving the
// stack empty, ended by Halt, and the stack depth it needs.
struct ExpressionProgram {
  std::vector<ExprInstruction> code;
  std::size_t stack_depth = 0;
};

// Appends instructions while tracking the stack depth, folds pure operations on constants
// and patches forward jumps.
class ExpressionProgramBuilder {
 public:
  void EmitConst(double value);
  // A nil cell (no storage) reads 0 and ignores writes.
  void EmitLoad(float* cell);
  void EmitStore(float* cell);
  void EmitIncrement(float* cell, bool up);
  // A pure operation on constant operands is computed now unless it fails (a failing one is
  // kept, so its error happens when the program runs, as every other run-time error).
  void Emit(ExprOp op);
  // Ends a statement: drops its value (fused into a final store or increment).
  void EndStatement();
  // A jump whose target is set later by PatchJump.
  std::size_t EmitJump(ExprOp op);
  void PatchJump(std::size_t jump);
  // Removes the last instruction, a load emitted by EmitLoad.
  void RemoveLastLoad();
  std::size_t size() const { return program_.code.size(); }
  ExpressionProgram Finish();

 private:
  void Append(const ExprInstruction& instruction, int pops, int pushes);
  bool TryFold(ExprOp op, int operands);
  bool TryFuseOperand(ExprOp op);

  ExpressionProgram program_;
  std::size_t depth_ = 0;
  std::size_t fold_barrier_ = 0;  // instructions before it may be jump targets' neighbours
};

}  // namespace qm
