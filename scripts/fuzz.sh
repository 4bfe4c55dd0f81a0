#!/usr/bin/env bash
# Fuzzes the paste path with libFuzzer for a bounded time (seconds, default 60), starting
# from the committed corpus. Any crash, hang, infinity or NaN in the panel fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
KALVEMIR_FUZZ=1 scripts/setup.sh
seconds="${1:-60}"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKALVEMIR_FUZZ=ON -DKALVEMIR_BUILD_UI=OFF -DKALVEMIR_BUILD_TESTS=OFF -DKALVEMIR_BUILD_BENCH=OFF
cmake --build build/fuzz -j"$(nproc)" --target paste_fuzzer
work="$(mktemp -d)"
cp fuzz/corpus/paste/* "$work/"
build/fuzz/paste_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=200000 \
  -print_final_stats=1 "$work"
echo "fuzzing passed: no crash, hang or non-finite value in ${seconds} s"
