#!/usr/bin/env python3
"""Independent reference for the skewness and kurtosis of Kalvemir's shape families.

Each family's skewness and kurtosis (the full fourth standardised moment, 3 for the
normal) come from its raw moments as the textbooks give them, computed with mpmath at
40 digits: the gamma and chi-squared moments Gamma(a + r) / Gamma(a), Weibull
Gamma(1 + r/d), log-logistic (r pi / d) / sin(r pi / d), the lognormal exp(r^2 b^2 / 2),
the asymmetric Laplace from its cumulants, the generalised Pareto and extreme value
families from a power of a uniform or of an exponential variable, the q-exponential as a
Lomax law of shape (2 - q) / (q - 1), Burr-XII and Fisher from their beta-type moments.
None of it follows the forms the program evaluates.

    python3 tools/reference_feasible_shapes.py > tests/data/feasible_shapes_reference.txt

Each line: STEM P1 [P2] SKEWNESS KURTOSIS (17 significant digits).
"""
import mpmath as mp

mp.mp.dps = 40


def from_raw(m1, m2, m3, m4):
    var = m2 - m1 ** 2
    mu3 = m3 - 3 * m1 * m2 + 2 * m1 ** 3
    mu4 = m4 - 4 * m1 * m3 + 6 * m1 ** 2 * m2 - 3 * m1 ** 4
    return mu3 / var ** mp.mpf(1.5), mu4 / var ** 2


def raw(moment):
    return from_raw(*[moment(r) for r in (1, 2, 3, 4)])


def asymmetric_laplace(kappa):
    # X = E1 / kappa - kappa E2: cumulant n is (n - 1)! (kappa^-n + (-kappa)^n).
    c = {n: mp.factorial(n - 1) * (kappa ** -n + (-kappa) ** n) for n in (2, 3, 4)}
    return c[3] / c[2] ** mp.mpf(1.5), 3 + c[4] / c[2] ** 2


def chi_squared(nu):
    a = nu / 2
    return raw(lambda r: mp.gamma(a + r) / mp.gamma(a))


def frechet(delta):
    return raw(lambda r: mp.gamma(1 - r / delta))


def gamma(kay):
    return raw(lambda r: mp.gamma(kay + r) / mp.gamma(kay))


def gev(delta):
    # Y = (-ln U)^(-delta): E[Y^r] = Gamma(1 - r delta); X = (Y - 1) / delta.
    s, k = raw(lambda r: mp.gamma(1 - r * delta))
    return (s if delta > 0 else -s), k


def generalised_pareto(delta):
    # Y = U^(-delta): E[Y^r] = 1 / (1 - r delta); X = (Y - 1) / delta.
    s, k = raw(lambda r: 1 / (1 - r * delta))
    return (s if delta > 0 else -s), k


def lognormal(beta):
    return raw(lambda r: mp.e ** (r * r * beta * beta / 2))


def paralogistic(delta):
    # Burr-XII with both shapes delta.
    return raw(lambda r: mp.gamma(1 + r / delta) * mp.gamma(delta - r / delta) / mp.gamma(delta))


def pareto3(delta):
    # Log-logistic: E[X^r] = (r pi / delta) / sin(r pi / delta).
    return raw(lambda r: (r * mp.pi / delta) / mp.sin(r * mp.pi / delta))


def qexponential(q):
    # A Lomax law of shape alpha: E[X^r] = r! / prod_{i=1..r} (alpha - i).
    alpha = (2 - q) / (q - 1)
    return raw(lambda r: mp.factorial(r) / mp.fprod(alpha - i for i in range(1, r + 1)))


def weibull3(delta):
    return raw(lambda r: mp.gamma(1 + r / delta))


def burr12(kay, c):
    # 1 - (1 + x^c)^(-kay): E[X^r] = kay B(kay - r/c, 1 + r/c).
    return raw(lambda r: kay * mp.beta(kay - mp.mpf(r) / c, 1 + mp.mpf(r) / c))


def fisher(d1, d2):
    return raw(lambda r: (d2 / d1) ** r * mp.gamma(d1 / 2 + r) * mp.gamma(d2 / 2 - r)
               / (mp.gamma(d1 / 2) * mp.gamma(d2 / 2)))


CASES = [
    ("AsymmetricLaplace", asymmetric_laplace, ["0.5", "1", "1.7"]),
    ("ChiSquared", chi_squared, ["1", "3.5", "40"]),
    ("Frechet", frechet, ["4.5", "7", "30"]),
    ("Gamma", gamma, ["0.3", "2", "50"]),
    ("GEV", gev, ["-0.3", "0.1", "0.2"]),
    ("GeneralisedPareto", generalised_pareto, ["-0.5", "0.1", "0.2"]),
    ("Lognormal", lognormal, ["0.1", "0.5", "0.9"]),
    ("Paralogistic", paralogistic, ["2.5", "5", "20"]),
    ("Pareto3", pareto3, ["4.5", "8", "50"]),
    ("Qexponential", qexponential, ["1.05", "1.1", "1.15"]),
    ("Weibull3", weibull3, ["0.5", "1", "3.6"]),
]

TWO_PARAMETER = [
    ("Burr12", burr12, [("1", "5"), ("1.69", "10"), ("112.45", "0.5")]),
    ("Fisher", fisher, [("1", "8.01"), ("1.495", "20"), ("100", "99.5")]),
]


def g17(x):
    return mp.nstr(x, 17, min_fixed=-5, max_fixed=17)


def main():
    for stem, family, thetas in CASES:
        for theta in thetas:
            s, k = family(mp.mpf(theta))
            print(stem, theta, g17(s), g17(k))
    for stem, family, pairs in TWO_PARAMETER:
        for a, b in pairs:
            s, k = family(mp.mpf(a), mp.mpf(b))
            print(stem, a, b, g17(s), g17(k))


if __name__ == "__main__":
    main()
