// Kalvemir - the Function and Penalty menus: which fit the next distribution gets.
#pragma once

namespace kalvemir {

struct Workbench;

enum class FitFunction { CDF, QF };
enum class PenaltyKind { CramerVonMises, AndersonDarling, KolmogorovSmirnov };

// "CDF": checks CDF and Cramér-von Mises and enables the other two penalties; "QF":
// checks QF and Cramér-von Mises and disables the other two (they need the CDF).
void ChooseFunction(Workbench& wb, FitFunction function);
// Checks one penalty and unchecks the other two.
void ChoosePenalty(Workbench& wb, PenaltyKind penalty);

// The checked items, as the fits read them.
FitFunction CheckedFunction(const Workbench& wb);
PenaltyKind CheckedPenalty(const Workbench& wb);

// The short names the history shows: "CDF", "QF"; "C-vM", "A-D", "K-S".
const char* FunctionCaption(FitFunction function);
const char* PenaltyCaption(PenaltyKind penalty);

}  // namespace kalvemir
