// Kalvemir - kalvemir-cli fit: paste the input, choose the function and penalty, fit.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/fit_menus.h"
#include "distributions/catalogue.h"

namespace kalvemir {
struct Workbench;
}  // namespace kalvemir

namespace kalvemir::cli {

// kalvemir-cli fit DIST [--function cdf|qf] [--penalty cvm|ad|ks] [EVA options] [FILE]
// (args without "fit"). DIST is a stem or a menu caption, in any case. The same clicks as
// in the window: Paste of the input, the EVA clicks of the EVA options (as kalvemir-cli
// eva; the fit then works on the extremes when they replaced the data, and the output adds
// "limit", "events", "extremes", "replaced"), then "CDF" or "QF", then the penalty item,
// then the distribution's menu item. The Anderson-Darling and Kolmogorov-Smirnov items,
// disabled in the window while "QF" is checked, are a usage error with --function qf.
// Writes one JSON object; 0 when the command ran, 2 on a usage error.
int RunFitCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Why --function and --penalty cannot be chosen together ("A-D and K-S penalties need
// --function cdf": the window disables them while "QF" is checked), or "" when they can.
std::string FitChoiceProblem(std::optional<FitFunction> function, std::optional<PenaltyKind> penalty);

// "cdf"/"qf" and "cvm"/"ad"/"ks"; false for anything else.
bool ParseFunction(const std::string& text, FitFunction& function);
bool ParsePenalty(const std::string& text, PenaltyKind& penalty);

// Takes "--function F" or "--penalty P" at args[i], moving i onto the value. False when
// args[i] is neither; otherwise `problem` is the usage error, or "" when the value was taken.
bool TakeFitChoice(const std::vector<std::string>& args, std::size_t& i, std::optional<FitFunction>& function,
                   std::optional<PenaltyKind>& penalty, std::string& problem);

// The clicks on the Function item and the Penalty item, each only when enabled (as in
// the menus).
void ChooseAsTheWindowDoes(Workbench& wb, std::optional<FitFunction> function, std::optional<PenaltyKind> penalty);

// The clicks of a fit in the window after a paste: the Function item, the Penalty item
// and the distribution's menu item, each only when enabled (as in the menus).
void FitAsTheWindowDoes(Workbench& wb, std::optional<FitFunction> function, std::optional<PenaltyKind> penalty,
                        DistributionId id);

}  // namespace kalvemir::cli
