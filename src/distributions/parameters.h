// Kalvemir - the names of the fit parameters shared by the twenty distributions.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kalvemir {

// One double per name on the fit state; every distribution that uses a name shares it.
enum class Parameter { Mu, Sigma, Alpha, Beta, Delta, Delta1, Delta2, Kay, Xmin, Xmode, Xmax, Q, Lambda, F1, F2, Eff };
inline constexpr int kParameterCount = 16;

// The parameter variables of a fit or a key-value calculation: one per name, indexed by Parameter.
using ParameterValues = std::array<double, kParameterCount>;

inline double& Value(ParameterValues& values, Parameter p) { return values[static_cast<std::size_t>(p)]; }
inline double Value(const ParameterValues& values, Parameter p) { return values[static_cast<std::size_t>(p)]; }

// The variable name of a parameter: "Mu", "Sigma", "Alpha", ... "Eff".
std::string_view ParameterName(Parameter p);

}  // namespace kalvemir
