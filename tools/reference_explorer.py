#!/usr/bin/env python3
"""Independent reference for the distribution explorer's key values (kalvemir-cli explore).

For a grid of slider positions of every distribution, the parameters are formed as the
explorer shows them (the slider mapping rounded to three significant figures) and the
mean, standard deviation, skewness and kurtosis are computed with mpmath at 40 digits
from the textbook moments of each law: cumulants of the chi-squared, gamma and
asymmetric Laplace laws, E[Y^r] of a power of a uniform or exponential variable for the
generalised extreme value, generalised Pareto and q-exponential laws, the beta-type
moments of Burr-XII, paralogistic, Fisher and Pareto-III, Gamma(1 + r/d) for Weibull,
exact polynomial integrals for the triangular law. The Hosking moments follow the
explorer's own rule (the trapezium rule on [-250, 250] in 10000 panels of the kappa
density with both shapes + 0.00001), with the density written from its textbook form and
summed at 40 digits. The explorer's existence conditions (single-precision thresholds
for the GEV, generalised Pareto and q-exponential laws) decide which values are shown.

Values are rounded to three significant figures half away from zero and written as
printf's %.15g; a value within 1e-9 (relative) of a rounding boundary cannot be decided
by this reference and its parameter set is left out (the count goes to stderr).

    python3 tools/reference_explorer.py > tests/data/explorer_reference.txt

Each line: STEM P1 [P2 P3 P4] | MEAN | STDDEV | SKEWNESS | KURTOSIS (texts; "-" stands
for an empty box, "?" for a value this reference cannot decide).
"""
import math
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP

import mpmath as mp

mp.mp.dps = 40


class Undecidable(Exception):
    pass


# --- Displayed numbers -------------------------------------------------------------------

def g15(x):
    text = "%.15g" % x
    return "0" if text == "-0" else text


def three_figures_of_double(x):
    """The explorer's rounding of a displayed parameter: the shortest decimal of the
    double, rounded to three significant figures half away from zero."""
    if x == 0:
        return 0.0
    d = Decimal(repr(abs(x)))
    exponent = d.adjusted()
    q = Decimal(1).scaleb(exponent - 2)
    r = d.quantize(q, rounding=ROUND_HALF_UP)
    return math.copysign(float(r), x)


def shown(v):
    """The text of an exact value rounded to three significant figures."""
    if abs(v) < mp.mpf("1e-30"):
        return "0"  # an exact 0 (a symmetric law's skewness) left as a 40-digit residue
    a = abs(v)
    e = int(mp.floor(mp.log10(a)))
    scaled = a / mp.mpf(10) ** (e - 2)
    if scaled >= 1000:
        e += 1
        scaled /= 10
    if scaled < 100:
        e -= 1
        scaled *= 10
    frac = scaled - mp.floor(scaled)
    if abs(frac - mp.mpf("0.5")) < mp.mpf("1e-9") * scaled:
        raise Undecidable
    r = int(mp.floor(scaled + mp.mpf("0.5")))
    value = float(Decimal(r).scaleb(e - 2))
    return g15(-value if v < 0 else value)


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def below_single(x, threshold):
    return single(x) < single(threshold)


# --- Moments -------------------------------------------------------------------------------

def central_from_raw(m):
    m1, m2, m3, m4 = m
    var = m2 - m1 ** 2
    mu3 = m3 - 3 * m1 * m2 + 2 * m1 ** 3
    mu4 = m4 - 4 * m1 * m3 + 6 * m1 ** 2 * m2 - 3 * m1 ** 4
    return var, mu3, mu4


def from_cumulants(k1, k2, k3, k4):
    sd = mp.sqrt(k2)
    return k1, sd, k3 / sd ** 3, 3 + k4 / k2 ** 2


def from_raw(location, m):
    var, mu3, mu4 = central_from_raw(m)
    sd = mp.sqrt(var)
    return location + m[0], sd, mu3 / sd ** 3, mu4 / var ** 2


