// Kalvemir - numbers as text, never through the locale.
#pragma once

#include <string>

namespace kalvemir {

// The default number-to-text form: up to 15 significant digits, no trailing zeros,
// '.' as the decimal point, exponent form for very small or large magnitudes
// ("1e-06", "1.5e+20"), and "0" for negative zero.
std::string NumberText(double x);

// The plain number form used inside messages: the NumberText of |x| without the 0
// before the decimal point, after a blank (non-negative) or a minus sign:
// " 1", " .5", "-.25", "-2.5", " 1e-06", " 0".
std::string PlainNumber(double x);

}  // namespace kalvemir
