/*
 * Evaluates functions whose columns come in pairs: values with operators, or thresholds or x
 * positions with values. Each loop step reads one pair through TColumnValues, where missing cells
 * count as 0, and writes one output in column 0.
 */
#include "scripting/functions/paired_column_functions.h"

#include <cstdint>
#include <limits>

#include "scripting/functions/channel_functions.h"
#include "scripting/numeric.h"

namespace qm {
namespace {

// Trunc(a) mod / div Trunc(b) as 64-bit integers; 0 for a zero divisor.
double IntegerDivision(double a, double b, bool remainder) {
  // Both operands are truncated first: 7.9 and 2.9 give 7 div 2 = 3 and 7 mod 2 = 1. A divisor of
  // 0.5 becomes 0. The remainder takes the sign of the dividend.
  const std::int64_t n = TruncOrZero(a);
  const std::int64_t d = TruncOrZero(b);
  if (d == 0) return 0.0;
  // The remainder needs this branch too, as the lowest 64-bit value mod -1 is undefined in C++.
  if (d == -1) return remainder ? 0.0 : -static_cast<double>(n);  // the quotient may overflow
  return static_cast<double>(remainder ? n % d : n / d);
}

double ApplyOperator(std::int64_t op, double d, double v) {
  switch (op) {
    case 0: return d + v;
    case 1: return d - v;
    case 2: return d * v;
    case 3: return v == 0.0 ? 0.0 : d / v;
    case 4: return d > v ? d : v;
    case 5: return d < v ? d : v;
    case 6: return IntegerDivision(d, v, true);
    case 7: return IntegerDivision(d, v, false);
    default: return d;
  }
}

}  // namespace

void TArithmeticFunction::Calculate() {
  const TFloatMatrix& cells = Cells();
  const int last = (cells.GetColCount() - 2) / 2;  // rounded towards zero
  for (int i = 0; i <= last; ++i) {
    const TColumnValues values(cells.Column(2 * i + 1));
    const TColumnValues operators(cells.Column(2 * i + 2));
    double d = values[0];
    for (int j = 1; j < values.size(); ++j) {
      // Strictly left to right, without precedence: values 10, 3, 4 with operators 1, 2 give (10 -
      // 3) x 4 = 28.
      d = ApplyOperator(TruncOrZero(operators[j - 1]), d, values[j]);
    }
    cells.Set(0, i, static_cast<float>(d));
  }
}

void TIntervalFunction::Calculate() {
  const TFloatMatrix& cells = Cells();
  const int input_count = cells.GetRowCount(1);
  for (int i = 0; i < input_count; ++i) {
    double result = 0.0;
    // Input 0 needs columns 2 and 3, hence at least 4 columns.
    if (cells.GetColCount() >= 2 * i + 4) {
      const double a = cells.Get(1, i);
      const TColumnValues thresholds(cells.Column(2 * i + 2));
      const TColumnValues values(cells.Column(2 * i + 3));
      const int m = thresholds.size();
      int k = 0;
      while (k <= m - 2 && a > thresholds[k]) ++k;
      // The last threshold is never compared. With thresholds 10, 20, 30, an input of 10 takes
      // value 0, 15 takes value 1 and 25 takes value 2.
      result = values[k <= m - 2 ? k : m - 1];
    }
    cells.Set(0, i, static_cast<float>(result));
  }
}

void TPiecewiseLinearInterpolationFunction::Calculate() {
  const TFloatMatrix& cells = Cells();
  const double x = cells.Get(1, 0);
  const int channel_count = (cells.GetColCount() - 2) / 2;
  for (int i = 0; i < channel_count; ++i) {
    const TColumnValues xs(cells.Column(2 * i + 2));
    const TColumnValues ys(cells.Column(2 * i + 3));
    const int m = xs.size();
    double result;
    if (x >= xs[m - 1]) {
      result = ys[m - 1];
    } else {
      // Searching down from the end leaves X(j) <= x < X(j + 1), so the divisor below is above 0.
      // Points (0, 0) and (10, 100) give 25 at x = 2.5.
      int j = m - 2;
      while (j >= 0 && x < xs[j]) --j;
      result = j < 0 ? ys[0]
                     : ys[j] + (ys[j + 1] - ys[j]) * (x - xs[j]) / (xs[j + 1] - xs[j]);
    }
    cells.Set(0, i, static_cast<float>(result));
  }
}

}  // namespace qm
