// Kalvemir - the descriptive statistics and histogram bins of the working data.
#pragma once

#include <vector>

namespace kalvemir {

// Everything the rest of the program takes as "calculated from data". Arrays are
// 0-based: SortedData[i - 1] is the window's SortedData(i), BinCounts[j - 1] is bin j.
struct Statistics {
  // False until a complete run of the statistics, and after "All values identical!" or
  // a numerical failure: commands that need statistics then do nothing.
  bool Available = false;
  std::vector<double> SortedData;
  double Mean = 0.0;
  double Variance = 0.0;
  double StdDev = 0.0;
  double Skewness = 0.0;
  double Kurtosis = 0.0;
  std::vector<double> Centiles;  // 0..100
  double BinWidth = 0.0;
  double BinStart = 0.0;
  double BinEnd = 0.0;
  int BinCount = 0;
  std::vector<int> BinCounts;
  std::vector<double> BinDensities;
  std::vector<double> BinCentres;
  double DensityAxisTop = 0.0;
  std::vector<double> EmpiricalCdf;  // j/n for j = 0..n
  double KernelWidthFactor = 1.0;
  double Resolution = 0.0;
};

}  // namespace kalvemir
