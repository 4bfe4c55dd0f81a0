#!/usr/bin/env bash
# Whole-process time of a kalvemir-cli fit against R's fitdistrplus minimum-distance fit
# (mgedist, Cramer-von Mises) on the same 10000 values, inside an already running R.
# Prints both times and their ratio (R / kalvemir-cli). Not part of the test suite.
#
#   bench/compare_fitdistrplus.sh [path/to/kalvemir-cli]
#
# Needs R with fitdistrplus (Debian: apt-get install --no-install-recommends
# r-cran-fitdistrplus) and a Release build of kalvemir-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${1:-build/release/src/kalvemir-cli}"
runs=20
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import random, sys
random.seed(20261213)
d = sys.argv[1]
with open(f"{d}/normal.txt", "w") as f:
    f.writelines(f"{random.gauss(50.0, 7.0)!r}\n" for _ in range(10000))
with open(f"{d}/gamma.txt", "w") as f:
    f.writelines(f"{random.gammavariate(2.0, 3.0)!r}\n" for _ in range(10000))
PY

# Best of $runs whole-process runs, in milliseconds.
ours() {
  local best=""
  for _ in $(seq "$runs"); do
    local start end ms
    start=$(date +%s%N)
    "$cli" fit "$1" --function cdf --penalty cvm "$2" > /dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000 ))
    if [[ -z "$best" || "$ms" -lt "$best" ]]; then best="$ms"; fi
  done
  printf '%d.%03d' $((best / 1000)) $((best % 1000))
}

theirs() {
  Rscript -e "suppressMessages(library(fitdistrplus)); x <- scan('$2', quiet = TRUE);
    invisible(mgedist(x, '$1', gof = 'CvM'));
    best <- Inf; for (i in 1:$runs) { t <- system.time(mgedist(x, '$1', gof = 'CvM'))[['elapsed']]; best <- min(best, t) };
    cat(sprintf('%.3f', 1000 * best))"
}

for pair in "normal norm" "gamma gamma"; do
  set -- $pair
  us=$(ours "$1" "$work/$1.txt")
  them=$(theirs "$2" "$work/$1.txt")
  ratio=$(python3 -c "print(f'{$them / $us:.2f}')")
  echo "$1 CvM, 10000 values: kalvemir-cli ${us} ms (whole process), fitdistrplus mgedist ${them} ms (in R): ratio ${ratio}"
done
