// Kalvemir - the names of the fit parameters shared by the twenty distributions.
#pragma once

#include <string_view>

namespace kalvemir {

// One double per name on the fit state; every distribution that uses a name shares it.
enum class Parameter { Mu, Sigma, Alpha, Beta, Delta, Delta1, Delta2, Kay, Xmin, Xmode, Xmax, Q, Lambda, F1, F2, Eff };
inline constexpr int kParameterCount = 16;

// The variable name of a parameter: "Mu", "Sigma", "Alpha", ... "Eff".
std::string_view ParameterName(Parameter p);

}  // namespace kalvemir
