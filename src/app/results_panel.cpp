// Kalvemir - the results panel: text and warning colour of every result box.
#include "app/results_panel.h"

namespace kalvemir {
namespace {

// One entry per statistic row: its label, then the control names of its calculated, confidence and
// fitted boxes.
struct RowNames {
  std::string_view Label;
  std::string_view Calculated;
  std::string_view Confidence;
  std::string_view Fitted;
};

// Indexed by the StatisticRow value, so the entries follow the enum's order. A new row needs its
// entry at the same position and a larger kStatisticRowCount.
constexpr std::array<RowNames, kStatisticRowCount> kRows{{
    {"mean", "txtMean", "txtMeanConfidence", "txtMeanFitted"},
    {"std devn", "txtStdDev", "txtStdDevConfidence", "txtStdDevFitted"},
    {"variance", "txtVariance", "txtVarianceConfidence", "txtVarianceFitted"},
    {"skewness", "txtSkewness", "txtSkewnessConfidence", "txtSkewnessFitted"},
    {"kurtosis", "txtKurtosis", "txtKurtosisConfidence", "txtKurtosisFitted"},
    {"median", "txtMedian", "txtMedianConfidence", "txtMedianFitted"},
    {"1st quartile", "txtQuartile1", "txtQuartile1confidence", "txtQuartile1Fitted"},
    {"3rd quartile", "txtQuartile3", "txtQuartile3confidence", "txtQuartile3Fitted"},
    {"1st centile", "txtCentile1", "txtCentile1confidence", "txtCentile1Fitted"},
    {"99th centile", "txtCentile99", "txtCentile99confidence", "txtCentile99Fitted"},
    {"lower bound", "txtXmin", "txtXminConfidence", "txtXminFitted"},
    {"upper bound", "txtXmax", "txtXmaxConfidence", "txtXmaxFitted"},
}};

}  // namespace

// The row picks the kRows entry and the column picks one of its three names. The trailing empty
// view covers a column outside the three cases.
std::string_view ResultBoxName(ResultColumn column, StatisticRow row) {
  const RowNames& names = kRows[static_cast<std::size_t>(row)];
  switch (column) {
    case ResultColumn::Calculated: return names.Calculated;
    case ResultColumn::Confidence: return names.Confidence;
    case ResultColumn::Fitted: return names.Fitted;
  }
  return {};
}

std::string_view StatisticRowLabel(StatisticRow row) { return kRows[static_cast<std::size_t>(row)].Label; }

}  // namespace kalvemir