def lost(order, m, numerator):
    """The cancellation rule on term sums of the raw moments."""
    m1, m2, m3, m4 = m
    if order == 2:
        s = abs(m2) + m1 ** 2
    elif order == 3:
        s = abs(m3) + abs(3 * m1 * m2) + 2 * abs(m1) ** 3
    else:
        s = abs(m4) + abs(4 * m1 * m3) + 6 * m1 ** 2 * abs(m2) + 3 * m1 ** 4
    return s > mp.mpf(10) ** 10 * abs(numerator)


def raw_method(location, m, mean_ok, sd_ok, skew_ok, kurt_ok):
    """Shown texts of the raw-moment method: sd, skewness and kurtosis need the sd shown."""
    out = ["", "", "", ""]
    if mean_ok:
        out[0] = shown(location + m[0] if location is not None else m[0])
    if not sd_ok:
        return out
    var, mu3, mu4 = central_from_raw(m)
    if lost(2, m, var):
        return out
    sd = mp.sqrt(var)
    out[1] = shown(sd)
    if skew_ok and not lost(3, m, mu3):
        out[2] = shown(mu3 / sd ** 3)
    if kurt_ok and not lost(4, m, mu4):
        out[3] = shown(mu4 / sd ** 4)
    return out


def moments(exists, moment):
    return [moment(r) if exists(r) else mp.mpf(0) for r in (1, 2, 3, 4)]


def by_order(location, m, d):
    return raw_method(location, m, d > 1, d > 2, d > 3, d > 4)


def asymmetric_laplace(a, b, d):
    # X - a = (b/d) E1 - (b d) E2: cumulant n is (n-1)! ((b/d)^n + (-b d)^n).
    k = [a + b / d - b * d] + [mp.factorial(n - 1) * ((b / d) ** n + (-b * d) ** n) for n in (2, 3, 4)]
    return [shown(v) for v in from_cumulants(*k)]


def beta1(d1, d2):
    m = [mp.fprod((d1 + j) / (d1 + d2 + j) for j in range(r)) for r in (1, 2, 3, 4)]
    return [shown(v) for v in from_raw(0, m)]


def burr12(a, b, d1, d2):
    product = float(d1) * float(d2)  # the condition compares the product in double
    m = moments(lambda r: r < product,
                lambda r: b ** r * mp.gamma(d1 - mp.mpf(r) / d2) * mp.gamma(1 + mp.mpf(r) / d2) / mp.gamma(d1))
    return by_order(a, m, product)


def chi_squared(a, b, f):
    k = [a + f * b] + [2 ** (n - 1) * mp.factorial(n - 1) * f * b ** n for n in (2, 3, 4)]
    return [shown(v) for v in from_cumulants(*k)]


def exponential(a, b):
    return [g15(float(a) + float(b)), shown(b), "2", "9"]


def fisher(a, b, f1, f2):
    # X = a + b F with E[F^r] = (f2/f1)^r Gamma(f1/2 + r) Gamma(f2/2 - r) / Gamma(f1/2) / Gamma(f2/2).
    m = moments(lambda r: f2 > 2 * r,
                lambda r: (f2 / f1) ** r * mp.gamma(f1 / 2 + r) * mp.gamma(f2 / 2 - r)
                / (mp.gamma(f1 / 2) * mp.gamma(f2 / 2)))
    var, mu3, mu4 = central_from_raw(m)
    out = ["", "", "", ""]
    if f2 > 2:
        out[0] = shown(a + b * m[0])
    if f2 > 4:
        out[1] = shown(b * mp.sqrt(var))
    if f2 > 6:
        out[2] = shown(mu3 / var ** mp.mpf(1.5))
    if f2 > 8:
        out[3] = shown(mu4 / var ** 2)
    return out


def frechet(a, b, d):
    m = moments(lambda r: d > r, lambda r: b ** r * mp.gamma(1 - r / d))
    return by_order(a, m, d)


