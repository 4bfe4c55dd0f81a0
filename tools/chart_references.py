#!/usr/bin/env python3
"""Reference values for the chart tests, computed with mpmath at 40 digits.

Run: python3 tools/chart_references.py
"""
from mpmath import mp, mpf, exp, sqrt, pi

mp.dps = 40


def kernel_density(data, t, h):
    """(1/n) sum of normal densities with mean x_j and standard deviation h at t."""
    total = mpf(0)
    for x in data:
        total += exp(-(mpf(t) - x) ** 2 / (2 * mpf(h) ** 2)) / (mpf(h) * sqrt(2 * pi))
    return total / len(data)


def main():
    data = [mpf(1), mpf(2), mpf("2.5"), mpf(4)]
    # Density abscissae from 0 to 5: t_i = 5 i / 100.
    for i in (0, 40, 100):
        t = mpf(5) * i / 100
        print(f"kernel density i={i}: {mp.nstr(kernel_density(data, t, mpf('0.5')), 17)}")


if __name__ == "__main__":
    main()
