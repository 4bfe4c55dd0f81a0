// Kalvemir - numbers as text, never through the locale.
#include "stats/number_text.h"

#include <cmath>
#include <cstdio>

namespace kalvemir {

std::string NumberText(double x) {
  if (x == 0.0) return "0";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", x);
  return buffer;
}

std::string PlainNumber(double x) {
  std::string text = NumberText(std::fabs(x));
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  return (x < 0.0 ? "-" : " ") + text;
}

}  // namespace kalvemir
