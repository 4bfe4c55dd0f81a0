// Kalvemir - the text of the seven help pages.
#include "ui/help_text.h"

namespace kalvemir::ui {
namespace {

using Kind = HelpBlock::Kind;

HelpBlock H(const char* text) { return {Kind::Heading, text}; }
HelpBlock P(const char* text) { return {Kind::Paragraph, text}; }
HelpBlock I(const char* text) { return {Kind::Point, text}; }
// A formula block carries empty text. Its HelpFormula value selects which tree HelpFormulaNode
// builds.
HelpBlock F(HelpFormula formula) { return {Kind::Formula, "", formula}; }

// Introduction is a lead paragraph followed by Point items. The figures it states, such as the
// limit of 10,000 values and the 5 %, are written into the text and taken from no constant. If a
// limit changes elsewhere, this text must be edited by hand.
std::vector<HelpBlock> Introduction() {
  return {
      P("Kalvemir helps an engineer to determine the statistics of process data, for example to "
        "estimate the benefits of an improvement or to assess inferred properties and dynamic models. "
        "It guards against some common mistakes:"),
      I("Conclusions are often drawn from datasets that are far too small. Kalvemir tells you how much "
        "confidence you can have in each result."),
      I("The calculated mean and standard deviation can mislead. Kalvemir fits the distribution you "
        "choose instead, which is more robust and largely removes the need to identify outliers."),
      I("Assuming that data are normally distributed can lead to wrong conclusions."),
      I("Skewness and kurtosis give a check of how well a distribution fits."),
      I("Extreme events often matter most, yet few values lie in the tails. Kalvemir compares the "
        "actual centiles with the predicted ones and offers Q-Q plots and other methods."),
      P("These help pages give only an outline of the methods."),
      P("The distributions offered are about 5 % of those published, chosen for their versatility "
        "and effectiveness."),
      P("To enter data, copy a single column of values without blanks, for example from a "
        "spreadsheet, and press Paste. Up to 10,000 values are accepted, though some techniques are "
        "notably slow with that many."),
  };
}

// Each Heading names a chart type and is followed by the paragraphs that describe it. The colours
// named in the text (green, red) are written here as words only, so they must be kept in step with
// how the charts are drawn.
std::vector<HelpBlock> Charts() {
  return {
      H("Density"),
      P("The histogram shows the data as a probability density. Its bin width follows Scott's normal "
        "reference rule, widened to the smallest difference between ranked values so that no bin is "
        "empty, and rounded to one significant figure. The counts are divided by the number of values "
        "and by the bin width, so that the area of the histogram is one."),
      P("The kernel density estimate (green) uses a Gaussian kernel. Its bandwidth follows "
        "Silverman's rule of thumb and can be adjusted with the slider. It shows any skew well."),
      P("After a fit, the PDF of the fitted distribution (red) can be superimposed on any previously "
        "drawn histogram or kernel density."),
      H("Cumulative"),
      P("The empirical distribution function is drawn over the same horizontal range as the "
        "histogram, with a vertical scale from 0 to 1, together with the cumulative kernel density "
        "(green) and, after a fit, the fitted CDF (red)."),
      H("P-P"),
      P("The fitted cumulative probability of each point is plotted against its observed cumulative "
        "probability. A perfect fit lies on the red diagonal."),
      H("Q-Q"),
      P("The value predicted by the fitted quantile function is plotted against each quantile of the "
        "data. The red interquartile line passes through the first and third quartiles. The solid "
        "green line marks the median and the dotted green lines the 1st, 25th, 75th and 99th "
        "centiles; a line outside the vertical range is left out."),
      H("Bootstrap"),
      P("Bootstrapping has a help page of its own. Its plots help you to assess the fit."),
  };
}

// The defaults and ranges given here (50 trials, from 2 to 1000; 95 % confidence, from 1 to 99 %;
// the 10 % amber threshold) are literals in the text. They must be kept in step with wherever the
// controls and warnings are set.
std::vector<HelpBlock> Bootstrap() {
  return {
      P("The data can be bootstrapped as soon as they are pasted. Values are drawn from the data at "
        "random, with replacement, as many as the dataset holds, and every statistic is calculated "
        "from them. This is repeated for the number of trials you set: 50 by default, any number "
        "from 2 to 1000."),
      P("The estimates from the trials are taken to be normally distributed. With the confidence "
        "level (95 % by default, any value from 1 to 99 %) they give the accuracy of each statistic."),
      P("The time taken depends on the size of the dataset and on the number of trials; the progress "
        "shows the current trial. Because the values are drawn at random, repeating the bootstrap "
        "gives different results, the less so the more trials are run."),
      P("Statistics of higher moments are less precise: the mean more than the variance, the "
        "skewness more than the kurtosis. The 1st and 99th centiles turn amber when their confidence "
        "interval exceeds 10 % of the range of the data."),
      P("The Chart menu then plots variance against mean, kurtosis against skewness and 1st against "
        "99th centile for every trial, with the confidence ellipse of the trials. The value "
        "calculated from the data is a green dot. The fitted value is a red dot: ideally it should "
        "lie within the ellipse."),
      P("The kurtosis against skewness chart also shows in red the combinations the chosen "
        "distribution can take: a single point for the exponential, logistic, normal and uniform "
        "distributions, a curve for most others. The Burr-XII and Fisher distributions are more "
        "flexible. Feasible combinations cover an area of the chart, defined by a series of "
        "contours. For beta-I and Hosking no restriction will appear."),
  };
}

// Function has an untitled lead paragraph, then one Heading and paragraph for each of the three
// penalties. The closing paragraph on reliability follows the Kolmogorov-Smirnov section without a
// heading of its own.
std::vector<HelpBlock> Function() {
  return {
      P("A fit can match either the CDF or the QF of the distribution to the data. Fitting the CDF "
        "minimises the vertical errors between the CDF and the EDF: it matches probabilities. Fitting "
        "the QF minimises the horizontal errors: it matches values, and may fit the tails better. Its "
        "penalty has different units."),
      H("Cramér-von Mises"),
      P("The residual sum of squares. It can be used with the CDF or the QF, and with every "
        "distribution."),
      H("Anderson-Darling"),
      P("The residual sum of squares with a weighting towards the tails. It cannot be used with the "
        "QF, and is of limited use for a bounded CDF because the weight is infinite at the bound."),
      H("Kolmogorov-Smirnov"),
      P("For the CDF only: the largest discrepancy between the CDF and the EDF, allowing for the steps "
        "of the EDF. It can be used with every distribution."),
      P("The reliability is a chi-squared test of the fitted PDF against the histogram, with the null "
        "hypothesis that the fit is accurate. Below 5 % the fit is deemed unreliable. Where the "
        "estimate is itself unreliable the reliability shows n/a."),
  };
}

// Distribution uses two Point items for the extra amber warnings. It states the history size of 17
// rows as a literal, which must match the real history size.
std::vector<HelpBlock> Distribution() {
  return {
      P("Fitting starts as soon as a distribution is chosen. Its shape parameters are adjusted "
        "iteratively to minimise the penalty. Some fits are quick and others slow, depending on the "
        "size of the dataset, the number of parameters and the complexity of the CDF."),
      P("The iteration count and the penalty are updated during the fit, and shown in amber if the "
        "maximum number of iterations is reached. Some shape parameters are limited because they "
        "would cause overflow; a parameter that reaches its limit is also shown in amber."),
      P("Key statistics are shown only where they are defined and relevant, so most upper bounds "
        "stay blank. Amber warnings mark fitted values that differ from the calculated ones, and "
        "also:"),
      I("a fitted centile far from the calculated one, compared with the range of the data;"),
      I("a lower bound above the smallest value, or an upper bound below the largest."),
      P("Explore opens a window in which you can play with the shape parameters of each "
        "distribution."),
      P("Each fit is stored in the first free row of the history, which holds up to 17 results. "
        "Delete rows to make room for more."),
  };
}

// Eva has a heading for each of the two methods. The figures of about 30 values and 30 periods,
// and the limit of a quarter of the sample size, appear only in this text.
std::vector<HelpBlock> Eva() {
  return {
      P("Extreme value analysis identifies the extreme values and fits a distribution to these "
        "alone. It is meant for rare events with a serious impact."),
      H("Threshold Exceedance"),
      P("The limit is first set so that about 30 values lie beyond it. You can choose a lower limit "
        "instead and type any limit value. Highlight shows the events and marks them in the data. "
        "Replace puts in place of the data either the exceedances (the amount by which each extreme "
        "value exceeds the limit) or the intervals between events. The generalised Pareto "
        "distribution is the conventional fit."),
      H("Period Maxima (or Minima)"),
      P("The interval is first set to give about 30 periods; any interval from 1 to a quarter of the "
        "sample size can be chosen. Highlight marks the events, and Replace puts the maxima (or "
        "minima) of the periods in place of the data. The generalised extreme value distribution is "
        "the conventional fit."),
      P("Both are special cases of the Hosking distribution, whose fit covers both methods."),
      P("All statistics are recalculated when the data are replaced; fitting and charts then work as "
        "for the pasted data. Restore brings the pasted data back."),
  };
}

// TimeSeries is the only page with Formula blocks. Each HelpFormula value is used exactly once,
// placed right after the paragraph that introduces it, and that paragraph ends with a colon or
// runs on into the formula.
std::vector<HelpBlock> TimeSeries() {
  return {
      P("A time series is a set of values with a random element that depend on the values before "
        "them, such as share prices, or process data sampled fast compared with the dynamics of the "
        "process."),
      H("CUSUM"),
      P("The CUSUM shows at a glance whether the data are a time series. It is the cumulative sum of "
        "the deviations from the mean:"),
      F(HelpFormula::Cusum),
      P("A time series shows long periods of steady rise or fall; other data give a horizontal trend "
        "with noise."),
      H("Pearson"),
      P("The squared autocorrelation shows which past values influence the current one most. The "
        "lags used in the model are highlighted."),
      F(HelpFormula::Pearson),
      H("Model"),
      P("The software will identify a model of the form"),
      F(HelpFormula::Model),
      P("The model includes at most the last 30 values, and only coefficients significantly "
        "different from zero; up to 15 are displayed. Applying the coefficients gives the explained "
        "part of the variation; the rest is normally distributed noise with a mean of 0."),
  };
}

}  // namespace

// The array is a function-local static, so it is built once, on first call, and the references
// returned stay valid for the rest of the run. The initialisers must follow the order of the
// HelpPage enumerators. If kHelpPageCount exceeds seven, the remaining entries are empty vectors;
// if it is fewer, the array does not compile.
const std::vector<HelpBlock>& HelpBlocks(HelpPage page) {
  static const std::vector<HelpBlock> pages[kHelpPageCount] = {
      Introduction(), Charts(), Bootstrap(), Function(), Distribution(), Eva(), TimeSeries(),
  };
  // `page` must be a HelpPage value below kHelpPageCount, because it indexes the array directly
  // with no check.
  return pages[static_cast<int>(page)];
}

}  // namespace kalvemir::ui
