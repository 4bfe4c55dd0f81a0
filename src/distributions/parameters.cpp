// Kalvemir - the names of the fit parameters.
#include "distributions/parameters.h"

#include <array>

namespace kalvemir {

std::string_view ParameterName(Parameter p) {
  static constexpr std::array<std::string_view, kParameterCount> kNames = {
      "Mu", "Sigma", "Alpha", "Beta", "Delta", "Delta1", "Delta2", "Kay",
      "Xmin", "Xmode", "Xmax", "Q", "Lambda", "F1", "F2", "Eff"};
  return kNames[static_cast<int>(p)];
}

}  // namespace kalvemir
