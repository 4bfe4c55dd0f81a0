#!/usr/bin/env python3
"""Save or compare kalvemir-cli output for every shared sample.

A refactoring must leave every number the program shows as it was. This script runs
`kalvemir-cli stats` and `kalvemir-cli fit DIST --function F --penalty P` for every
sample in tests/data/samples, every distribution and the four function/penalty choices,
and either saves the JSON (one file per run) or compares it byte for byte with a saved
snapshot.

  tools/cli_snapshot.py save    CLI OUTDIR     # write OUTDIR/<sample>/<run>.json
  tools/cli_snapshot.py compare CLI SNAPDIR    # list every run whose output differs

Runs taking longer than --timeout seconds are recorded as skipped (in skipped.txt) and
skipped again by compare.
"""

import argparse
import pathlib
import subprocess
import sys

DISTRIBUTIONS = [
    "asymmetriclaplace", "beta1", "burr12", "chisquared", "exponential", "fisher",
    "frechet", "logistic", "gamma", "gev", "generalisedpareto", "hosking", "lognormal",
    "normal", "paralogistic", "pareto3", "qexponential", "triangular", "uniform",
    "weibull3",
]
CHOICES = [("cdf", "cvm"), ("cdf", "ad"), ("cdf", "ks"), ("qf", "cvm")]
SAMPLES_DIR = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "samples"


def runs():
    for sample in sorted(SAMPLES_DIR.glob("*.txt")):
        yield sample, "stats", ["stats", str(sample)]
        for dist in DISTRIBUTIONS:
            for function, penalty in CHOICES:
                name = f"fit-{dist}-{function}-{penalty}"
                yield sample, name, ["fit", dist, "--function", function, "--penalty", penalty, str(sample)]


def run(cli, args, timeout):
    done = subprocess.run([cli] + args, capture_output=True, timeout=timeout)
    return done.stdout + b"--- stderr\n" + done.stderr + f"--- exit {done.returncode}\n".encode()


def save(cli, outdir, timeout):
    outdir = pathlib.Path(outdir)
    skipped = []
    for sample, name, args in runs():
        target = outdir / sample.stem / f"{name}.json"
        target.parent.mkdir(parents=True, exist_ok=True)
        try:
            target.write_bytes(run(cli, args, timeout))
        except subprocess.TimeoutExpired:
            skipped.append(f"{sample.stem}/{name}")
    (outdir / "skipped.txt").write_text("".join(s + "\n" for s in skipped))
    print(f"saved to {outdir}; skipped {len(skipped)}")
    return 0


def compare(cli, snapdir, timeout):
    snapdir = pathlib.Path(snapdir)
    skipped = set((snapdir / "skipped.txt").read_text().split())
    differing = []
    count = 0
    for sample, name, args in runs():
        key = f"{sample.stem}/{name}"
        if key in skipped:
            continue
        expected = (snapdir / sample.stem / f"{name}.json").read_bytes()
        count += 1
        if run(cli, args, 10 * timeout) != expected:
            differing.append(key)
    for key in differing:
        print("differs:", key)
    print(f"compared {count} runs, {len(differing)} differ")
    return 1 if differing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["save", "compare"])
    parser.add_argument("cli")
    parser.add_argument("directory")
    parser.add_argument("--timeout", type=float, default=20.0)
    options = parser.parse_args()
    action = save if options.mode == "save" else compare
    return action(options.cli, options.directory, options.timeout)


if __name__ == "__main__":
    sys.exit(main())
