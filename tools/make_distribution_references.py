#!/usr/bin/env python3
"""Reference values for the distribution tests, computed with mpmath at 40 digits.

Writes tests/distributions/reference_values.inc:
    python3 tools/make_distribution_references.py > tests/distributions/reference_values.inc

The values are the exact mathematical functions (true Gamma, erf, regularised incomplete
beta and gamma functions, textbook CDFs), not the program's approximations; the tests
compare against them with the tolerance of each approximation. Densities are the
derivative of the textbook CDF, taken numerically at high precision, so they check the
density formulas independently of the CDF formulas.
"""
import mpmath as mp

mp.mp.dps = 40


def fmt(v):
    v = mp.mpf(v)
    if v == 0:
        return "0.0"
    return mp.nstr(v, 19, min_fixed=1, max_fixed=0)  # exponent form, 19 digits


# --- special functions --------------------------------------------------------------

GAMMA_X = ["0.5", "1", "1.5", "2", "2.5", "3.7", "5", "0.1", "0.001", "1e-5", "10", "20.3",
           "50", "100.5", "141", "-0.5", "-1.5", "-2.7", "-10.3", "-50.5", "-140.5"]

ERF_X = ["0", "1e-3", "0.1", "0.3", "0.5", "0.75", "1", "1.25", "1.5", "2", "2.5", "3",
         "3.5", "4", "5", "6", "-0.5", "-1", "-2.2", "-4"]

BETA_CASES = [  # t, p, q
    ("0.3", "2", "3"), ("0.7", "0.5", "0.5"), ("0.1", "1", "1"), ("0.5", "2", "2"),
    ("0.2", "0.5", "3"), ("0.9", "4", "1.5"), ("0.45", "5", "7"), ("0.6", "2.5", "2.5"),
    ("0.05", "0.8", "12"), ("0.95", "10", "2"), ("0.35", "1.5", "0.7"), ("0.8", "3", "8"),
    ("0.5", "50", "50"), ("0.02", "1", "30"), ("0.99", "20", "0.9"), ("0.3", "60", "60"),
    ("0.833333333333333333", "50", "50"),  # Fisher F1 = F2 = 100 at x = 5
]


def gamma_rows():
    return [(x, mp.gamma(mp.mpf(x))) for x in GAMMA_X]


def erf_rows():
    return [(x, mp.erf(mp.mpf(x))) for x in ERF_X]


def beta_rows():
    rows = []
    for t, p, q in BETA_CASES:
        rows.append((t, p, q, mp.betainc(mp.mpf(p), mp.mpf(q), 0, mp.mpf(t), regularized=True)))
    return rows


# --- textbook CDFs ------------------------------------------------------------------

def cdf_asymmetric_laplace(x, a, b, d):
    if x < a:
        return d**2 / (1 + d**2) * mp.exp((x - a) / (b * d))
    return 1 - mp.exp(-d * (x - a) / b) / (1 + d**2)


def cdf_beta1(x, lo, hi, d1, d2):
    return mp.betainc(d1, d2, 0, (x - lo) / (hi - lo), regularized=True)


def cdf_burr12(x, a, b, d1, d2):
    return 1 - (1 + ((x - a) / b)**d2)**(-d1)


def cdf_chi_squared(x, a, b, f):
    return mp.gammainc(f / 2, 0, (x - a) / b / 2, regularized=True)


def cdf_exponential(x, a, b):
    return 1 - mp.exp(-(x - a) / b)


def cdf_fisher(x, a, b, f1, f2):
    c = (x - a) / b
    return mp.betainc(f1 / 2, f2 / 2, 0, f1 * c / (f1 * c + f2), regularized=True)


def cdf_frechet(x, a, b, d):
    return mp.exp(-(b / (x - a))**d)


def cdf_logistic(x, m, b):
    return 1 / (1 + mp.exp(-(x - m) / b))


def cdf_gamma(x, b, k):
    return mp.gammainc(k, 0, x / b, regularized=True)


def cdf_gev(x, a, b, d):
    z = (x - a) / b
    if d == 0:
        return mp.exp(-mp.exp(-z))
    return mp.exp(-(1 + d * z)**(-1 / d))


def cdf_generalised_pareto(x, a, b, d):
    if d == 0:
        return 1 - mp.exp(-(x - a) / b)
    return 1 - (1 + d * (x - a) / b)**(-1 / d)


