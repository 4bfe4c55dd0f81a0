// Kalvemir - the EVA frame's controls and the extreme values found by its commands.
#pragma once

#include <string>
#include <vector>

#include "eva/period.h"
#include "eva/threshold.h"

namespace kalvemir {

// What the exceedance Replace puts in place of the data.
enum class ExceedanceUse { Exceedances, Intervals };

// The frame's visibility and enabled state are kept with the other pop-up frame
// (PopupFrames); its Replace buttons are commands (Command::UseExceedanceData,
// Command::UsePeriodData).
struct ExtremeValues {
  // Threshold exceedance controls.
  std::string Limit;                                  // txtLimit, as typed or set
  Direction LimitDirection = Direction::GreaterThan;  // optGreaterThan / optLessThan
  std::string Events;                                 // txtEvents (display only)
  ExceedanceUse Use = ExceedanceUse::Exceedances;     // optExceedances / optIntervals
  // Period controls.
  std::string Period;                      // txtPeriod, as typed or set
  PeriodKind Kind = PeriodKind::Maxima;    // optPeriodMaxima / optPeriodMinima
  std::string Periods;                     // txtIntervals: the number of periods (display only)
  // Bumped whenever the period box is to take the focus (a refused period).
  int PeriodFocusRequests = 0;

  // The number of values beyond the limit found by the last count (the automatic
  // search or the exceedance Highlight).
  int EventCount = 0;
  std::vector<double> Exceedances;     // of the last exceedance Highlight, in data order
  std::vector<double> EventIntervals;  // of the last Replace by intervals
  std::vector<double> PeriodExtremes;  // of the last period Highlight
};

}  // namespace kalvemir
