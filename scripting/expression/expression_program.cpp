/*
 * Turns the parser's calls into one stack-machine instruction list and keeps the running stack
 * depth beside it. Emit first tries to compute a pure operation on constants, then to merge its
 * right operand into the operation, and only then appends a plain instruction. PatchJump marks the
 * point where branches join, and the rewriting steps look at that mark so that they don't alter
 * code that only one branch runs. EndStatement leaves the stack empty between statements, and
 * Finish closes the list and hands it over.
 */
#include "scripting/expression/expression_program.h"

#include <algorithm>

#include "scripting/expression/expression_operations.h"

namespace qm {
namespace {

ExprInstruction MakeInstruction(ExprOp op) {
  ExprInstruction instruction;
  instruction.op = op;
  // Gives the union a defined payload even for operations that take no operand.
  instruction.value = 0.0;
  return instruction;
}

ExprInstruction MakeConst(double value) {
  ExprInstruction instruction = MakeInstruction(ExprOp::PushConst);
  instruction.value = value;
  return instruction;
}

ExprInstruction MakeCellInstruction(ExprOp op, float* cell) {
  ExprInstruction instruction = MakeInstruction(op);
  instruction.cell = cell;
  return instruction;
}

}  // namespace

ExprOpTraits GetExprOpTraits(ExprOp op) {
  switch (op) {
    case ExprOp::PushConst:
    case ExprOp::LoadVar:
    case ExprOp::IncVar:
    case ExprOp::DecVar:
    case ExprOp::Random:
      return {0, 1, false};
    case ExprOp::IncVarDrop:
    case ExprOp::DecVarDrop:
    case ExprOp::Halt:
      return {0, 0, false};
    case ExprOp::StoreVar:
    case ExprOp::RandomInt:
    case ExprOp::AddVar:
    case ExprOp::SubVar:
    case ExprOp::MulVar:
    case ExprOp::DivVar:
    case ExprOp::AddConst:
    case ExprOp::SubConst:
    case ExprOp::MulConst:
    case ExprOp::DivConst:
      return {1, 1, false};
    // A jump of an "if" carries its branch's value to the join; for the depth count it
    // leaves the stack as it was before the branch, where the other branch starts.
    case ExprOp::StoreVarDrop:
    case ExprOp::Drop:
    case ExprOp::Jump:
    case ExprOp::JumpIfFalse:
    // A taken jump keeps the left value as the result; otherwise it is popped and the right
    // operand pushes one in its place, so both paths meet at the same depth.
    case ExprOp::AndJump:
    case ExprOp::OrJump:
      return {1, 0, false};
    case ExprOp::RandG:
      return {2, 1, false};
    case ExprOp::Neg:
    case ExprOp::Factorial:
    case ExprOp::Percent:
    case ExprOp::Not:
    case ExprOp::ToBool:
    case ExprOp::Exp:
    case ExprOp::Ln:
    case ExprOp::Log10:
    case ExprOp::Sqr:
    case ExprOp::Sqrt:
    case ExprOp::Abs:
    case ExprOp::Round:
    case ExprOp::Trunc:
    case ExprOp::Sin:
    case ExprOp::Cos:
    case ExprOp::Tan:
    case ExprOp::ArcSin:
    case ExprOp::ArcCos:
    case ExprOp::ArcTan:
    case ExprOp::Sinh:
    case ExprOp::Cosh:
    case ExprOp::Tanh:
    case ExprOp::ArcSinh:
    case ExprOp::ArcCosh:
    case ExprOp::ArcTanh:
    case ExprOp::DegToRad:
    case ExprOp::RadToDeg:
      return {1, 1, true};
    case ExprOp::Add:
    case ExprOp::Sub:
    case ExprOp::Mul:
    case ExprOp::Div:
    case ExprOp::IntDiv:
    case ExprOp::IntMod:
    case ExprOp::Pow:
    case ExprOp::Equal:
    case ExprOp::NotEqual:
    case ExprOp::Less:
    case ExprOp::LessEqual:
    case ExprOp::Greater:
    case ExprOp::GreaterEqual:
    case ExprOp::Xor:
    case ExprOp::LogN:
    case ExprOp::IntPower:
    case ExprOp::Max:
    case ExprOp::Min:
    case ExprOp::ArcTan2:
      return {2, 1, true};
  }
  // Every enumerator has a case above. A new operation needs one too, or the depth count would
  // ignore it.
  return {0, 0, false};
}

// The caller must not pop more than depth_ holds, since the count is unsigned. stack_depth is a
// high-water mark that later folding doesn't lower: 1+2 ends as one constant but still reports 2.
void ExpressionProgramBuilder::Append(const ExprInstruction& instruction, int pops, int pushes) {
  program_.code.push_back(instruction);
  depth_ = depth_ - static_cast<std::size_t>(pops) + static_cast<std::size_t>(pushes);
  program_.stack_depth = std::max(program_.stack_depth, depth_);
}

void ExpressionProgramBuilder::EmitConst(double value) { Append(MakeConst(value), 0, 1); }

void ExpressionProgramBuilder::EmitLoad(float* cell) {
  if (cell == nullptr) {
    EmitConst(0.0);
  } else {
    Append(MakeCellInstruction(ExprOp::LoadVar, cell), 0, 1);
  }
}

void ExpressionProgramBuilder::EmitStore(float* cell) {
  if (cell == nullptr) {
    // The write is ignored; the assignment gives what the cell reads afterwards.
    Append(MakeInstruction(ExprOp::Drop), 1, 0);
    EmitConst(0.0);
  } else {
    Append(MakeCellInstruction(ExprOp::StoreVar, cell), 1, 1);
  }
}

void ExpressionProgramBuilder::EmitIncrement(float* cell, bool up) {
  if (cell == nullptr) {
    EmitConst(0.0);
  } else {
    Append(MakeCellInstruction(up ? ExprOp::IncVar : ExprOp::DecVar, cell), 0, 1);
  }
}

// Operands count only if they all lie at or after fold_barrier_. In if(c,1,2)+3 the barrier is 5
// and the code has 6 instructions, fewer than 5+2, so 2+3 is not folded; otherwise the branch
// giving 1 would miss the addition.
bool ExpressionProgramBuilder::TryFold(ExprOp op, int operands) {
  const std::size_t count = static_cast<std::size_t>(operands);
  auto& code = program_.code;
  if (count == 0 || code.size() < fold_barrier_ + count) return false;
  // Two slots suffice because no pure operation pops more than two; the left operand goes first.
  double values[2];
  for (std::size_t i = 0; i < count; ++i) {
    const ExprInstruction& operand = code[code.size() - count + i];
    if (operand.op != ExprOp::PushConst) return false;
    values[i] = operand.value;
  }
  double result;
  if (!expr::EvaluatePure(op, values, result)) return false;
  code.resize(code.size() - count);
  depth_ -= count;
  EmitConst(result);
  return true;
}

// Rewrites the last load or constant in place, keeping its cell or value: a-b becomes LoadVar a,
// SubVar b. The left operand stays on the stack. An instruction exactly at the barrier may be
// fused, because every path that reaches it has already pushed the left operand.
bool ExpressionProgramBuilder::TryFuseOperand(ExprOp op) {
  auto& code = program_.code;
  if (code.size() <= fold_barrier_) return false;
  ExprInstruction& operand = code.back();
  const bool is_var = operand.op == ExprOp::LoadVar;
  if (!is_var && operand.op != ExprOp::PushConst) return false;
  switch (op) {
    case ExprOp::Add: operand.op = is_var ? ExprOp::AddVar : ExprOp::AddConst; break;
    case ExprOp::Sub: operand.op = is_var ? ExprOp::SubVar : ExprOp::SubConst; break;
    case ExprOp::Mul: operand.op = is_var ? ExprOp::MulVar : ExprOp::MulConst; break;
    case ExprOp::Div: operand.op = is_var ? ExprOp::DivVar : ExprOp::DivConst; break;
    default: return false;
  }
  --depth_;  // the operand is no longer pushed
  return true;
}

void ExpressionProgramBuilder::Emit(ExprOp op) {
  const ExprOpTraits traits = GetExprOpTraits(op);
  // Folding must come before fusing: fusing 2+3 first would leave PushConst 2, AddConst 3 instead
  // of 5.
  if (traits.pure && TryFold(op, traits.pops)) return;
  if (TryFuseOperand(op)) return;
  Append(MakeInstruction(op), traits.pops, traits.pushes);
}

void ExpressionProgramBuilder::EndStatement() {
  auto& code = program_.code;
  // The last instruction may be fused only when no jump lands behind it.
  if (!code.empty() && fold_barrier_ < code.size()) {
    ExprInstruction& last = code.back();
    switch (last.op) {
      case ExprOp::StoreVar:
        last.op = ExprOp::StoreVarDrop;
        --depth_;
        return;
      case ExprOp::IncVar:
        last.op = ExprOp::IncVarDrop;
        --depth_;
        return;
      case ExprOp::DecVar:
        last.op = ExprOp::DecVarDrop;
        --depth_;
        return;
      case ExprOp::PushConst:
      // A bare value has no effect, so it is removed rather than pushed and dropped.
      case ExprOp::LoadVar:
        code.pop_back();
        --depth_;
        return;
      default:
        break;
    }
  }
  // Reached also when a jump lands right behind the last instruction, as in a lone if(c,1,2): the
  // Drop then serves both branches.
  Append(MakeInstruction(ExprOp::Drop), 1, 0);
}

std::size_t ExpressionProgramBuilder::EmitJump(ExprOp op) {
  const ExprOpTraits traits = GetExprOpTraits(op);
  Append(MakeInstruction(op), traits.pops, traits.pushes);
  return program_.code.size() - 1;
}

// The target is the next instruction to be appended, so call this before emitting anything that
// follows the join.
void ExpressionProgramBuilder::PatchJump(std::size_t jump) {
  program_.code[jump].target = static_cast<std::uint32_t>(program_.code.size());
  fold_barrier_ = program_.code.size();
}

// Moves the program out without resetting the depth or barrier, so the builder is finished after
// this call.
ExpressionProgram ExpressionProgramBuilder::Finish() {
  program_.code.push_back(MakeInstruction(ExprOp::Halt));
  return std::move(program_);
}

// Lets the parser take back a variable's load once ":=" shows it to be a target. For a nil cell
// the removed instruction is the constant 0.
void ExpressionProgramBuilder::RemoveLastLoad() {
  program_.code.pop_back();
  --depth_;
}

}  // namespace qm
