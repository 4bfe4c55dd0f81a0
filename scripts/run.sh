#!/usr/bin/env bash
# Sets up, builds and starts the Kalvemir desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVEMIR_BUILD_TESTS=OFF -DKALVEMIR_BUILD_BENCH=OFF
cmake --build build/release -j"$(nproc)" --target kalvemir kalvemir-cli
exec build/release/src/kalvemir "$@"
