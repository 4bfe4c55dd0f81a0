// Kalvemir - clearing the fitted and confidence columns.
#include "app/clear_results.h"

#include "app/workbench.h"

namespace kalvemir {

// Only the penalty's Text is emptied; its other fields keep their values, while the iterations and
// reliability cells are reset whole.
void ClearFit(Workbench& wb) {
  wb.panel.ClearColumn(ResultColumn::Fitted);
  for (ParameterCell& parameter : wb.panel.Parameters) parameter = ParameterCell{};
  wb.panel.Iterations = ResultCell{};
  wb.panel.Penalty.Text.clear();
  wb.panel.Reliability = ResultCell{};
}

void ClearCheckedDistributions(Workbench& wb) {
  wb.commands.DistributionChecked.fill(false);
  // FitCleared disables the PDF, CDF, P-P and Q-Q items, since no checked distribution is left to
  // draw.
  EnterState(wb.commands, WindowState::FitCleared);
}

void ClearBootstrap(Workbench& wb) { wb.panel.ClearColumn(ResultColumn::Confidence); }

}  // namespace kalvemir
