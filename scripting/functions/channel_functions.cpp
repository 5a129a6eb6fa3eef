/*
 * Computes the per-channel formulas that TChannelFunction::Calculate runs on one bound column at a
 * time. Each Apply works in double and reports through its return value whether there is a result;
 * the caller narrows it to float only on true. Reads past the column's end give 0, so the formulas
 * check the size only where a missing cell must change the outcome.
 */
#include "scripting/functions/channel_functions.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "scripting/numeric.h"

namespace qm {
namespace {

// Empty when first is at or past the end, so callers can pass their first offset index unchecked.
double SumFrom(const TColumnValues& c, int first) {
  double sum = 0.0;
  for (int k = first; k < c.size(); ++k) sum += c[k];
  return sum;
}

}  // namespace

namespace formulas {

bool Sum::Apply(const TColumnValues& c, double& result) {
  result = SumFrom(c, 0);
  return true;
}

bool Substr::Apply(const TColumnValues& c, double& result) {
  result = c.size() == 0 ? 0.0 : c[0] - SumFrom(c, 1);
  return true;
}

bool Multiply::Apply(const TColumnValues& c, double& result) {
  double product = 1.0;
  for (int k = 0; k < c.size(); ++k) product *= c[k];
  result = product;
  return true;
}

bool Division::Apply(const TColumnValues& c, double& result) {
  double quotient = c[0];
  for (int k = 1; k < c.size(); ++k) {
    // Zero divisors are skipped: 12, 0, 4 gives 12 / 4 = 3.
    if (c[k] != 0.0) quotient /= c[k];
  }
  result = quotient;
  return true;
}

bool Polinom2::Apply(const TColumnValues& c, double& result) {
  result = c[1] * c[0] * c[0] + c[2] * c[0] + c[3];
  return true;
}

bool Switch::Apply(const TColumnValues& c, double& result) {
  if (c.size() < 5) return false;
  // If c0 or c1 is NaN both comparisons fail and c4 is taken.
  result = c[0] < c[1] ? c[2] : c[0] == c[1] ? c[3] : c[4];
  return true;
}

bool Sin::Apply(const TColumnValues& c, double& result) {
  // A zero period has no result, so the output keeps its earlier value.
  if (c.size() < 3 || c[2] == 0.0) return false;
  const double phase = c.size() >= 4 ? std::numbers::pi * c[3] : 0.0;
  result = c[0] * std::sin(phase + 2.0 * std::numbers::pi * c[1] / c[2]) + SumFrom(c, 4);
  return true;
}

bool Random::Apply(const TColumnValues& c, double& result) {
  result = c.size() == 0 ? 0.0 : qm::Random() * c[0] + SumFrom(c, 1);
  return true;
}

bool IntRandom::Apply(const TColumnValues& c, double& result) {
  // c0 = 6.7 truncates to 6, so the draw is 0 to 5.
  result = c.size() == 0 ? 0.0 : static_cast<double>(RandomInt(TruncOrZero(c[0]))) + SumFrom(c, 1);
  return true;
}

}  // namespace formulas
}  // namespace qm