def gamma(b, k):
    c = [k * b] + [mp.factorial(n - 1) * k * b ** n for n in (2, 3, 4)]
    return [shown(v) for v in from_cumulants(*c)]


def gev(a, b, d, dd):
    # Y = (-ln U)^(-d): E[Y^r] = Gamma(1 - r d); X = a + b (Y - 1) / d.
    out = ["", "", "", ""]
    g = lambda r: mp.gamma(1 - r * d)
    if dd < 1:
        # At d = -1 the mean is a + 0 b: a mean of 0 is left to the gamma function's last
        # bit and is not checked.
        out[0] = "?" if d == -1 and a == 0 else shown(a + b * (g(1) - 1) / d)
    if below_single(dd, 1 / 2):
        out[1] = shown(b / abs(d) * mp.sqrt(g(2) - g(1) ** 2))
    if below_single(dd, 1 / 3):
        var, mu3, _ = central_from_raw([g(1), g(2), g(3), 0])
        out[2] = shown(mp.sign(d) * mu3 / var ** mp.mpf(1.5))
    if below_single(dd, 1 / 4):
        var, _, mu4 = central_from_raw([g(1), g(2), g(3), g(4)])
        out[3] = shown(mu4 / var ** 2)
    return out


def generalised_pareto_values(a, b, d, dd, thresholds):
    # X = a + b (U^(-d) - 1) / d, E[U^(-r d)] = 1 / (1 - r d); d = 0 is the exponential.
    if d == 0:
        m = [mp.factorial(r) * b ** r for r in (1, 2, 3, 4)]
    else:
        y = [1 / (1 - r * d) if 1 - r * d > 0 else mp.inf for r in (1, 2, 3, 4)]
        # Raw moments of (Y - 1) / d from those of Y.
        m = []
        for r in (1, 2, 3, 4):
            total = mp.mpf(0)
            for j in range(r + 1):
                yj = 1 if j == 0 else y[j - 1]
                if yj == mp.inf:
                    total = mp.inf
                    break
                total += mp.binomial(r, j) * yj * (-1) ** (r - j)
            m.append(b ** r * total / d ** r if total != mp.inf else mp.inf)
    out = ["", "", "", ""]
    mean_ok, sd_ok, skew_ok, kurt_ok = thresholds
    if mean_ok:
        out[0] = shown(a + m[0])
    if sd_ok:
        out[1] = shown(mp.sqrt(m[1] - m[0] ** 2))
    if skew_ok:
        var, mu3, _ = central_from_raw(m[:3] + [0])
        out[2] = shown(mu3 / var ** mp.mpf(1.5))
    if kurt_ok:
        var, _, mu4 = central_from_raw(m)
        out[3] = shown(mu4 / var ** 2)
    return out


def generalised_pareto(a, b, d, dd):
    return generalised_pareto_values(
        a, b, d, dd, (dd < 1, below_single(dd, 1 / 2), below_single(dd, 1 / 3), below_single(dd, 1 / 4)))


def hosking_density(x, a, b, k, h):
    # The kappa density f = F^(1 - h) (1 - k y)^(1/k - 1) / b, y = (x - a) / b,
    # F = (1 - h (1 - k y)^(1/k))^(1/h): zero where the bracket is not positive.
    w = 1 - k * (x - a) / b
    if w <= 0:
        return mp.mpf(0)
    t = 1 - h * w ** (1 / k)
    if t <= 0:
        return mp.mpf(0)
    return w ** (1 / k - 1) * t ** (1 / h - 1) / b


def hosking(a, b, d1, d2):
    k = mp.mpf(float(d1) + 0.00001)
    h = mp.mpf(float(d2) + 0.00001)
    m = [mp.mpf(0)] * 4
    points = [-250.0 + (j * 500.0) / 10000.0 for j in range(10001)]
    f = [hosking_density(mp.mpf(x), a, b, k, h) for x in points]
    for j in range(10000):
        x0, x1 = mp.mpf(points[j]), mp.mpf(points[j + 1])
        for r in range(4):
            m[r] += (x1 - x0) * (f[j + 1] * x1 ** (r + 1) + f[j] * x0 ** (r + 1)) / 2
    spread = m[1] != 0 and m[1] - m[0] ** 2 > 0
    if m[0] != 0 and abs(m[0]) < mp.mpf("1e-9"):
        raise Undecidable  # a mean of 0 but for the sum's rounding
    return raw_method(None, m, m[0] != 0, spread, m[2] != 0, m[3] != 0)


