#!/usr/bin/env python3
"""Independent reference for the calculated column of Kalvemir.

Reads each sample of tests/data/samples, computes the descriptive statistics in the
program's order of operations (sums over the data in pasted order, pow for the third and
fourth powers, significant-figure rounding of the shortest decimal form) and writes
tests/data/stats_reference.txt: one line per sample with the twelve texts the
calculated column shows, then the bins.

    python3 tools/reference_stats.py > tests/data/stats_reference.txt
"""
import math
import os
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "tests", "data", "samples")

RULES = {  # figures: (lowest band m, lowest start, highest band m, threshold mantissa)
    1: (-8, 1e-12, 8, "9.5"),
    2: (-8, 1e-12, 10, "9.95"),
    3: (-8, 1e-12, 10, "9.995"),
    4: (-8, 1e-12, 10, "9.9995"),
    7: (-7, 9.9999995e-8, 10, "9.9999995"),
}


def shortest(a):
    return Decimal(repr(a))


def exponent_form(a):
    d = shortest(a)
    exp = d.adjusted()
    q = Decimal(1).scaleb(exp - 2)
    return float(d.quantize(q, rounding=ROUND_HALF_UP))


def round_figures(x, n):
    if x == 0:
        return 0.0
    lo_m, lo_start, hi_m, mant = RULES[n]
    t = lambda m: float(mant + "e" + str(m))
    a = abs(x)
    if a < lo_start or a >= t(hi_m):
        r = exponent_form(a)
    else:
        m = lo_m
        while m < hi_m and a >= t(m):
            m += 1
        e = m + 1 - n
        if e < 0:
            r = float(shortest(a).quantize(Decimal(1).scaleb(e), rounding=ROUND_HALF_UP))
        else:
            u = float(10 ** e)
            r = math.floor(0.5 + a / u) * u
        if r == 0:
            r = exponent_form(a)
    return -r if x < 0 else r


def text(x):
    if x == 0:
        return "0"
    return "%.15g" % x


def plain(x):
    """The plain number form of messages: " 1", " .5", "-2.5"."""
    t = text(abs(x))
    if t.startswith("0."):
        t = t[1:]
    return ("-" if x < 0 else " ") + t


def describe(values):
    """Everything the statistics of `values` show, or None for identical values.

    A dict with the twelve calculated texts (panel order), the bins (width, start, end,
    count, counts, density_axis_top, kernel_width_factor), the resolution, whether the
    data look discrete, and the small-range constant K (None without the warning).
    """
    n = len(values)
    s = sorted(values)
    if s[0] == s[-1]:
        return None
    mean = 0.0
    for x in values:
        mean += x / n
    ss = 0.0
    for x in values:
        ss += (x - mean) * (x - mean)
    var = ss / (n - 1)
    sd = math.sqrt(var)
    s3 = 0.0
    s4 = 0.0
    for x in values:
        z = (x - mean) / sd
        s3 += math.pow(z, 3.0)
        s4 += math.pow(z, 4.0)
    skew = s3 * n / (n - 1) / (n - 2)
    kurt = s4 * n * (n + 1) / (n - 1) / (n - 2) / (n - 3) - 3.0 * (3 * n - 5) / (n - 2) / (n - 3)
    cent = []
    for i in range(101):
        g = (i * (n - 1)) / 100
        k = math.floor(g)
        c = (k + 1 - g) * s[k]
        if g != k:
            c += (g - k) * s[k + 1]
        cent.append(c)
    r3 = lambda v: text(round_figures(v, 3))
    texts = [r3(mean), r3(sd), r3(var), r3(skew), r3(kurt), r3(cent[50]), r3(cent[25]), r3(cent[75]),
             r3(cent[1]), r3(cent[99]), r3(s[0]), r3(s[-1])]
    scott = round_figures(3.49 * sd / math.pow(n, 1.0 / 3.0), 1)
    width = scott
    res = 1e308
    for i in range(1, n):
        d = abs(s[i] - s[i - 1])
        if d != 0 and d < res:
            res = round_figures(d, 7)
    discrete = all(x / res - math.floor(x / res) <= 1e-100 for x in s)
    raw_res = res
    res = round_figures(res, 1)
    if res > width:
        factor = res / scott / 2
        width = res
        start = (math.floor(s[0] / width) - 1.5) * width
        end = (math.floor(s[-1] / width) + 2.5) * width
    else:
        factor = 1.0
        start = (math.floor(s[0] / width) - 1) * width
        end = (math.floor(s[-1] / width) + 2) * width
    count = round((end - start) / width)
    counts = [0] * count
    for x in values:
        r = (x - start) / width
        w = math.floor(r)
        b = round(r) if (w > 0.999999 * r and w < 1.000001 * r) else w + 1
        b = min(max(b, 1), count)
        counts[b - 1] += 1
    top = round_figures(1.35 * max(c / n / width for c in counts), 2)
    small = None
    if mean != 0 and abs(sd / mean) < 0.02:
        small = round_figures(mean - 50.0 * sd, 3)
    return {"texts": texts, "width": width, "start": start, "end": end, "count": count, "counts": counts,
            "density_axis_top": top, "kernel_width_factor": factor, "resolution": raw_res,
            "discrete": discrete, "small_range": small}


def stats(values):
    d = describe(values)
    return d["texts"], d["width"], d["start"], d["end"], d["counts"]


def main():
    for name in sorted(os.listdir(SAMPLES)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(SAMPLES, name), "rb") as f:
            values = [float(line) for line in f.read().decode().split() if line]
        texts, width, start, end, counts = stats(values)
        print(name[:-4], "|", " ".join(texts), "|", repr(width), repr(start), repr(end), "|",
              " ".join(str(c) for c in counts))


if __name__ == "__main__":
    main()
