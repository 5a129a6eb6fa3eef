#pragma once

// The arithmetic of the pure operations, shared by the evaluator and the constant folder.
// Every domain error (a non-finite result, an integer division by zero, a value outside the
// 64-bit integer range where an integer is needed) answers false: the program stops there.

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "scripting/expression/expression_program.h"
#include "scripting/numeric.h"

namespace qm::expr {

inline constexpr double kEqualTolerance = 1e-30;

inline bool IsTrue(double value) { return value != 0.0; }
inline double FromBool(bool value) { return value ? 1.0 : 0.0; }

// Round and Trunc give integers, so their result must lie in the 64-bit range.
inline bool IntegralInRange(double value) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  return value >= -kLimit && value < kLimit;
}

inline bool Factorial(double value, double& result) {
  const auto n = TryTruncToInt64(value);
  if (!n || *n < 0 || *n > 170) return false;  // 171! overflows a double
  double product = 1.0;
  for (std::int64_t i = 2; i <= *n; ++i) product *= static_cast<double>(i);
  result = product;
  return true;
}

template <ExprOp op>
inline bool Unary(double& x) {
  const double a = x;
  if constexpr (op == ExprOp::Neg) {
    x = -a;
    return true;
  } else if constexpr (op == ExprOp::Abs) {
    x = std::fabs(a);
    return true;
  } else if constexpr (op == ExprOp::Not) {
    x = FromBool(!IsTrue(a));
    return true;
  } else if constexpr (op == ExprOp::ToBool) {
    x = FromBool(IsTrue(a));
    return true;
  } else if constexpr (op == ExprOp::Factorial) {
    return Factorial(a, x);
  } else if constexpr (op == ExprOp::Round || op == ExprOp::Trunc) {
    const double r = op == ExprOp::Round ? std::nearbyint(a) : std::trunc(a);
    if (!IntegralInRange(r)) return false;
    x = r;
    return true;
  } else {
    double r;
    if constexpr (op == ExprOp::Percent) r = a * 0.01;
    else if constexpr (op == ExprOp::Exp) r = std::exp(a);
    else if constexpr (op == ExprOp::Ln) r = std::log(a);
    else if constexpr (op == ExprOp::Log10) r = std::log10(a);
    else if constexpr (op == ExprOp::Sqr) r = a * a;
    else if constexpr (op == ExprOp::Sqrt) r = std::sqrt(a);
    else if constexpr (op == ExprOp::Sin) r = std::sin(a);
    else if constexpr (op == ExprOp::Cos) r = std::cos(a);
    else if constexpr (op == ExprOp::Tan) r = std::tan(a);
    else if constexpr (op == ExprOp::ArcSin) r = std::asin(a);
    else if constexpr (op == ExprOp::ArcCos) r = std::acos(a);
    else if constexpr (op == ExprOp::ArcTan) r = std::atan(a);
    else if constexpr (op == ExprOp::Sinh) r = std::sinh(a);
    else if constexpr (op == ExprOp::Cosh) r = std::cosh(a);
    else if constexpr (op == ExprOp::Tanh) r = std::tanh(a);
    else if constexpr (op == ExprOp::ArcSinh) r = std::asinh(a);
    else if constexpr (op == ExprOp::ArcCosh) r = std::acosh(a);
    else if constexpr (op == ExprOp::ArcTanh) r = std::atanh(a);
    else if constexpr (op == ExprOp::DegToRad) r = a * (std::numbers::pi / 180.0);
    else if constexpr (op == ExprOp::RadToDeg) r = a * (180.0 / std::numbers::pi);
    else static_assert(op == ExprOp::Neg, "not a unary operation");
    x = r;
    return std::isfinite(r);
  }
}

// Pascal's div and mod on the truncated operands: the quotient truncates towards zero, the
// remainder keeps the sign of the dividend.
inline bool IntegerDivision(double a, double b, bool remainder, double& result) {
  const auto n = TryTruncToInt64(a);
  const auto d = TryTruncToInt64(b);
  if (!n || !d || *d == 0) return false;
  if (*d == -1) {  // the one quotient that overflows, and its remainder
    if (remainder) {
      result = 0.0;
      return true;
    }
    if (*n == std::numeric_limits<std::int64_t>::min()) return false;
    result = -static_cast<double>(*n);
    return true;
  }
  result = static_cast<double>(remainder ? *n % *d : *n / *d);
  return true;
}

template <ExprOp op>
inline bool Binary(double a, double b, double& result) {
  if constexpr (op == ExprOp::IntDiv || op == ExprOp::IntMod) {
    return IntegerDivision(a, b, op == ExprOp::IntMod, result);
  } else if constexpr (op == ExprOp::Equal) {
    result = FromBool(std::fabs(a - b) <= kEqualTolerance);
    return true;
  } else if constexpr (op == ExprOp::NotEqual) {
    result = FromBool(!(std::fabs(a - b) <= kEqualTolerance));
    return true;
  } else if constexpr (op == ExprOp::Less) {
    result = FromBool(a < b);
    return true;
  } else if constexpr (op == ExprOp::LessEqual) {
    result = FromBool(a <= b);
    return true;
  } else if constexpr (op == ExprOp::Greater) {
    result = FromBool(a > b);
    return true;
  } else if constexpr (op == ExprOp::GreaterEqual) {
    result = FromBool(a >= b);
    return true;
  } else if constexpr (op == ExprOp::Xor) {
    result = FromBool(IsTrue(a) != IsTrue(b));
    return true;
  } else if constexpr (op == ExprOp::Max) {
    result = a > b ? a : b;
    return true;
  } else if constexpr (op == ExprOp::Min) {
    result = a < b ? a : b;
    return true;
  } else if constexpr (op == ExprOp::IntPower) {
    const auto n = TryTruncToInt64(b);
    if (!n) return false;
    result = std::pow(a, static_cast<double>(*n));
    return std::isfinite(result);
  } else {
    double r;
    if constexpr (op == ExprOp::Add) r = a + b;
    else if constexpr (op == ExprOp::Sub) r = a - b;
    else if constexpr (op == ExprOp::Mul) r = a * b;
    else if constexpr (op == ExprOp::Div) r = a / b;  // x / 0 is inf or NaN: refused below
    else if constexpr (op == ExprOp::Pow) r = std::pow(a, b);
    else if constexpr (op == ExprOp::LogN) {
      // Base 0 would give a quiet (signed) zero, not an error.
      if (!(a > 0.0 && a != 1.0 && b > 0.0)) return false;
      r = std::log(b) / std::log(a);
    }
    else if constexpr (op == ExprOp::ArcTan2) r = std::atan2(a, b);
    else static_assert(op == ExprOp::Add, "not a binary operation");
    result = r;
    return std::isfinite(r);
  }
}

// The pure operations by code, for the constant folder.
bool EvaluatePure(ExprOp op, const double* operands, double& result);

}  // namespace qm::expr
