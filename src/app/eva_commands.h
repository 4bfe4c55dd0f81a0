// Kalvemir - extreme value analysis: the EVA button and the commands of its frame.
#pragma once

#include <string>

#include "app/extreme_values.h"

namespace kalvemir {

struct Workbench;

// The EVA button. Captioned "EVA": hides the bootstrap frame; refuses samples of 50
// values or fewer ("Sample size far too small to identify extreme values." ...); closes
// the EVA frame when it is open; otherwise opens it, first setting the automatic limit
// when the limit box is empty or the last count found fewer than 30 events, and the
// period Int(n/30) with its number of periods when the period box is empty. Does
// nothing without statistics. Captioned "Restore": RestorePastedData.
void EvaButton(Workbench& wb);

// optGreaterThan / optLessThan: the automatic limit for the new direction, whatever the
// limit box holds; the exceedance Replace is disabled. The grid keeps its colours.
void ChooseDirection(Workbench& wb, Direction direction);

// An accepted key in the limit box (or any other edit of it): the box holds `text`, the
// events box is emptied and the exceedance Replace disabled.
void EditLimit(Workbench& wb, const std::string& text);

// An accepted key in the period box (or any other edit of it): the box holds `text`,
// the number of periods is emptied and the period Replace disabled.
void EditPeriod(Workbench& wb, const std::string& text);

// optPeriodMaxima / optPeriodMinima: the period Replace is disabled.
void ChoosePeriodKind(Workbench& wb, PeriodKind kind);

// optExceedances / optIntervals: what the exceedance Replace uses.
void ChooseExceedanceUse(Workbench& wb, ExceedanceUse use);

// The exceedance Highlight: colours the events cyan and every other value white, keeps
// their exceedances and shows their count. More than 4 events enable the exceedance
// Replace (and disable the period one); otherwise "Number of exceedances far too small
// for statitical analysis." ... and the exceedance Replace stays disabled. Returns false
// when nothing was highlighted (the frame was not usable, or a distance overflowed).
bool HighlightExceedances(Workbench& wb);

// The period Highlight: refuses a period outside 1..Int(n/4) ("Period must be between 1
// and" Int(n/4), the focus to the period box); otherwise colours each whole period white
// with its extreme cyan, keeps the extremes and shows the number of periods. More than
// 4 periods enable the period Replace (and disable the exceedance one); otherwise the
// period Replace is disabled. Returns false when nothing was highlighted.
bool HighlightPeriodExtremes(Workbench& wb);

// The exceedance Replace: the working data become the exceedances, or the intervals
// between events ("No event found" when no event lies before the last value: nothing is
// replaced). Then the common steps: the frame closes, the EVA button becomes "Restore",
// charts, bootstrap, fit and history are cleared, and the statistics of the replaced
// data are computed. The grid keeps the pasted values and their colours.
void ReplaceByExceedanceData(Workbench& wb);

// The period Replace: the working data become the period extremes, then the common steps.
void ReplaceByPeriodData(Workbench& wb);

// Restore: the pasted data come back, the grid turns white, charts, bootstrap and fit
// are cleared and the statistics recomputed; both Replace buttons are disabled, the
// limit and events boxes emptied, the frame closed and the button captioned "EVA"
// again. The history is kept.
void RestorePastedData(Workbench& wb);

}  // namespace kalvemir