def cdf_hosking(x, a, b, k, h):
    return (1 - h * (1 - k * (x - a) / b)**(1 / k))**(1 / h)


def cdf_lognormal(x, a, b):
    return mp.ncdf(mp.log(x), a, b)


def cdf_normal(x, m, s):
    return mp.ncdf(x, m, s)


def cdf_paralogistic(x, a, b, d):
    return 1 - (1 + ((x - a) / b)**d)**(-d)


def cdf_pareto3(x, a, b, d):
    return 1 - 1 / (1 + ((x - a) / b)**d)


def cdf_qexponential(x, q, lam):
    if q == 1:
        return 1 - mp.exp(-lam * x)
    return 1 - (1 + (q - 1) * lam * x)**((2 - q) / (1 - q))


def cdf_triangular(x, lo, mode, hi):
    if x <= mode:
        return (x - lo)**2 / ((mode - lo) * (hi - lo))
    return 1 - (hi - x)**2 / ((hi - mode) * (hi - lo))


def cdf_uniform(x, lo, hi):
    return (x - lo) / (hi - lo)


def cdf_weibull3(x, a, b, d):
    return 1 - mp.exp(-((x - a) / b)**d)


# Distribution id, textbook CDF, parameters, points x (all inside the support).
CDF_CASES = [
    ("AsymmetricLaplace", cdf_asymmetric_laplace, ["1", "2", "0.7"], ["-2", "0.5", "3.5"]),
    ("AsymmetricLaplace", cdf_asymmetric_laplace, ["0", "1", "1.6"], ["-0.4", "2"]),
    ("Beta1", cdf_beta1, ["0", "2", "2", "3"], ["0.3", "0.6", "1.5"]),
    ("Beta1", cdf_beta1, ["1", "3", "1.5", "1.2"], ["1.2", "2.9"]),
    ("Burr12", cdf_burr12, ["1", "2", "1.5", "3"], ["1.5", "3", "6"]),
    ("ChiSquared", cdf_chi_squared, ["0", "1", "4"], ["0.5", "3", "10"]),
    ("ChiSquared", cdf_chi_squared, ["1", "2", "7.3"], ["5", "20"]),
    ("Exponential", cdf_exponential, ["1", "2"], ["1.5", "4"]),
    ("Fisher", cdf_fisher, ["0", "1", "5", "7"], ["0.4", "1.2", "4"]),
    ("Fisher", cdf_fisher, ["0.5", "2", "12", "3"], ["1", "5"]),
    ("Frechet", cdf_frechet, ["0", "1.5", "2.5"], ["0.8", "2", "6"]),
    ("Logistic", cdf_logistic, ["2", "0.8"], ["0", "2.5"]),
    ("Gamma", cdf_gamma, ["1.5", "2.5"], ["0.5", "3", "9"]),
    ("Gamma", cdf_gamma, ["0.5", "30.7"], ["12", "15.35", "20"]),
    ("GEV", cdf_gev, ["0", "1", "0"], ["-1", "1"]),
    ("GEV", cdf_gev, ["1", "2", "0.3"], ["0", "3"]),
    ("GEV", cdf_gev, ["0", "1", "-0.4"], ["-1", "2"]),
    ("GeneralisedPareto", cdf_generalised_pareto, ["0", "1.5", "0.3"], ["0.5", "5"]),
    ("GeneralisedPareto", cdf_generalised_pareto, ["1", "2", "0"], ["2"]),
    ("Hosking", cdf_hosking, ["0", "1", "0.2", "0.5"], ["-0.5", "1", "3"]),
    ("Hosking", cdf_hosking, ["1", "2", "-0.2", "0.3"], ["0", "3"]),
    ("Hosking", cdf_hosking, ["0", "1", "0.3", "-0.4"], ["0", "2"]),
    ("Lognormal", cdf_lognormal, ["1", "0.5"], ["1", "2.7", "6"]),
    ("Normal", cdf_normal, ["1", "2"], ["-2", "1.5", "4"]),
    ("Paralogistic", cdf_paralogistic, ["0", "1.5", "2.2"], ["0.5", "1.5", "4"]),
    ("Pareto3", cdf_pareto3, ["1", "2", "3"], ["1.5", "3", "8"]),
    ("Qexponential", cdf_qexponential, ["1.3", "2"], ["0.2", "1"]),
    ("Qexponential", cdf_qexponential, ["0.5", "1"], ["0.5", "1.5"]),
    ("Qexponential", cdf_qexponential, ["1", "1.5"], ["0.4"]),
    ("Triangular", cdf_triangular, ["0", "1", "4"], ["0.5", "1", "2.5"]),
    ("Uniform", cdf_uniform, ["1", "3"], ["1.5", "2.8"]),
    ("Weibull3", cdf_weibull3, ["1", "2", "1.7"], ["1.5", "3", "6"]),
]


