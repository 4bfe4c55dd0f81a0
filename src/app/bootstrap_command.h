// Kalvemir - the bootstrap run: the Start button of the bootstrap frame.
#pragma once

#include <string>

namespace kalvemir {

struct Workbench;

enum class BootstrapStartResult {
  NotRun,     // no statistics, or a box refused: nothing ran
  Completed,  // the confidence column and the trial arrays are the new run's
  Failed,     // "Sorry. Unexpected error": the previous run's arrays stay
  Stopped,    // a Quit was confirmed during the run
};

// Empties the confidence column, checks the trials (2..1000) and confidence (1..99 %)
// boxes, then runs the trials on the working data with the window disabled, showing each
// trial's number and processing events after it. A completed run fills the confidence
// column (the centile boxes amber when their half-width exceeds 10 % of the data range),
// keeps its trial arrays for the bootstrap charts, hides the frame and enables the
// bootstrap chart menu. A resample whose values are all equal (or whose statistics fail)
// ends the run with "Sorry. Unexpected error" and keeps the previous run's arrays; a Quit
// confirmed meanwhile ends it at once. Does nothing without statistics.
BootstrapStartResult StartBootstrap(Workbench& wb);

// Int(v + 0.5) of the number a trials or confidence box holds (an empty box reads 0, a
// number beyond the double range as infinitely large): how Start and the bootstrap
// charts read those boxes.
double BoxWholeNumber(const std::string& text);

}  // namespace kalvemir
