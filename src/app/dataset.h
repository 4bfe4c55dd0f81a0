// Kalvemir - the working dataset and its grid.
#pragma once

#include <vector>

namespace kalvemir {

enum class GridColour { White, Cyan };

inline constexpr int kGridRows = 20;

// Arrays are 0-based here; value number i (1..n) of the window is element i - 1.
struct Dataset {
  int SampleSize = 0;               // n, the working values
  std::vector<double> Data;         // working values in grid order (EVA may replace them)
  std::vector<double> PastedData;   // the values exactly as pasted; the grid shows these
  int PastedSampleSize = 0;
  std::vector<GridColour> GridColours;
  // Grid scroll bar: the first value shown is number GridPosition (1-based).
  int GridPosition = 1;
  int GridMinimum = 1;
  int GridMaximum = 10000;
  bool GridShown = false;  // the 20 boxes show values (false: empty after Clear)
};

}  // namespace kalvemir