# Gamma CDF and density where the program rounds a large shape to a whole number: the
# reference is the program's defined function, evaluated exactly. CDF: a shape above 140
# becomes b = floor(Kay + 0.5) with the scale Kay * Beta / b, while the series keeps the
# unrounded shape as its running shape:
#     sum_{n>=0} x^n / ((Kay+1)...(Kay+n))  *  x^b e^(-x) / b!,   x = X / scale.
# For a shape up to 140 that is the regularised incomplete gamma function P(Kay, X / Beta).
GAMMA_CDF_CASES = [  # X, Beta, Kay
    ("1", "1", "1"), ("2", "0.5", "3"), ("300", "2", "150.2"), ("280", "2", "150.2"),
    ("330", "2", "150.2"), ("150", "1", "140"), ("130", "1", "140.4"), ("32767", "1", "32767.4"),
    ("200", "3", "60.5"),
]
# Density: the direct form for Kay <= 141 while log10(x) (Kay - 1) < 308 and
# log10(Beta) Kay < 308, else the whole shape floor(Kay + 0.5).
GAMMA_PDF_CASES = [  # x, Beta, Kay
    ("300", "2", "150.4"), ("1300", "13", "100.3"), ("800000", "10000", "80.4"), ("2", "1.5", "2.5"),
    ("0.7", "0.2", "1"), ("5", "1", "140.6"),
]


def gamma_cdf_rows():
    rows = []
    for X, b, k in GAMMA_CDF_CASES:
        X, b, k = mp.mpf(X), mp.mpf(b), mp.mpf(k)
        if k + 1 > 141:
            whole = mp.floor(k + mp.mpf("0.5"))
            x = X / (k * b / whole)
            series = mp.hyp1f1(1, k + 1, x)  # sum x^n / ((k+1)...(k+n))
            value = series * mp.exp(whole * mp.log(x) - x - mp.loggamma(whole + 1))
        else:
            value = mp.gammainc(k, 0, X / b, regularized=True)
        rows.append((X, b, k, value))
    return rows


def gamma_pdf_rows():
    rows = []
    for x, b, k in GAMMA_PDF_CASES:
        x, b, k = mp.mpf(x), mp.mpf(b), mp.mpf(k)
        direct = k <= 141 and mp.log10(x) * (k - 1) < 308 and mp.log10(b) * k < 308
        shape = k if direct else mp.floor(k + mp.mpf("0.5"))
        rows.append((x, b, k, x**(shape - 1) * mp.exp(-x / b) / b**shape / mp.gamma(shape)))
    return rows


# Quantiles far in the lower tail of the QFs whose support has a lower end (lognormal 0,
# chi-squared and Fisher Alpha): the secant search overshoots below that end from these
# starts. Distribution id, textbook CDF, parameters, F, the data mean that starts the
# search.
LOWER_TAIL_QUANTILE_CASES = [
    ("ChiSquared", cdf_chi_squared, ["0", "1", "4"], "0.001", "0"),
    ("Fisher", cdf_fisher, ["0", "1", "5", "7"], "0.1", "0"),
    ("Fisher", cdf_fisher, ["0", "1", "5", "7"], "0.1", "5"),
    ("Fisher", cdf_fisher, ["1", "2", "5", "7"], "0.01", "3"),
    ("Lognormal", cdf_lognormal, ["6.1", "0.556"], "0.01", "591.2"),
    ("Lognormal", cdf_lognormal, ["0", "1"], "0.001", "3"),
]

# Standard normal quantiles (the lognormal's exp(Alpha + Beta z) needs them).
STANDARD_NORMAL_F = ["0.01", "0.25", "0.5", "0.75", "0.99"]