def logistic(mu, b):
    return [shown(mu), shown(mp.pi / mp.sqrt(3) * b), "0", "4.2"]


def lognormal(a, b):
    m = [mp.e ** (r * a + r * r * b * b / 2) for r in (1, 2, 3, 4)]
    return [shown(v) for v in from_raw(0, m)]


def normal(mu, s):
    return [shown(mu), shown(s), "0", "3"]


def paralogistic(a, b, d):
    m = moments(lambda r: mp.sqrt(r) < d,
                lambda r: b ** r * mp.gamma(1 + r / d) * mp.gamma(d - r / d) / mp.gamma(d))
    return raw_method(a, m, d > 1, d > mp.sqrt(2) and m[1] > m[0] ** 2, d > mp.sqrt(3), d > 2)


def pareto3(a, b, d):
    # Log-logistic: E[(X - a)^r] = b^r (r pi / d) / sin(r pi / d).
    m = moments(lambda r: d > r, lambda r: b ** r * (r * mp.pi / d) / mp.sin(r * mp.pi / d))
    return by_order(a, m, d)


def qexponential(q, l, qq):
    # A generalised Pareto law from 0 with shape (q - 1) / (2 - q) and scale 1 / (l (2 - q)).
    thresholds = (below_single(qq, 3 / 2), below_single(qq, 4 / 3), below_single(qq, 5 / 4), below_single(qq, 6 / 5))
    if not any(thresholds):
        return ["", "", "", ""]
    return generalised_pareto_values(0, 1 / (l * (2 - q)), (q - 1) / (2 - q), None, thresholds)


def triangular(lo, mode, hi):
    def raw(r):
        left = mp.quad(lambda x: x ** r * 2 * (x - lo) / ((mode - lo) * (hi - lo)), [lo, mode])
        right = mp.quad(lambda x: x ** r * 2 * (hi - x) / ((hi - mode) * (hi - lo)), [mode, hi])
        return left + right
    mean, sd, skew, _ = from_raw(0, [raw(r) for r in (1, 2, 3, 4)])
    return [shown(mean), shown(sd), "0" if abs(skew) < mp.mpf("0.001") else shown(skew), "2.4"]


def uniform(lo, hi):
    return [shown((lo + hi) / 2), shown((hi - lo) / mp.sqrt(12)), "0", "1.8"]


def weibull3(a, b, d):
    m = moments(lambda r: d > r, lambda r: b ** r * mp.gamma(1 + r / d))
    return by_order(a, m, d)


# --- The grid ------------------------------------------------------------------------------

