/*
 * Checks the arithmetic of the function types on small tables of cells. Column 0 holds the outputs
 * and the later columns the operands, so a case is a type name, its columns and the expected
 * outputs; the shared checker builds, binds, prepares and calculates a new function for each one.
 * Random draws, NaN and the pixel search need live cells or a picture handle and have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/random.h"
#include "engine/surface/surface.h"
#include "scripting/params/cell_references.h"
#include "tests/scripting/function_test_support.h"

namespace qm {
namespace {

using test::Columns;

struct FormulaCase {
  std::string type;
  Columns columns;  // column 0 starts at 9 where an output must stay unchanged
  std::vector<float> outputs;
};

// The output count is asserted before the values are indexed. A failed assertion leaves only this
// helper, so the remaining cases of that call are skipped, while a wrong value is reported and the
// loop goes on.
void CheckFormulas(const std::vector<FormulaCase>& cases) {
  for (const FormulaCase& c : cases) {
    const FunctionPtr function = test::MakeFunction(c.type, c.columns);
    ASSERT_TRUE(function);
    function->Bind(nullptr);
    function->Prepare();
    function->Calculate();
    const std::vector<float> outputs = test::Outputs(*function);
    ASSERT_EQ(outputs.size(), c.outputs.size()) << c.type;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      EXPECT_NEAR(outputs[i], c.outputs[i], 1e-4) << c.type << " output " << i;
    }
  }
}

// Output i is computed from column i + 1: substr gives 10 - 3 - 2 = 5, division 8 / 2 = 4 and
// polinom2 1 x 2^2 + 2 x 2 + 3 = 11. The random rows are exact because their bounds leave 0 as the
// one possible draw, to which the other cells are added: 0 + 3 + 4 = 7.
TEST(ChannelFunctions, OneResultPerColumn) {
  // A switch column holds the selector, the number of choices, the choices and a default: selector
  // 3 of 2 gives the default 30, and a column without that last cell leaves its output at 9. The
  // linear segment gives 10 + (20 - 10) x 5 / 10 = 15; a duration of 0 goes straight to the end
  // value 20, and a missing one leaves 9.
  CheckFormulas({
      {"function_sum", {{9, 9}, {1, 2, 3}, {4, 5, 6}}, {6, 15}},
      {"function_sum", {{9, 9}, {}, {4}}, {0, 4}},  // a column without cells sums to 0
      {"function_substr", {{9, 9}, {}, {10, 3, 2}}, {0, 5}},
      {"function_multiply", {{9, 9}, {}, {2, 3, 4}}, {1, 24}},
      {"function_division", {{9, 9}, {}, {8, 0, 2}}, {0, 4}},  // zero divisors are skipped
      {"function_polinom2", {{9, 9}, {2, 1, 2, 3}, {2, 1}}, {11, 4}},  // missing cells read 0
      {"function_switch",
       {{9, 9, 9, 9}, {1, 2, 10, 20, 30}, {2, 2, 10, 20, 30}, {3, 2, 10, 20, 30}, {1, 2, 10, 20}},
       {10, 20, 30, 9}},
      {"function_linear_segment", {{9, 9, 9}, {10, 20, 5, 10}, {10, 20, 5, 0}, {10, 20, 5}},
       {15, 20, 9}},
      {"function_sin",
       {{9, 9, 9, 9}, {2, 250, 1000}, {2, 250, 1000, 1}, {2, 250, 1000, 0, 1, 0.5f}, {2, 250, 0}},
       {2, -2, 3.5f, 9}},
      {"function_random", {{9, 9}, {}, {0, 3, 4}}, {0, 7}},
      // a bound of 0 or below draws 0
      {"function_int_random", {{9, 9, 9, 9}, {}, {0, 5}, {-4, 1}, {1, 2}}, {0, 5, 1, 2}},
  });
}

// The values are folded strictly from left to right, without precedence: 7, 2, 3 with minus and
// times gives 15, not 1.
TEST(PairedColumnFunctions, ArithmeticOperators) {
  // Output i folds value column 2i + 1 with operator column 2i + 2.
  const std::vector<std::pair<std::vector<float>, std::vector<float>>> channels = {
      {{7, 2, 3}, {1, 2}},          // (7 - 2) x 3 = 15
      {{7, 3}, {6}},                // 7 mod 3 = 1
      {{-7, 3}, {6}},               // the remainder keeps the dividend's sign: -1
      {{-7, 2}, {7}},               // div truncates towards zero: -3
      {{7.9f, 2.9f}, {7}},          // on the truncated values: 3
      {{7, 2}, {3}},                // 3.5
      {{7, 9, 1}, {4, 5}},          // max then min: 1
      {{7, 0}, {3}},                // division by zero: 0
      {{7, 0}, {6}},                // mod by zero: 0
      {{7, 0.5f}, {7}},             // div by a divisor that truncates to zero: 0
      {{1e30f, 7}, {6}},            // beyond 64 bits truncates to 0: 0
      {{7, 5}, {9}},                // an unknown code leaves d: 7
      {{7, 5}, {}},                 // a missing operator cell reads 0, "+": 12
  };
  const std::vector<float> expected = {15, 1, -1, -3, 3, 3.5f, 1, 0, 0, 0, 0, 7, 12};
  // The braces make a list of one column, with one output cell per channel. Pushing values and
  // then operators puts channel 3, for example, in columns 7 and 8.
  Columns columns{std::vector<float>(channels.size(), 9.0f)};
  for (const auto& [values, operators] : channels) {
    columns.push_back(values);
    columns.push_back(operators);
  }
  CheckFormulas({{"function_arithmetic", columns, expected}});
}

TEST(PairedColumnFunctions, ArithmeticKeepsNaNOutOfItsOutput) {
  const FunctionPtr function = test::MakeFunction("function_arithmetic", {{9}, {0, 7}, {6}});
  function->Bind(nullptr);
  // NaN is written after Bind, which would otherwise restore the initial 0.
  function->GetParamSpace()->SetValue(1, 0, std::numeric_limits<float>::quiet_NaN());
  function->Calculate();  // Trunc(NaN) mod 7
  EXPECT_EQ(function->GetOutput(0), 0.0f);
}

TEST(PairedColumnFunctions, IntervalAndPiecewise) {
  // Each input of the interval function has its own threshold and value columns.
  const std::vector<float> thresholds = {10, 20, 30};
  const std::vector<float> values = {1, 2, 3};
  // Six inputs but only five pairs of threshold and value columns. An input equal to a threshold
  // still belongs to it (10 gives 1), and one past the last threshold keeps the last value (100
  // gives 3).
  Columns interval{{9, 9, 9, 9, 9, 9}, {5, 15, 25, 100, 10, 7}};
  for (int i = 0; i < 5; ++i) {
    interval.push_back(thresholds);
    interval.push_back(values);
  }
  // The piecewise input is shared by all its curves and held at their ends. For 15 the first curve
  // gives 0.15 x 255 = 38.25, and the second, halfway from 100 down to 50, gives 75.
  CheckFormulas({
      // the last input has no columns of its own: 0
      {"function_interval", interval, {1, 2, 3, 3, 1, 0}},
      {"function_piecewise", {{9}, {50}, {0, 100}, {0, 255}}, {127.5f}},
      {"function_piecewise", {{9}, {200}, {0, 100}, {0, 255}}, {255}},
      {"function_piecewise", {{9}, {-10}, {0, 100}, {0, 255}}, {0}},
      {"function_piecewise", {{9, 9}, {15}, {0, 100}, {0, 255}, {0, 10, 20}, {0, 100, 50}},
       {38.25f, 75}},
  });
}

// The first operand is the width of the range and the second is added to the draw. The
// whole-number bound 3.9 truncates to 3, so only 0, 1 and 2 may appear. The assertion on w also
// guards the index into seen.
TEST(RandomFunctions, DrawsStayInTheirRanges) {
  SetRandomSeed(11);
  const FunctionPtr uniform = test::MakeFunction("function_random", {{0}, {10, 5}});
  const FunctionPtr whole = test::MakeFunction("function_int_random", {{0}, {3.9f, 10}});
  uniform->Bind(nullptr);
  whole->Bind(nullptr);
  bool seen[3] = {};
  for (int i = 0; i < 100; ++i) {
    uniform->Calculate();
    whole->Calculate();
    EXPECT_GE(uniform->GetOutput(0), 5.0f);
    EXPECT_LT(uniform->GetOutput(0), 15.0f);
    const float w = whole->GetOutput(0) - 10.0f;
    ASSERT_TRUE(w == 0.0f || w == 1.0f || w == 2.0f) << w;
    seen[static_cast<int>(w)] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

class MonteCarloFunction : public ::testing::Test {
 protected:
  // Output cells found, x, y, red, green, blue, alpha; inputs picture, threshold, tries.
  FunctionPtr Make(float picture, float tries) {
    // The threshold of 1 rules out pixels whose alpha is 0.
    return test::MakeFunction("function_montecarlo", {{9, 9, 9, 9, 9, 9, 9}, {picture, 1, tries}});
  }
  static std::shared_ptr<TSurface> Picture(int width, int height) {
    auto surface = CreateObject<TSurface>();
    surface->SetAlphaChannel(true);
    surface->SetSize(width, height);
    return surface;
  }
};

// One pixel of six is opaque. No seed is set, so the test relies on 1000 tries: the chance of
// missing it each time is (5/6)^1000. The handle stays acquired until the calculation is over.
TEST_F(MonteCarloFunction, FindsAnOpaquePixel) {
  auto picture = Picture(3, 2);
  picture->SetPixel(2, 1, 0x80102030u);
  const float handle = AcquireCellReference(picture);
  const FunctionPtr function = Make(handle, 1000);
  function->Bind(nullptr);
  function->Calculate();
  EXPECT_EQ(test::Outputs(*function), (std::vector<float>{1, 2, 1, 0x10, 0x20, 0x30, 0x80}));
  ReleaseCellReference(handle);
}

// A failed search writes only the first output, as 0; the other six keep their 9.
TEST_F(MonteCarloFunction, TransparentOrMissingPictureFindsNothing) {
  const float handle = AcquireCellReference(Picture(4, 4));
  const FunctionPtr transparent = Make(handle, 5);
  transparent->Bind(nullptr);
  transparent->Calculate();
  EXPECT_EQ(test::Outputs(*transparent), (std::vector<float>{0, 9, 9, 9, 9, 9, 9}));
  ReleaseCellReference(handle);

  const FunctionPtr released = Make(handle, 5);  // the handle no longer names a picture
  released->Bind(nullptr);
  released->Calculate();
  EXPECT_EQ(test::Outputs(*released), (std::vector<float>{0, 9, 9, 9, 9, 9, 9}));
}

TEST(FunctionTypes, EveryTypeStringCreatesAFunction) {
  // Types can be created by name only after registration. The cast also fails for a registered
  // type that is not a function.
  RegisterScriptingClasses();
  for (const char* type :
       {"function_sum", "function_substr", "function_multiply", "function_division",
        "function_polinom2", "function_arithmetic", "function_random", "function_int_random",
        "function_montecarlo", "function_switch", "function_linear_segment", "function_sin",
        "function_interval", "function_piecewise", "function_eval", "function_complex",
        "function_selector", "function_selector_func", "function_selector_const"}) {
    EXPECT_TRUE(std::dynamic_pointer_cast<IFunction>(CreateRegisteredObject(type))) << type;
  }
}

}  // namespace
}  // namespace qm