def lower_end(stem, p):
    return mp.mpf(0) if stem == "Lognormal" else p[0]


def bisect_quantile(cdf, f, lo, hi):
    """The x in (lo, hi) with cdf(x) = f, by bisection to the working precision."""
    while cdf(hi) < f:
        hi = lo + 2 * (hi - lo)
    for _ in range(mp.mp.prec + 20):
        mid = (lo + hi) / 2
        if cdf(mid) < f:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def lower_tail_quantile_rows():
    rows = []
    for stem, cdf, params, f, mean in LOWER_TAIL_QUANTILE_CASES:
        p = [mp.mpf(v) for v in params]
        low = lower_end(stem, p)
        q = bisect_quantile(lambda u: cdf(u, *p), mp.mpf(f), low, low + 1)
        density = mp.diff(lambda u: cdf(u, *p), q)
        rows.append((stem, params, f, mean, low, q, density))
    return rows


def cdf_rows():
    rows = []
    for stem, cdf, params, xs in CDF_CASES:
        p = [mp.mpf(v) for v in params]
        for x in xs:
            xv = mp.mpf(x)
            value = cdf(xv, *p)
            density = mp.diff(lambda u: cdf(u, *p), xv)
            rows.append((stem, params, x, value, density))
    return rows


def main():
    print("// Generated by tools/make_distribution_references.py (mpmath, 40 digits); do not edit.")
    print("// python3 tools/make_distribution_references.py > tests/distributions/reference_values.inc")
    print()
    print("// {x, Gamma(x)}")
    print("inline constexpr ReferencePoint kGammaReferences[] = {")
    for x, v in gamma_rows():
        print(f"    {{{x}, {fmt(v)}}},")
    print("};")
    print()
    print("// {x, erf(x)}")
    print("inline constexpr ReferencePoint kErfReferences[] = {")
    for x, v in erf_rows():
        print(f"    {{{x}, {fmt(v)}}},")
    print("};")
    print()
    print("// {t, p, q, I_t(p, q)}")
    print("inline constexpr IncompleteBetaReference kIncompleteBetaReferences[] = {")
    for t, p, q, v in beta_rows():
        print(f"    {{{t}, {p}, {q}, {fmt(v)}}},")
    print("};")
    print()
    print("// GammaCDF: {X, Beta, Kay, value} (large shapes as the program defines them, see the script)")
    print("inline constexpr GammaReference kGammaCdfReferences[] = {")
    for X, b, k, v in gamma_cdf_rows():
        print(f"    {{{fmt(X)}, {fmt(b)}, {fmt(k)}, {fmt(v)}}},")
    print("};")
    print()
    print("// GammaPDF: {x, Beta, Kay, density} for the shape the program uses")
    print("inline constexpr GammaReference kGammaPdfReferences[] = {")
    for x, b, k, v in gamma_pdf_rows():
        print(f"    {{{fmt(x)}, {fmt(b)}, {fmt(k)}, {fmt(v)}}},")
    print("};")
    print()
    print("// {distribution, parameters, data mean, F, lower end of the support, quantile, density there}")
    print("inline const QuantileReference kLowerTailQuantileReferences[] = {")
    for stem, params, f, mean, low, q, d in lower_tail_quantile_rows():
        plist = ", ".join(params + ["0"] * (4 - len(params)))
        print(f"    {{DistributionId::{stem}, {{{plist}}}, {mean}, {f}, {fmt(low)}, {fmt(q)}, {fmt(d)}}},")
    print("};")
    print()
    print("// {F, standard normal quantile}")
    print("inline constexpr ReferencePoint kStandardNormalQuantiles[] = {")
    for f in STANDARD_NORMAL_F:
        print(f"    {{{f}, {fmt(mp.sqrt(2) * mp.erfinv(2 * mp.mpf(f) - 1))}}},")
    print("};")
    print()
    print("// {distribution, parameters, x, CDF(x), density(x)}")
    print("inline const DistributionReference kDistributionReferences[] = {")
    for stem, params, x, v, d in cdf_rows():
        plist = ", ".join(params + ["0"] * (4 - len(params)))
        print(f"    {{DistributionId::{stem}, {{{plist}}}, {x}, {fmt(v)}, {fmt(d)}}},")
    print("};")


if __name__ == "__main__":
    main()
