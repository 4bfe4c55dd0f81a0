#!/usr/bin/env bash
# Sets up, builds and runs every test: once in an optimised build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. UI tests run on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== tests (RelWithDebInfo) =="
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure

echo "== tests under AddressSanitizer (with LeakSanitizer) + UndefinedBehaviorSanitizer =="
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVEMIR_SANITIZE=ON -DKALVEMIR_BUILD_BENCH=OFF
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure

echo "== threaded code under ThreadSanitizer =="
# The penalty evaluator and the bootstrap run work on a second thread.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVEMIR_TSAN=ON -DKALVEMIR_BUILD_UI=OFF \
  -DKALVEMIR_BUILD_BENCH=OFF
cmake --build build/tsan -j"$jobs" --target fit_tests bootstrap_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/fit_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/bootstrap_tests
