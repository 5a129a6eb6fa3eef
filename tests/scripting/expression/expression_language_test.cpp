/*
 * Feeds small programs to the expression compiler and evaluator and compares the cells afterwards,
 * which pins down precedence, operators, accepted text, domain errors, functions and random draws.
 * CompileAndRun binds the variable names to storage and reports one of three outcomes; CheckCases
 * drives it over tables of programs with their cells before and after. The tests for non-finite
 * cells and random draws call CompileAndRun themselves, because their results need other
 * comparisons. Each program gets its own fresh set of cells, so no case depends on the one before
 * it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "scripting/expression/expression_evaluator.h"
#include "scripting/expression/expression_parser.h"

namespace qm {
namespace {

// The cells x, y, z, r of every case; "missing" is a variable without storage.
using Cells = std::array<float, 4>;

// A program can be refused as a whole before anything runs, or be accepted and stop partway. The
// two are kept apart because they may leave different cells behind.
enum class Outcome { Runs, CompileFails, RunFails };

// Variables are bound by address, so the program writes straight into the caller's cells, and
// whatever it stored before failing is still there on return.
Outcome CompileAndRun(const std::string& text, Cells& cells) {
  const ExpressionVariable variables[] = {
      {"x", &cells[0]}, {"y", &cells[1]}, {"z", &cells[2]}, {"r", &cells[3]}, {"missing", nullptr}};
  std::optional<ExpressionProgram> program = CompileExpression(text, variables);
  // Nothing has run yet at this point, which is why a refused program leaves the cells as they
  // were.
  if (!program) return Outcome::CompileFails;
  ExpressionEvaluator evaluator(std::move(*program));
  return evaluator.Run() ? Outcome::Runs : Outcome::RunFails;
}

// The starting cells matter as much as the final ones: a 9 in r shows that a result of 0 was
// really stored and not just left over.
struct Case {
  std::string program;
  Cells before;
  Outcome outcome;
  Cells after;  // for CompileFails: unchanged
};

constexpr double kPi = std::numbers::pi;
constexpr Cells kZero = {0, 0, 0, 0};
// Expected cells when r alone differs from zero. The cast is explicit because braces do not accept
// a narrowing from a double that is not a constant.
constexpr Cells R(double r) { return {0, 0, 0, static_cast<float>(r)}; }

void CheckCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Cells cells = c.before;
    EXPECT_EQ(CompileAndRun(c.program, cells), c.outcome);
    // After a refused compile the cells are compared with their starting values, so the last
    // column is not read and such rows may leave it as {}.
    const Cells& expected = c.outcome == Outcome::CompileFails ? c.before : c.after;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // The tolerance grows with the expected value but never falls below 1e-5: 1024 may be off by
      // about 0.01, 0.5 by 0.00001. A NaN cell fails, since no comparison with it holds.
      EXPECT_NEAR(cells[i], expected[i], 1e-5 * std::max(1.0f, std::fabs(expected[i])))
          << "cell " << "xyzr"[i];
    }
  }
}

// The results tell the groupings apart: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64 and not 2 ^ 9 = 512, and 1
// or 0 and 0 gives 0 where a tighter "and" would give 1. The factorial sign binds tighter than the
// minus, so -3! is -(3!) = -6.
TEST(ExpressionLanguage, PrecedenceAndAssociativity) {
  CheckCases({
      {"r := 2 + 3 * 4", kZero, Outcome::Runs, R(14)},
      {"r := (2 + 3) * 4", kZero, Outcome::Runs, R(20)},
      {"r := 10 - 4 - 3", kZero, Outcome::Runs, R(3)},
      {"r := 2 * 3 ^ 2", kZero, Outcome::Runs, R(18)},
      {"r := -2 ^ 2", kZero, Outcome::Runs, R(4)},  // unary minus binds tighter than ^
      {"r := 2 ^ 3 ^ 2", kZero, Outcome::Runs, R(64)},
      {"r := 2 ^ -1", kZero, Outcome::Runs, R(0.5)},
      {"r := -3!", kZero, Outcome::Runs, R(-6)},
      {"r := 1 + 2 in 3", kZero, Outcome::Runs, R(1)},  // 1 + (2 in 3)
      {"r := 1 + 1 = 2", kZero, Outcome::Runs, R(1)},   // comparison below arithmetic
      {"r := 2 * 3 > 5 + 1", kZero, Outcome::Runs, R(0)},
      {"r := not 1 = 2", kZero, Outcome::Runs, R(1)},  // not (1 = 2)
      {"r := not 0 and 0", kZero, Outcome::Runs, R(0)},  // (not 0) and 0
      {"r := 1 or 0 and 0", kZero, Outcome::Runs, R(0)},  // one level, left to right
      {"r := x := 3", kZero, Outcome::Runs, {3, 0, 0, 3}},  // := lowest, right to left
      {"r := (x := 2) + 1", kZero, Outcome::Runs, {2, 0, 0, 3}},
      {"r := x + 1 > 2 and y", {2, 5, 0, 0}, Outcome::Runs, {2, 5, 0, 1}},
  });
}

// div and mod cut both operands to whole numbers and round the quotient toward zero, so mod takes
// the sign of its left side: -7 mod 3 is -1, 7 mod -3 is 1. x++ yields the new value: with x = 1,
// x++ * 2 is 4. The logical words answer 0 or 1, as 3 and 5 shows, and skip the right side once
// the left decides, which leaves x at 4.
TEST(ExpressionLanguage, OperatorsOnValues) {
  // Names ignore case, so X and SQRT match x and sqrt. An assignment to missing yields what a read
  // of it would, so r := (missing := 5) stores 0 and not 5.
  CheckCases({
      {"r := 7 / 2", kZero, Outcome::Runs, R(3.5)},
      {"r := 7 div 2", kZero, Outcome::Runs, R(3)},
      {"r := -7 div 2", kZero, Outcome::Runs, R(-3)},
      {"r := 7.9 div 2.9", kZero, Outcome::Runs, R(3)},  // 7 div 2
      {"r := -7 mod 3", kZero, Outcome::Runs, R(-1)},
      {"r := 7 mod -3", kZero, Outcome::Runs, R(1)},
      {"r := 5!", kZero, Outcome::Runs, R(120)},
      {"r := 3.7!", kZero, Outcome::Runs, R(6)},
      {"r := 50%", kZero, Outcome::Runs, R(0.5)},
      {"r := +4", kZero, Outcome::Runs, R(4)},
      {"r := 1 <> 2", kZero, Outcome::Runs, R(1)},
      {"r := 2 <= 2", kZero, Outcome::Runs, R(1)},
      {"r := 1 >= 2", kZero, Outcome::Runs, R(0)},
      {"r := 1 < 2", kZero, Outcome::Runs, R(1)},
      {"r := 0.1 + 0.2 = 0.3", kZero, Outcome::Runs, R(0)},  // equal within 1e-30 only
      {"r := 3 and 5", kZero, Outcome::Runs, R(1)},
      {"r := 2 xor 0", kZero, Outcome::Runs, R(1)},
      {"r := 1 xor 1", kZero, Outcome::Runs, R(0)},
      {"r := 0 and x++", {4, 0, 0, 9}, Outcome::Runs, {4, 0, 0, 0}},  // short-circuit
      {"r := 1 or x++", {4, 0, 0, 9}, Outcome::Runs, {4, 0, 0, 1}},
      {"r := 0 or x++", {4, 0, 0, 9}, Outcome::Runs, {5, 0, 0, 1}},
      {"x++", {1.5, 0, 0, 0}, Outcome::Runs, {2.5, 0, 0, 0}},
      {"r := x++ * 2", {1, 0, 0, 0}, Outcome::Runs, {2, 0, 0, 4}},
      {"r := x--", {1, 0, 0, 9}, Outcome::Runs, {0, 0, 0, 0}},
      {"x := 2\nx := x * x\ny := x + 1", kZero, Outcome::Runs, {4, 5, 0, 0}},
      {"X := 1\nR := SQRT(16) + PI - pi", kZero, Outcome::Runs, {1, 0, 0, 4}},
      {"r := 2 * pi", kZero, Outcome::Runs, R(2 * kPi)},
      // folding must not join constants across the two branches of an "if"
      {"r := if(x, 1, 2) + 3", kZero, Outcome::Runs, R(5)},
      {"r := if(x, 1, 2) + 3", {1, 0, 0, 0}, Outcome::Runs, {1, 0, 0, 4}},
      {"r := if(0, 1 / 0, 3)", kZero, Outcome::Runs, R(3)},  // only the chosen branch runs
      {"r := if(x > 1, x++, y--)", {2, 5, 0, 0}, Outcome::Runs, {3, 5, 0, 3}},
      // a variable without storage reads 0 and keeps no value
      {"missing := 5\nr := missing + 1", kZero, Outcome::Runs, R(1)},
      {"r := (missing := 5)", {0, 0, 0, 9}, Outcome::Runs, kZero},
      {"missing++\nr := missing", {0, 0, 0, 9}, Outcome::Runs, kZero},
  });
}

// A comment needs a line of its own, though it may be indented; after a statement it is refused.
// Lines may end in a plain newline or in carriage return and newline, and a program of blank lines
// runs and changes nothing.
TEST(ExpressionLanguage, LinesCommentsAndCompileErrors) {
  // The row that starts from sevens shows that its good first line never runs. 1e999 is too large
  // even for a double and is refused here, while 1e39 compiles and fails only when it is stored.
  // The 500 nested parentheses are balanced, so their refusal shows a limit on depth.
  CheckCases({
      {"// a comment\n\n   r := 1\n   // indented comment\r\nx := 2\r\n", kZero, Outcome::Runs,
       {2, 0, 0, 1}},
      {"\n  \t\n", {1, 2, 3, 4}, Outcome::Runs, {1, 2, 3, 4}},
      // one bad line switches the whole program off, the lines before it included
      {"r := 1\nx := (2\ny := 3", {7, 7, 7, 7}, Outcome::CompileFails, {}},
      {"r := unknown", kZero, Outcome::CompileFails, {}},
      {"r := 1 // trailing comment", kZero, Outcome::CompileFails, {}},
      {"1 := 2", kZero, Outcome::CompileFails, {}},
      {"x + 1 := 2", kZero, Outcome::CompileFails, {}},
      // the target is one variable name, also where the left side folds to one value
      {"missing + 1 := 2", kZero, Outcome::CompileFails, {}},
      {"-missing := 2", kZero, Outcome::CompileFails, {}},
      {"+x := 2", kZero, Outcome::CompileFails, {}},
      {"r := 2x", kZero, Outcome::CompileFails, {}},
      {"r := 1,5", kZero, Outcome::CompileFails, {}},
      {"r := 3--2", kZero, Outcome::CompileFails, {}},
      {"r := max(1)", kZero, Outcome::CompileFails, {}},
      {"r := max(1, 2, 3)", kZero, Outcome::CompileFails, {}},
      {"r := sin", kZero, Outcome::CompileFails, {}},
      {"r := pi()", kZero, Outcome::CompileFails, {}},
      {"r := 1e999", kZero, Outcome::CompileFails, {}},
      {"r := 1 ; x := 2", kZero, Outcome::CompileFails, {}},
      {"r := 5++", kZero, Outcome::CompileFails, {}},
      {"r := " + std::string(500, '(') + "1" + std::string(500, ')'), kZero,
       Outcome::CompileFails, {}},
  });
}

// Errors in constant expressions such as 0 / 0 have to surface when the program runs, not when it
// is compiled, so that earlier statements still take effect: in the first row r keeps its 1 and y
// := 5 is never reached.
TEST(ExpressionLanguage, DomainErrorsStopTheRun) {
  // The limits differ by operation: 5 mod 0.5 divides by 0 once 0.5 is cut to a whole number, 171!
  // exceeds a double's 1.8e308, and trunc(1e30) exceeds a 64-bit integer. Dividing the lowest such
  // integer by -1 would give one more than the highest, yet the matching mod has the plain answer
  // 0 and must run.
  CheckCases({
      // the statements before the failing one have run, none after it
      {"r := 1\nx := 1 / 0\ny := 5", kZero, Outcome::RunFails, R(1)},
      {"r := 0 / 0", kZero, Outcome::RunFails, kZero},
      {"r := 1 div 0", kZero, Outcome::RunFails, kZero},
      {"r := 5 mod 0.5", kZero, Outcome::RunFails, kZero},
      {"r := sqrt(-1)", kZero, Outcome::RunFails, kZero},
      {"r := ln(0)", kZero, Outcome::RunFails, kZero},
      {"r := logN(1, 5)", kZero, Outcome::RunFails, kZero},
      {"r := logN(0, 5)", kZero, Outcome::RunFails, kZero},
      {"r := logN(x, 1)", kZero, Outcome::RunFails, kZero},  // base 0 from a cell
      {"r := logN(-2, 8)", kZero, Outcome::RunFails, kZero},
      {"r := logN(2, 0)", kZero, Outcome::RunFails, kZero},
      {"r := logN(2, -8)", kZero, Outcome::RunFails, kZero},
      {"r := arcsin(2)", kZero, Outcome::RunFails, kZero},
      {"r := exp(1000)", kZero, Outcome::RunFails, kZero},
      {"r := 0 ^ -1", kZero, Outcome::RunFails, kZero},
      {"r := trunc(1e30)", kZero, Outcome::RunFails, kZero},
      {"r := 1e30 div 2", kZero, Outcome::RunFails, kZero},
      {"r := (-1)!", kZero, Outcome::RunFails, kZero},
      {"r := 171!", kZero, Outcome::RunFails, kZero},
      {"r := 1e39", kZero, Outcome::RunFails, kZero},  // beyond a 32-bit cell
      {"r := -9223372036854775808 div -1", kZero, Outcome::RunFails, kZero},
      {"r := -9223372036854775808 mod -1", {0, 0, 0, 9}, Outcome::Runs, kZero},
  });
}

// A cell may hold NaN or infinity from outside (an input, another function's output); the
// program reads it unchecked, but no store lets it, or anything made of it, into a cell.
TEST(ExpressionLanguage, NonFiniteCellsNeverSpreadToOtherCells) {
  // There is no column of starting cells, as every program begins with the bad value in x, 2 in y
  // and 0 in z and r.
  struct Spread {
    std::string program;
    Outcome outcome;
    float r;  // afterwards
  };
  // In the two-line programs r := 1 shows that the failed store ends the run, since r stays 0. x =
  // x answers 0 for both bad values: NaN equals nothing, and the difference of two infinities is
  // NaN. As a condition both count as nonzero, so the if yields 1.
  const Spread cases[] = {
      {"r := x", Outcome::RunFails, 0},
      {"r := -x", Outcome::RunFails, 0},
      {"r := abs(x)", Outcome::RunFails, 0},
      {"r := y + x", Outcome::RunFails, 0},
      {"r := x * 0", Outcome::RunFails, 0},
      {"r := x / 2", Outcome::RunFails, 0},
      {"r := sin(x)", Outcome::RunFails, 0},
      {"r := trunc(x)", Outcome::RunFails, 0},
      {"y := x\nr := 1", Outcome::RunFails, 0},
      {"x++\nr := 1", Outcome::RunFails, 0},
      // a comparison or a condition answers with a number
      {"r := x = x", Outcome::Runs, 0},
      {"r := if(x, 1, 2)", Outcome::Runs, 1},
  };
  // Both kinds are needed because they take different paths: infinity stays infinite in x / 2 but
  // turns into NaN in x * 0 and sin(x).
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    for (const Spread& c : cases) {
      SCOPED_TRACE(c.program + " with x = " + std::to_string(bad));
      Cells cells = {bad, 2, 0, 0};
      EXPECT_EQ(CompileAndRun(c.program, cells), c.outcome);
      // The other cells are compared exactly. x is left out because NaN never equals itself, so an
      // equality check on it would fail even when it is unchanged.
      EXPECT_EQ(cells[1], 2.0f);
      EXPECT_EQ(cells[2], 0.0f);
      EXPECT_EQ(cells[3], c.r);
    }
  }
}

// Some rows fix argument order and rounding: logN takes the base first, so logN(2, 8) is 3; round
// sends 2.5 to 2 and 3.5 to 4; intpower cuts -2.9 to -2, giving 0.25. The random words get
// arguments that leave one possible result: randg(5, 0) is 5, and random_int of 1 or less is 0.
TEST(ExpressionLanguage, EveryWord) {
  CheckCases({
      {"r := pi", kZero, Outcome::Runs, R(kPi)},
      {"r := if(2, 3, 4)", kZero, Outcome::Runs, R(3)},
      {"r := if(0, 3, 4)", kZero, Outcome::Runs, R(4)},
      {"r := exp(1)", kZero, Outcome::Runs, R(std::exp(1.0))},
      {"r := ln(exp(2))", kZero, Outcome::Runs, R(2)},
      {"r := log10(1000)", kZero, Outcome::Runs, R(3)},
      {"r := logN(2, 8)", kZero, Outcome::Runs, R(3)},
      {"r := logN(0.5, 4)", kZero, Outcome::Runs, R(-2)},
      {"r := power(2, 10)", kZero, Outcome::Runs, R(1024)},
      {"r := pow(9, 0.5)", kZero, Outcome::Runs, R(3)},
      {"r := intpower(2, -2.9)", kZero, Outcome::Runs, R(0.25)},
      {"r := sqr(-3)", kZero, Outcome::Runs, R(9)},
      {"r := sqrt(16)", kZero, Outcome::Runs, R(4)},
      {"r := abs(-2.5)", kZero, Outcome::Runs, R(2.5)},
      {"x := round(2.5)\ny := round(3.5)\nr := round(-2.6)", kZero, Outcome::Runs, {2, 4, 0, -3}},
      {"r := trunc(-2.7)", kZero, Outcome::Runs, R(-2)},
      {"x := max(2, 3)\nr := min(2, 3)", kZero, Outcome::Runs, {3, 0, 0, 2}},
      {"r := sin(pi / 2)", kZero, Outcome::Runs, R(1)},
      {"r := cos(pi)", kZero, Outcome::Runs, R(-1)},
      {"r := tan(pi / 4)", kZero, Outcome::Runs, R(1)},
      {"r := arcsin(1)", kZero, Outcome::Runs, R(kPi / 2)},
      {"r := arccos(0)", kZero, Outcome::Runs, R(kPi / 2)},
      {"r := arctan(1)", kZero, Outcome::Runs, R(kPi / 4)},
      {"r := arctan2(1, 2)", kZero, Outcome::Runs, R(std::atan(0.5))},  // of x / y
      {"r := sinh(1)", kZero, Outcome::Runs, R(std::sinh(1.0))},
      {"r := cosh(1)", kZero, Outcome::Runs, R(std::cosh(1.0))},
      {"r := tanh(1)", kZero, Outcome::Runs, R(std::tanh(1.0))},
      {"r := arcsinh(1)", kZero, Outcome::Runs, R(std::asinh(1.0))},
      {"r := arccosh(2)", kZero, Outcome::Runs, R(std::acosh(2.0))},
      {"r := arctanh(0.5)", kZero, Outcome::Runs, R(std::atanh(0.5))},
      {"r := degtorad(180)", kZero, Outcome::Runs, R(kPi)},
      {"r := radtodeg(pi)", kZero, Outcome::Runs, R(180)},
      {"r := randg(5, 0)", kZero, Outcome::Runs, R(5)},
      {"r := random_int(1)", {0, 0, 0, 9}, Outcome::Runs, kZero},
      {"r := random_int(0) + random_int(-3)", {0, 0, 0, 9}, Outcome::Runs, kZero},
  });
}

TEST(ExpressionLanguage, RandomDrawsStayInTheirRanges) {
  // A fixed seed makes the draws repeat from one test run to the next. It is set once before the
  // loop, because seeding inside it would give all 200 programs the same numbers.
  SetRandomSeed(7);
  bool seen[5] = {};
  for (int i = 0; i < 200; ++i) {
    Cells cells = kZero;
    // random works with and without parentheses, unlike pi, which refuses them. random_int cuts
    // 5.9 to 5, so its results run from 0 to 4.
    ASSERT_EQ(CompileAndRun("x := random\ny := random()\nr := random_int(5.9)", cells),
              Outcome::Runs);
    EXPECT_GE(cells[0], 0.0f);
    EXPECT_LT(cells[0], 1.0f);
    EXPECT_GE(cells[1], 0.0f);
    EXPECT_LT(cells[1], 1.0f);
    // The range checks on r have to stop the test, not just report, because the value is used
    // below as an index into the five places of seen.
    ASSERT_GE(cells[3], 0.0f);
    ASSERT_LT(cells[3], 5.0f);
    ASSERT_EQ(cells[3], std::trunc(cells[3]));
    seen[static_cast<int>(cells[3])] = true;
  }
  // With 200 even draws over five values, missing one by chance has odds of about 5 x 0.8 ^ 200,
  // so a gap here points to a wrong range.
  for (bool s : seen) EXPECT_TRUE(s);
}

}  // namespace
}  // namespace qm
