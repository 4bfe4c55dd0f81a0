// Kalvemir - the Function and Penalty menus: which fit the next distribution gets.
#include "app/fit_menus.h"

#include "app/workbench.h"

namespace kalvemir {

void ChooseFunction(Workbench& wb, FitFunction function) {
  const bool cdf = function == FitFunction::CDF;
  wb.commands.Check(Command::CDFfit, cdf);
  wb.commands.Check(Command::QFfit, !cdf);
  // Choosing either function resets the penalty to Cramér-von Mises, so a QF fit never keeps a
  // disabled penalty checked.
  ChoosePenalty(wb, PenaltyKind::CramerVonMises);
  wb.commands.Enable(Command::AndersonDarling, cdf);
  wb.commands.Enable(Command::KolmogorovSmirnov, cdf);
}

void ChoosePenalty(Workbench& wb, PenaltyKind penalty) {
  // Exactly one penalty ends up checked.
  wb.commands.Check(Command::CramerVonMises, penalty == PenaltyKind::CramerVonMises);
  wb.commands.Check(Command::AndersonDarling, penalty == PenaltyKind::AndersonDarling);
  wb.commands.Check(Command::KolmogorovSmirnov, penalty == PenaltyKind::KolmogorovSmirnov);
}

FitFunction CheckedFunction(const Workbench& wb) {
  // Anything other than a checked QF item reads as CDF.
  return wb.commands.IsChecked(Command::QFfit) ? FitFunction::QF : FitFunction::CDF;
}

PenaltyKind CheckedPenalty(const Workbench& wb) {
  // If both are checked, Anderson-Darling wins; with neither checked, Cramér-von Mises is the
  // result.
  if (wb.commands.IsChecked(Command::AndersonDarling)) return PenaltyKind::AndersonDarling;
  if (wb.commands.IsChecked(Command::KolmogorovSmirnov)) return PenaltyKind::KolmogorovSmirnov;
  return PenaltyKind::CramerVonMises;
}

const char* FunctionCaption(FitFunction function) { return function == FitFunction::QF ? "QF" : "CDF"; }

const char* PenaltyCaption(PenaltyKind penalty) {
  switch (penalty) {
    case PenaltyKind::CramerVonMises: return "C-vM";
    case PenaltyKind::AndersonDarling: return "A-D";
    case PenaltyKind::KolmogorovSmirnov: return "K-S";
  }
  // Reached only by a value outside the enum; it gives the Cramér-von Mises caption.
  return "C-vM";
}

}  // namespace kalvemir
