#!/usr/bin/env python3
"""Independent reference for Kalvemir's bootstrap confidence half-widths.

Written from the description of the bootstrap, not from the C++: a 64-bit Mersenne
Twister (the published mt19937-64 algorithm, seeded with one 64-bit number, as
std::mt19937_64 is), uniforms from the top 53 bits of each output, resample indices
j = Int(u n), the statistics of each resample in drawing order (mean as the sum of x/n,
variance with divisor n - 1, pow for the third and fourth powers, the adjusted skewness
and kurtosis), the interpolated centiles of the sorted resample, and the half-width
z x sd of every statistic with z from the program's own normal quantile function
(the five-term error function and the secant search).

    python3 tools/reference_bootstrap.py > tests/data/bootstrap_reference.txt

Each line: SAMPLE TRIALS CONFIDENCE SEED, then the twelve confidence texts keyed as the
kalvemir-cli JSON keys them (panel order), an amber box marked with a trailing '*', or
"failed" when a resample had all its values equal.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from reference_stats import round_figures, text  # noqa: E402  (the display rounding)

SAMPLES = os.path.join(HERE, "..", "tests", "data", "samples")
MASK64 = (1 << 64) - 1


class MT19937_64:
    """The 64-bit Mersenne Twister of Matsumoto and Nishimura (mt19937-64.c)."""

    NN, MM = 312, 156
    MATRIX_A = 0xB5026F5AA96619E9
    UM, LM = 0xFFFFFFFF80000000, 0x7FFFFFFF

    def __init__(self, seed):
        self.mt = [0] * self.NN
        self.mt[0] = seed & MASK64
        for i in range(1, self.NN):
            prev = self.mt[i - 1]
            self.mt[i] = (6364136223846793005 * (prev ^ (prev >> 62)) + i) & MASK64
        self.mti = self.NN

    def _twist(self):
        mt, nn, mm = self.mt, self.NN, self.MM
        mag = (0, self.MATRIX_A)
        for i in range(nn):
            x = (mt[i] & self.UM) | (mt[(i + 1) % nn] & self.LM)
            mt[i] = mt[(i + mm) % nn] ^ (x >> 1) ^ mag[x & 1]
        self.mti = 0

    def next64(self):
        if self.mti >= self.NN:
            self._twist()
        x = self.mt[self.mti]
        self.mti += 1
        x ^= (x >> 29) & 0x5555555555555555
        x ^= (x << 17) & 0x71D67FFFEDA60000
        x ^= (x << 37) & 0xFFF7EEE000000000
        x ^= x >> 43
        return x & MASK64

    def uniform(self):
        return (self.next64() >> 11) * (1.0 / 9007199254740992.0)


def error_function(x):
    t = 1.0 / (1.0 + 0.3275911 * abs(x))
    p = ((((1.061405429 * t - 1.453152027) * t + 1.421413741) * t - 0.284496736) * t + 0.254829592) * t
    r = 1.0 - p * math.exp(-(x * x))
    return r if x >= 0 else -r


def normal_cdf(x, mu, sigma):
    return 0.5 * (1.0 + error_function((x - mu) / sigma / math.sqrt(2.0)))


def normal_qf(f, mu, sigma):
    """The secant search from mu + 0.001, the second point 0.99 x, while |g| > 1e-6."""
    x = mu + 0.001
    x_old = x_cur = g_old = 0.0
    iteration = 1
    while True:
        g = normal_cdf(x, mu, sigma) - f
        if iteration == 1:
            x_old, g_old = x, g
            x = 0.99 * x
            x_cur = x
        else:
            if g == g_old:
                return x
            x = x_old - g_old * (x_cur - x_old) / (g - g_old)
            x_old, x_cur, g_old = x_cur, x, g
        if not abs(g) > 1e-6 or iteration >= 500:
            return x
        iteration += 1


def trial_statistics(resample):
    """The fourteen numbers kept of one trial, or None when all values are equal."""
    n = len(resample)
    s = sorted(resample)
    if s[0] == s[-1]:
        return None
    mean = 0.0
    for x in resample:
        mean += x / n
    ss = 0.0
    for x in resample:
        ss += (x - mean) * (x - mean)
    var = ss / (n - 1)
    sd = math.sqrt(var)
    s3 = s4 = 0.0
    for x in resample:
        z = (x - mean) / sd
        s3 += math.pow(z, 3.0)
        s4 += math.pow(z, 4.0)
    skew = s3 * n / (n - 1) / (n - 2)
    kurt = s4 * n * (n + 1) / (n - 1) / (n - 2) / (n - 3) - 3.0 * (3 * n - 5) / (n - 2) / (n - 3)

    def centile(p):
        g = (p * (n - 1)) / 100
        k = math.floor(g)
        c = (k + 1.0 - g) * s[k]
        if g != k:
            c += (g - k) * s[k + 1]
        return c

    # The order of the confidence boxes: mean, variance, sd, skewness, kurtosis, median,
    # quartiles, 1st and 99th centiles, minimum, maximum.
    return [mean, var, sd, skew, kurt, centile(50), centile(25), centile(75), centile(1), centile(99), s[0], s[-1]]


# The JSON keys of the boxes, in the filling order above, and the panel order for output.
FILL_KEYS = ["mean", "variance", "std_devn", "skewness", "kurtosis", "median", "quartile1", "quartile3",
             "centile1", "centile99", "lower_bound", "upper_bound"]
PANEL_KEYS = ["mean", "std_devn", "variance", "skewness", "kurtosis", "median", "quartile1", "quartile3",
              "centile1", "centile99", "lower_bound", "upper_bound"]


def bootstrap(values, trials, confidence, seed):
    """The twelve boxes {key: (text, amber)}, or None when the run fails."""
    n = len(values)
    stream = MT19937_64(seed)
    rows = []
    for _ in range(trials):
        resample = []
        for _ in range(n):
            j = min(int(math.floor(stream.uniform() * n)), n - 1)
            resample.append(values[j])
        row = trial_statistics(resample)
        if row is None:
            return None
        rows.append(row)
    z = normal_qf((1.0 + confidence / 100.0) / 2.0, 0.0, 1.0)
    data_range = max(values) - min(values)
    boxes = {}
    for k, key in enumerate(FILL_KEYS):
        column = [row[k] for row in rows]
        mean = sum_in_order(column) / trials
        squares = sum_in_order([(v - mean) * (v - mean) for v in column])
        width = math.sqrt(squares / (trials - 1.0)) * z
        amber = key in ("centile1", "centile99") and width > 0.1 * data_range
        boxes[key] = (text(round_figures(width, 3)), amber)
    return boxes


def sum_in_order(values):
    total = 0.0
    for v in values:
        total += v
    return total


def read_sample(name):
    with open(os.path.join(SAMPLES, name + ".txt"), "rb") as f:
        return [float(line) for line in f.read().decode().split() if line]


# (sample, trials, confidence, seeds): several seeds per setting, so that the test sees
# the run-to-run spread as well as single runs.
CASES = [
    ("rivers", 50, 95, [1, 2, 3, 20240607, 18446744073709551615]),
    ("precip", 200, 90, [7, 8]),
    ("faithful_waiting", 100, 99, [11]),
    ("Nile", 2, 50, [5]),
    ("LakeHuron", 30, 1, [9]),
    ("quakes_mag", 20, 95, [13]),
]

# A column of nineteen equal values and one other: about a third of its resamples have
# all their values equal, so a run of 50 trials fails.
NEARLY_CONSTANT = [1.0] * 19 + [2.0]


def main():
    check = MT19937_64(5489)
    for _ in range(9999):
        check.next64()
    # The standard's check of std::mt19937_64: the 10000th output of the default seed.
    assert check.next64() == 9981545732273789042
    for name, trials, confidence, seeds in CASES:
        values = read_sample(name)
        for seed in seeds:
            emit(name, trials, confidence, seed, bootstrap(values, trials, confidence, seed))
    emit("nearly_constant", 50, 95, 1, bootstrap(NEARLY_CONSTANT, 50, 95, 1))


def emit(name, trials, confidence, seed, boxes):
    head = "%s %d %d %d" % (name, trials, confidence, seed)
    if boxes is None:
        print(head + " failed")
        return
    print(head + " " + " ".join("%s=%s%s" % (k, boxes[k][0], "*" if boxes[k][1] else "") for k in PANEL_KEYS))


if __name__ == "__main__":
    main()