# Stem, the rows (low, high, slider Min, set-up Value), and the reference.
SETUPS = [
    ("AsymmetricLaplace", [(-2, 2, 0, 50), (1, 3, 0, 50), (0.4, 2, 20, 50)], asymmetric_laplace),
    ("Beta1", [(0.75, 3.25, 0, 50), (0.75, 3.25, 0, 50)], beta1),
    ("Burr12", [(0, 5, 0, 50), (2, 4, 0, 50), (0, 4, 0, 50), (1.5, 9.5, 0, 75)], burr12),
    ("ChiSquared", [(0, 5, 0, 0), (0.5, 1.5, 0, 0), (1, 5, 0, 25)], chi_squared),
    ("Exponential", [(0, 3, 0, 0), (1, 3, 0, 0)], exponential),
    ("Fisher", [(0, 2, 0, 0), (0.5, 1.5, 0, 50), (2, 50, 4, 10), (2, 50, 4, 10)], fisher),
    ("Frechet", [(0, 5, 0, 0), (1, 2.5, 0, 0), (0, 8, 10, 75)], frechet),
    ("Gamma", [(0.5, 1, 0, 0), (1, 5, 0, 0)], gamma),
    ("GEV", [(-3, 3, 0, 50), (1, 3, 0, 50), (-1, 2, 0, 50)], gev),
    ("GeneralisedPareto", [(0, 2, 0, 0), (1, 2.5, 0, 0), (0, 2, 0, 25)], generalised_pareto),
    ("Hosking", [(-2, 2, 0, 50), (0.5, 1, 0, 50), (-0.99, 0.99, 0, 50), (-0.99, 0.99, 0, 50)], hosking),
    ("Logistic", [(-5, 5, 0, 50), (0.5, 2.5, 0, 50)], logistic),
    ("Lognormal", [(1, 2, 0, 50), (0.4, 1, 0, 50)], lognormal),
    ("Normal", [(-5, 5, 0, 50), (1, 3, 0, 50)], normal),
    ("Paralogistic", [(0, 2, 0, 0), (0.5, 2.5, 0, 0), (0.5, 4, 10, 100)], paralogistic),
    ("Pareto3", [(0, 1.5, 0, 0), (0.5, 2, 0, 50), (0.8, 8, 10, 100)], pareto3),
    ("Qexponential", [(0, 2, 0, 50), (0.5, 10, 5, 10)], qexponential),
    ("Triangular", [(0.1, 0.3, 0, 50), (0.301, 0.699, 0, 50), (0.7, 0.9, 0, 50)], triangular),
    ("Uniform", [(0.1, 0.4, 0, 50), (0.6, 0.9, 0, 50)], uniform),
    ("Weibull3", [(0, 2, 0, 0), (0.5, 2.5, 0, 0), (0.5, 10, 5, 50)], weibull3),
]

# Distributions whose last shape also gets a fine sweep of its slider (the conditions
# move along it), the other rows at their set-up positions.
SWEPT = {"Burr12", "Fisher", "Frechet", "GEV", "GeneralisedPareto", "Paralogistic", "Pareto3",
         "Qexponential", "Weibull3"}


def slider_value(low, high, minimum, value):
    return three_figures_of_double(low + (high - low) * (value - minimum) / (100 - minimum))


def positions(rows, stem):
    """Every row at its Min, its middle and 100, in all combinations (the Hosking location
    and scale only at their ends), plus the set-up positions and the sweeps."""
    choices = []
    for i, (_, _, minimum, _) in enumerate(rows):
        if stem == "Hosking" and i < 2:
            choices.append([minimum, 100])
        else:
            choices.append([minimum, (minimum + 100) // 2, 100])
    grid = [[]]
    for c in choices:
        grid = [g + [v] for g in grid for v in c]
    grid.append([r[3] for r in rows])
    if stem in SWEPT:
        last = rows[-1]
        for v in range(last[2], 101, 3):
            grid.append([r[3] for r in rows[:-1]] + [v])
    if stem == "Qexponential":
        for v in range(0, 101, 3):
            grid.append([v, rows[1][3]])
    unique = []
    for g in grid:
        if g not in unique:
            unique.append(g)
    return unique


def evaluate(stem, function, values):
    args = [mp.mpf(v) for v in values]
    if stem in ("GEV", "GeneralisedPareto"):
        return function(*args, values[2])
    if stem == "Qexponential":
        return function(*args, values[0])
    return function(*args)


def main():
    skipped = 0
    for stem, rows, function in SETUPS:
        for pos in positions(rows, stem):
            values = [slider_value(lo, hi, mn, v) for (lo, hi, mn, _), v in zip(rows, pos)]
            try:
                texts = evaluate(stem, function, values)
            except Undecidable:
                skipped += 1
                continue
            print(stem, " ".join(g15(v) for v in values), "|", " | ".join(t if t else "-" for t in texts))
    print("left out near a rounding boundary:", skipped, file=sys.stderr)


if __name__ == "__main__":
    main()
