// Kalvemir - numerical failure: the one way a calculation is abandoned.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace kalvemir {

// An arithmetic step that overflows, divides by zero, takes the logarithm of a
// non-positive number, the square root of a negative one, or raises a negative number
// to a non-integer power abandons the calculation with this exception. Underflow is
// not a failure: it gives 0. No infinity or NaN ever leaves a routine.
class NumericalFailure : public std::runtime_error {
 public:
  explicit NumericalFailure(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] inline void Fail(const char* what) { throw NumericalFailure(what); }

// Returns v, or fails when v is an infinity or a NaN.
inline double Checked(double v) {
  if (!std::isfinite(v)) Fail("non-finite result");
  return v;
}

// Checked arithmetic: each helper fails exactly where the old runtime raised an error.
inline double Div(double a, double b) {
  if (b == 0.0) Fail("division by zero");
  return Checked(a / b);
}
inline double Mul(double a, double b) { return Checked(a * b); }
inline double Add(double a, double b) { return Checked(a + b); }
inline double Sub(double a, double b) { return Checked(a - b); }
inline double Sqrt(double a) {
  if (a < 0.0) Fail("square root of a negative number");
  return std::sqrt(a);
}
inline double Log(double a) {
  if (!(a > 0.0)) Fail("logarithm of a non-positive number");
  return Checked(std::log(a));
}
inline double Exp(double a) { return Checked(std::exp(a)); }
// a^b; a negative base needs a whole exponent; 0 to a negative power divides by zero.
inline double Pow(double a, double b) {
  if (a < 0.0 && b != std::floor(b)) Fail("negative base to a non-integer power");
  if (a == 0.0 && b < 0.0) Fail("division by zero");
  return Checked(std::pow(a, b));
}

// A whole count held in 16 bits (-32768..32767): a value outside that range (or a NaN)
// fails instead of wrapping around.
inline int Int16(double v) {
  if (!(v >= -32768.0 && v <= 32767.0)) Fail("overflow of a 16-bit count");
  return static_cast<int>(v);
}

}  // namespace kalvemir
