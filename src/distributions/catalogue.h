// Kalvemir - the catalogue of the twenty distributions: one record each, in menu order.
#pragma once

#include <array>
#include <string_view>

#include "distributions/distribution_context.h"
#include "distributions/parameters.h"

namespace kalvemir {

// Distribution menu order.
enum class DistributionId {
  AsymmetricLaplace, Beta1, Burr12, ChiSquared, Exponential, Fisher, Frechet, Logistic, Gamma, GEV,
  GeneralisedPareto, Hosking, Lognormal, Normal, Paralogistic, Pareto3, Qexponential, Triangular,
  Uniform, Weibull3
};
inline constexpr int kDistributionCount = 20;
// The most parameters a distribution has.
inline constexpr int kMaxDistributionParameters = 4;

// x (or F), then the parameters in catalogue order in p[0..ParameterCount-1]. In/out
// parameters (gamma's Beta and Kay, generalised Pareto's Beta and Delta) are written back
// into p. Cheap enough for the penalty loops: a plain call, no allocation.
using DistributionFunction = double (*)(DistributionContext& ctx, double x, double* p);

struct DistributionInfo {
  DistributionId Id;
  std::string_view Stem;             // "Normal", "GEV", "Weibull3": the name of its functions
  std::string_view MenuItem;         // Distribution menu item: "NormalDistribution", "Beta1distribution"
  std::string_view MenuCaption;      // menu caption (UTF-8): "normal", "beta-I", "Fréchet"
  std::string_view ExplorerCaption;  // explorer option caption: as the menu, but "beta-1"
  std::string_view ExplorerOption;   // explorer option button: "optNormal"
  int ParameterCount;                // 2, 3 or 4
  std::array<Parameter, kMaxDistributionParameters> Parameters;  // the first ParameterCount, in catalogue order
  // The CDF writes adjusted parameters back into p (gamma rounds a large shape, the
  // generalised Pareto repairs a negative scale or shape): its evaluations must not share
  // parameters across threads.
  bool CdfRewritesParameters;
  bool QfRewritesParameters;  // likewise for the QF (gamma)
  // The QF inverts the CDF numerically, starting from the data mean, and does not test F.
  bool QfInverted;
  DistributionFunction Cdf;
  DistributionFunction Qf;
  DistributionFunction Pdf;
  // For a distribution whose CDF or QF may rewrite its parameters: true when, at the
  // parameters p, neither will (so evaluations at p may share them across threads). Null
  // for the others.
  bool (*KeepsParameters)(const double* p) = nullptr;
  // The CDF at x[0 .. count - 1] into out, for the penalty loops: the values, parameters,
  // messages and failure of calling Cdf at each point in turn, in less time. Null where
  // there is none. Only for CDFs that never raise the overflow flag.
  void (*Cdfs)(DistributionContext& ctx, const double* x, int count, double* p, double* out) = nullptr;
  // Likewise the QF at F[0 .. count - 1]: the values, parameters, flag, messages and
  // failure of calling Qf at each probability in turn. Null where there is none.
  void (*Qfs)(DistributionContext& ctx, const double* F, int count, double* p, double* out) = nullptr;
};

// All twenty records, indexed by DistributionId.
const std::array<DistributionInfo, kDistributionCount>& Catalogue();
const DistributionInfo& Info(DistributionId id);
// The record whose Stem matches without regard to case ("gev", "Weibull3"); nullptr when unknown.
const DistributionInfo* FindByStem(std::string_view stem);
// The record whose Stem or menu caption matches without regard to case ("weibull3",
// "Weibull-III", "GENERALISED EXTREME VALUE", "FRÉCHET" in UTF-8); nullptr when unknown.
const DistributionInfo* FindByName(std::string_view name);

}  // namespace kalvemir
