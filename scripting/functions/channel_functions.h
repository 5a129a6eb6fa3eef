#pragma once

#include <span>

#include "scripting/functions/function.h"

namespace qm {

// The values of one column of bound cells: a cell without storage, or one past the end,
// reads 0.
class TColumnValues {
 public:
  explicit TColumnValues(std::span<float* const> cells) : cells_(cells) {}
  int size() const { return static_cast<int>(cells_.size()); }
  double operator[](int row) const {
    if (row < 0 || row >= size()) return 0.0;
    const float* cell = cells_[static_cast<std::size_t>(row)];
    return cell ? *cell : 0.0;
  }

 private:
  std::span<float* const> cells_;
};

// Functions that work channel by channel: every column i from 1 on gives output (0, i - 1)
// from its cells c0, c1, ... (n of them). The formula answers false where a channel has no
// result; its output is then left as it was.
template <class Formula>
class TChannelFunction : public TFunction {
 public:
  void Calculate() override {
    const TFloatMatrix& cells = Cells();
    const int col_count = cells.GetColCount();
    for (int col = 1; col < col_count; ++col) {
      double result;
      if (Formula::Apply(TColumnValues(cells.Column(col)), result)) {
        cells.Set(0, col - 1, static_cast<float>(result));
      }
    }
  }
};

namespace formulas {

// c0 + c1 + ... + c(n-1); 0 for n = 0.
struct Sum {
  static bool Apply(const TColumnValues& c, double& result);
};
// c0 - c1 - ... - c(n-1); 0 for n = 0.
struct Substr {
  static bool Apply(const TColumnValues& c, double& result);
};
// c0 x c1 x ... x c(n-1); 1 for n = 0.
struct Multiply {
  static bool Apply(const TColumnValues& c, double& result);
};
// c0 divided in turn by each of c1 ... c(n-1) that is not 0; 0 for n = 0.
struct Division {
  static bool Apply(const TColumnValues& c, double& result);
};
// c1 x c0^2 + c2 x c0 + c3.
struct Polinom2 {
  static bool Apply(const TColumnValues& c, double& result);
};
// n >= 5: c2 when c0 < c1, c3 when c0 = c1, c4 when c0 > c1.
struct Switch {
  static bool Apply(const TColumnValues& c, double& result);
};
// n >= 4: c0 + (c1 - c0) x c2 / c3, or c1 when c3 = 0.
struct LinearSegment {
  static bool Apply(const TColumnValues& c, double& result) {
    if (c.size() < 4) return false;
    result = c[3] == 0.0 ? c[1] : c[0] + (c[1] - c[0]) * c[2] / c[3];
    return true;
  }
};
// n >= 3 and c2 <> 0: c0 x sin(P + 2 pi c1 / c2) + c4 + ... + c(n-1), P = pi x c3 when
// n >= 4: amplitude, time, period, phase in half turns, offsets.
struct Sin {
  static bool Apply(const TColumnValues& c, double& result);
};
// R x c0 + c1 + ... + c(n-1) with R uniform in [0, 1); 0 for n = 0.
struct Random {
  static bool Apply(const TColumnValues& c, double& result);
};
// A whole number drawn from 0 to Trunc(c0) - 1 (0 when that bound is 0 or below), plus
// c1 + ... + c(n-1); 0 for n = 0.
struct IntRandom {
  static bool Apply(const TColumnValues& c, double& result);
};

}  // namespace formulas

using TSumFunction = TChannelFunction<formulas::Sum>;
using TSubstrFunction = TChannelFunction<formulas::Substr>;
using TMultiplyFunction = TChannelFunction<formulas::Multiply>;
using TDivisionFunction = TChannelFunction<formulas::Division>;
using TPolinom2Function = TChannelFunction<formulas::Polinom2>;
using TSwitchFunction = TChannelFunction<formulas::Switch>;
using TLinearSegmentFunction = TChannelFunction<formulas::LinearSegment>;
using TSinFunction = TChannelFunction<formulas::Sin>;
using TRandomFunction = TChannelFunction<formulas::Random>;
using TIntRandomFunction = TChannelFunction<formulas::IntRandom>;

}  // namespace qm
