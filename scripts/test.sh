#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, then builds and runs the whole test
# suite twice: plain, and under AddressSanitizer + UBSan; then fuzzes the
# data-file readers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --workflow --preset default
cmake --workflow --preset asan
# The data-file readers, the formula file's reader and writer and the number rule under libFuzzer, a minute each.
bash fuzz/run_fuzzers.sh build/fuzz
