#!/usr/bin/env python3
"""Independent reference for Kalvemir's time-series analysis.

Written from the description of the analysis (not from the C++): the autoregressive
model whose lags are chosen by significance, the noise and explained share as the
window shows them, and the limits and values of the four charts. Plain Python floats,
every sum in series order, as the program's readings prescribe.

It writes the synthetic series of tests/data/timeseries/ (deterministic generators)
and tests/data/timeseries_reference.txt, one line per series (real samples of
tests/data/samples included):

    name | max_lag | lags | coefficients (repr) | coefficient texts ("-" for none) |
    noise | explained | message | trend lo hi | cusum lo hi | model lo hi | pearson R^2

    python3 tools/reference_timeseries.py
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from reference_stats import round_figures, text  # noqa: E402  (significant figures, %.15g)

DATA = os.path.join(HERE, "..", "tests", "data")
SAMPLES = os.path.join(DATA, "samples")
SERIES = os.path.join(DATA, "timeseries")

NOT_A_TIME_SERIES = "The data are not a time series"


class Singular(Exception):
    """The solver met a pivot of exactly zero, or a value beyond the double range."""


def finite(v):
    if math.isinf(v) or math.isnan(v):
        raise Singular()
    return v


def solve(k, a, b):
    """Gaussian elimination with partial pivoting on lists (0-based), in place."""
    for p in range(k - 1):
        best = p
        for row in range(p + 1, k):
            if abs(a[row][p]) >= abs(a[best][p]):
                best = row
        if best != p:
            a[p], a[best] = a[best], a[p]
            b[p], b[best] = b[best], b[p]
        piv = a[p][p]
        if piv == 0.0:
            raise Singular()
        for col in range(p + 1, k):
            a[p][col] = finite(a[p][col] / piv)
        b[p] = finite(b[p] / piv)
        for i in range(p + 1, k):
            f = a[i][p]
            for col in range(p + 1, k):
                a[i][col] = finite(a[i][col] - finite(f * a[p][col]))
            b[i] = finite(b[i] - finite(f * b[p]))
    if a[k - 1][k - 1] == 0.0:
        raise Singular()
    b[k - 1] = finite(b[k - 1] / a[k - 1][k - 1])
    for q in range(k - 1, 0, -1):
        for i in range(q):
            b[i] = finite(b[i] - finite(a[i][q] * b[q]))
    return b


def invert(k, a):
    columns = []
    for c in range(k):
        e = [0.0] * k
        e[c] = 1.0
        columns.append(solve(k, [row[:] for row in a], e))
    return [[columns[c][r] for c in range(k)] for r in range(k)]


def mean_variance(x):
    n = len(x)
    mean = 0.0
    for v in x:
        mean += v / n
    ss = 0.0
    for v in x:
        ss += (v - mean) * (v - mean)
    return mean, ss / (n - 1)


def axis_step(lo, hi):
    r = hi - lo
    if not r > 0:
        raise ValueError("zero span")
    if r > 1:
        digits = len(str(int(math.floor(r))))
        return float("1e%d" % (digits - 2))
    digits = len(str(int(math.floor(1.0 / r))))
    return float("1e%d" % (-digits - 1))


def axis_limits(lo, hi):
    u = axis_step(lo, hi)
    return round_figures(lo - u, 3), round_figures(hi + u, 3)


def analyse(x):
    n = len(x)
    mean, s2 = mean_variance(x)
    m = 30 if n >= 60 else n // 2
    d = [v - mean for v in x]
    c = []
    for lag in range(m + 1):
        s = 0.0
        for t in range(lag, n):
            s += d[t - lag] * d[t]
        c.append(s / (n - lag - 1))
    lags = list(range(1, m + 1))
    result = {"max_lag": m, "lags": [], "phi": [], "noise": "", "explained": "", "message": ""}
    while True:
        k = len(lags)
        mat = [[c[abs(la - lb)] for lb in lags] for la in lags]
        vec = [c[la] for la in lags]
        try:
            phi = solve(k, [row[:] for row in mat], vec[:])
        except Singular:
            result["message"] = NOT_A_TIME_SERIES
            return result, None
        xhat = []
        ss = 0.0
        for t in range(m, n):  # t = m+1..n, 1-based
            e = mean
            for a in range(k):
                e += phi[a] * d[t - lags[a]]
            xhat.append(e)
            ss += (x[t] - e) * (x[t] - e)
        s2noise = ss / (n - m - 1)
        sigma = math.sqrt(s2noise)
        try:
            inv = invert(k, mat)
        except Singular:
            result["message"] = NOT_A_TIME_SERIES
            return result, None
        keep = []
        for a in range(k):
            z = 0.0
            if inv[a][a] > 0:
                z = (abs(phi[a]) / sigma) * math.sqrt((n - m) / inv[a][a])
            if z > 1.64:
                keep.append(lags[a])
        if not keep:
            result["message"] = NOT_A_TIME_SERIES
            return result, None
        if len(keep) == k:
            break
        lags = keep
    result["lags"] = lags
    result["phi"] = phi
    result["noise"] = text(round_figures(sigma, 3))
    result["explained"] = text(round_figures((100 * (s2 - s2noise)) / s2, 2)) + "%"
    if k > 15:
        result["message"] = ("Only the first 15 coefficients\n(out of%s) will be displayed\n\n"
                             "Result likely to be unreliable" % plain(k))
    charts = {}
    charts["trend"] = axis_limits(min(x), max(x))
    cusum = [0.0]
    for t in range(1, n):
        cusum.append(cusum[-1] + d[t])
    charts["cusum"] = axis_limits(min([0.0] + cusum), max([0.0] + cusum))
    lo = hi = x[0]
    for t in range(m, n):
        lo = min(lo, x[t], xhat[t - m])
        hi = max(hi, x[t], xhat[t - m])
    charts["model"] = axis_limits(lo, hi)
    r2 = []
    for lag in range(1, m + 1):
        sp = s1 = s2s = 0.0
        for t in range(n - lag):
            sp += d[t] * d[t + lag]
            s1 += d[t] * d[t]
            s2s += d[t + lag] * d[t + lag]
        r2.append((sp * sp) / (s1 * s2s))
    charts["pearson"] = r2
    return result, charts


def plain(v):
    t = text(abs(v))
    if t.startswith("0."):
        t = t[1:]
    return (" " if v >= 0 else "-") + t


def reference_line(name, x):
    r, charts = analyse(x)
    texts = []
    for a, v in enumerate(r["phi"]):
        texts.append(text(round_figures(v, 3)) if a < 15 else "-")
    fields = [name, str(r["max_lag"]), " ".join(str(v) for v in r["lags"]),
              " ".join(repr(v) for v in r["phi"]), " ".join(texts),
              r["noise"] or "-", r["explained"] or "-", r["message"].replace("\n", "\\n") or "-"]
    if charts:
        for key in ("trend", "cusum", "model"):
            fields.append("%r %r" % charts[key])
        fields.append(" ".join(repr(v) for v in charts["pearson"]))
    else:
        fields += ["-", "-", "-", "-"]
    return " | ".join(fields)


# Synthetic series --------------------------------------------------------------------

def ar_series(coefficients, n, seed, level=0.0, sd=1.0, burn=500):
    rng = random.Random(seed)
    p = len(coefficients)
    x = [0.0] * p
    for _ in range(n + burn):
        v = rng.gauss(0.0, sd)
        for j, a in enumerate(coefficients):
            v += a * x[-1 - j]
        x.append(v)
    return [round(level + v, 6) for v in x[-n:]]


def white_noise(n, seed):
    rng = random.Random(seed)
    return [round(rng.gauss(10.0, 2.0), 4) for _ in range(n)]


def trend(n, seed):
    rng = random.Random(seed)
    return [round(t + rng.gauss(0.0, 0.3), 4) for t in range(1, n + 1)]


def first_seed(make, wanted, start=1):
    seed = start
    while True:
        x = make(seed)
        r, _ = analyse(x)
        if wanted(r):
            return seed, x
        seed += 1


def synthetic():
    series = {}
    # An AR(2) process of 40 values: the longest lag is 20.
    series["ar2_n40"] = first_seed(lambda s: ar_series([0.6, 0.25], 40, s, level=50.0),
                                   lambda r: r["lags"][:1] == [1])[1]
    series["ar1_n60"] = first_seed(lambda s: ar_series([0.8], 60, s, level=5.0),
                                   lambda r: 1 in r["lags"])[1]
    series["white_noise"] = first_seed(lambda s: white_noise(50, s),
                                       lambda r: r["message"] == NOT_A_TIME_SERIES)[1]
    series["trend"] = trend(80, 7)
    # Eighteen small coefficients over a long series: the model keeps eighteen lags.
    series["lags18"] = first_seed(lambda s: ar_series([0.05] * 18, 3000, s, level=100.0),
                                  lambda r: len(r["lags"]) == 18)[1]
    return series


def main():
    os.makedirs(SERIES, exist_ok=True)
    lines = []
    for name, x in synthetic().items():
        with open(os.path.join(SERIES, name + ".txt"), "w", newline="") as f:
            f.write("".join(repr(v) + "\r\n" for v in x))
        lines.append(reference_line(name, x))
    for name in sorted(os.listdir(SAMPLES)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(SAMPLES, name), "rb") as f:
            x = [float(v) for v in f.read().decode().split() if v]
        lines.append(reference_line(name[:-4], x))
    with open(os.path.join(DATA, "timeseries_reference.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
