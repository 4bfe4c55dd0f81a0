#!/usr/bin/env python3
"""Independent reference for Kalvemir's extreme value analysis (kalvemir-cli eva).

For every sample of tests/data/samples and a set of EVA option lists, replays what the
user's clicks do -- paste, the EVA button (automatic limit, default period), the
direction, the typed limit or period, the Highlight and the Replace when it is offered
-- and writes the JSON fragments kalvemir-cli must print:

    python3 tools/reference_eva.py > tests/data/eva_reference.txt

Each case is a line "case NAME ARG...", then one fragment per line that the output must
contain ("!" before a fragment: must not contain), then an empty line. The statistics of
the replaced data come from reference_stats.describe.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reference_stats import describe, plain, text  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "tests", "data", "samples")

TOO_FEW_VALUES = ("Sample size far too small to identify extreme values.\n"
                  "Ideally sample should include at least 150 values.")
TOO_FEW_EVENTS = ("Number of exceedances far too small for statitical analysis.\n"
                  "Ideally there should be well in excess of 30.")
KEYS = ["mean", "std_devn", "variance", "skewness", "kurtosis", "median", "quartile1", "quartile3",
        "centile1", "centile99", "lower_bound", "upper_bound"]

NUMBER = re.compile(r"([+-]?)(\d*)(?:\.(\d*))?")
EXPONENT = re.compile(r"[eEdD]([+-]?)(\d*)")


def read_number(s):
    """The leading-number rule: blanks, tabs and line feeds anywhere are ignored; a sign,
    digits with one point, an exponent with E or D. Returns (value, too_large)."""
    s = "".join(c for c in s if c not in " \t\n")
    m = NUMBER.match(s)
    sign, whole, frac = m.group(1), m.group(2), m.group(3) or ""
    if not whole and not frac:
        return 0.0, False
    e = EXPONENT.match(s, m.end())
    exp = 0
    if e and e.group(2):
        exp = int(e.group(2)) * (-1 if e.group(1) == "-" else 1)
    value = float("%s%s.%se%d" % (sign, whole or "0", frac or "0", exp))
    if math.isinf(value):
        return 0.0, True
    return value + 0.0, False


def fmt(x):
    if x == 0:
        return "0"
    return "%.17g" % x


def message(icon, body):
    return {"icon": icon, "text": body}


def beyond(value, limit, greater):
    return value > limit if greater else value < limit


def automatic_limit(sorted_values, values, greater):
    """Walk from the 31st value from the top (or bottom) towards the end of the data until
    at least 30 values lie beyond the limit read back from its text, or the end is reached."""
    n = len(values)
    k = n - 31 if greater else 31
    while True:
        box = text(sorted_values[k - 1])
        limit, _ = read_number(box)
        events = sum(1 for v in values if beyond(v, limit, greater))
        if events >= 30 or (greater and k == 1) or (not greater and k == n):
            return box, events
        k += -1 if greater else 1


def statistics_fragments(values, discrete_warned, messages):
    """The statistics run on `values`: its messages, and the fragments of the output."""
    d = describe(values)
    if d is None:
        messages.append(message("error", "All values identical!"))
        calculated = {k: "" for k in KEYS}
        bins = "null"
    else:
        if d["discrete"] and not discrete_warned:
            messages.append(message("information", "Data appears to be discrete with a resolution of" +
                                    plain(d["resolution"]) + ". This\nmay be caused by rounding off to too "
                                    "few decimal places."))
            discrete_warned = True
        if d["small_range"] is not None:
            messages.append(message("information", (
                "The range of data is very small compared to mean, so the\n"
                "accuracy of estimates of some parameters may be poor.\n"
                "This can also cause problems with fitting and plotting.\n"
                "\n"
                "To avoid this warning, subtract a constant (greater\n"
                "than" + plain(d["small_range"]) + ") from every value before pasting into grid.\n"
                "This does not affect moments but remember to add it back\n"
                "to the resulting estimates of mean, bounds and centiles.")))
        calculated = dict(zip(KEYS, d["texts"]))
        bins = ('{"width":%s,"start":%s,"end":%s,"count":%d,"counts":[%s],"density_axis_top":%s,'
                '"kernel_width_factor":%s}' % (fmt(d["width"]), fmt(d["start"]), fmt(d["end"]), d["count"],
                                               ",".join(str(c) for c in d["counts"]), fmt(d["density_axis_top"]),
                                               fmt(d["kernel_width_factor"])))
    fragments = ['"sample_size":%d' % len(values),
                 '"calculated":{' + ",".join('"%s":%s' % (k, json.dumps(calculated[k])) for k in KEYS) + "}",
                 '"bins":' + bins]
    return fragments, discrete_warned


def run_case(values, method, less_than=False, limit_text=None, period_text=None):
    messages = []
    pasted = describe(values)
    # Every sample has statistics; the paste's own messages come first.
    _, discrete_warned = statistics_fragments(values, False, messages)
    n = len(values)
    limit_box = ""
    events = None
    extremes = []
    replaced = False
    if n <= 50 or pasted is None:
        if pasted is not None:
            messages.append(message("information", TOO_FEW_VALUES))
    else:
        s = sorted(values)
        greater = True
        limit_box, _ = automatic_limit(s, values, greater)
        if method in ("exceedances", "intervals"):
            if less_than:
                greater = False
                limit_box, _ = automatic_limit(s, values, greater)
            if limit_text is not None:
                limit_box = limit_text
            limit, too_large = read_number(limit_box)
            if too_large:
                messages.append(message("error", "Sorry. Unexpected error"))
            else:
                positions = [i for i, v in enumerate(values) if beyond(v, limit, greater)]
                events = len(positions)
                if method == "exceedances":
                    extremes = [(values[i] - limit) if greater else (limit - values[i]) for i in positions]
                elif positions and positions[0] < n - 1:
                    extremes = [b - a for a, b in zip(positions, positions[1:])]
                if events > 4:
                    replaced = True
                else:
                    messages.append(message("information", TOO_FEW_EVENTS))
        else:
            v, too_large = read_number(period_text)
            p = math.floor(v + 0.5)
            if too_large or p <= 0 or p > n // 4:
                messages.append(message("information", "Period must be between 1 and" + plain(n // 4)))
            else:
                periods = n // p
                events = periods
                for i in range(periods):
                    block = values[i * p:(i + 1) * p]
                    best = block[0]
                    for x in block[1:]:
                        if (x > best) if method == "period-maxima" else (x < best):
                            best = x
                    extremes.append(best)
                if periods > 4:
                    replaced = True
    fragments = []
    if replaced:
        fragments, _ = statistics_fragments([float(x) for x in extremes], discrete_warned, messages)
    else:
        fragments = ['!"sample_size"', '!"calculated"', '!"bins"']
    fragments = [
        '"messages":[' + ",".join('{"icon":"%s","text":%s}' % (m["icon"], json.dumps(m["text"])) for m in messages) + "]",
        '"limit":' + json.dumps(limit_box),
        '"events":' + ("null" if events is None else str(events)),
        '"extremes":[' + ",".join(fmt(float(x)) for x in extremes) + "]",
        '"replaced":' + ("true" if replaced else "false"),
    ] + fragments
    return fragments


def cases(values):
    """The option lists tried on a sample of n values."""
    n = len(values)
    s = sorted(values)
    median_text = text(s[n // 2])
    third_largest = text(s[-3])
    yield ["--exceedances"], dict(method="exceedances")
    yield ["--exceedances", "--less-than"], dict(method="exceedances", less_than=True)
    yield ["--intervals"], dict(method="intervals")
    yield ["--intervals", "--less-than"], dict(method="intervals", less_than=True)
    yield ["--exceedances", "--limit", median_text], dict(method="exceedances", limit_text=median_text)
    yield ["--intervals", "--less-than", "--limit", median_text], dict(method="intervals", less_than=True,
                                                                        limit_text=median_text)
    # Only two values above the third largest: too few for a Replace.
    yield ["--exceedances", "--limit", third_largest], dict(method="exceedances", limit_text=third_largest)
    for p in sorted({max(1, n // 30), 5, n // 5, n // 4, n // 4 + 1, 0}):
        for kind in ("period-maxima", "period-minima"):
            yield ["--" + kind, str(p)], dict(method=kind, period_text=str(p))


def main():
    for name in sorted(os.listdir(SAMPLES)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(SAMPLES, name), "rb") as f:
            values = [float(line) for line in f.read().decode().split() if line]
        for args, kwargs in cases(values):
            print("case", name[:-4], " ".join(args))
            for fragment in run_case(values, **kwargs):
                print(fragment)
            print()


if __name__ == "__main__":
    main()
