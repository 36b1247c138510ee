#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors,
# checks the layers' includes, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
scripts/check-layers.sh
# Line tables only (-g1): enough for the sanitizers' stack traces, and much less to compile and link.
# Benchmarks are built and run by bench/run, not here.
mkdir -p build/asan
if ! cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DVELA_SANITIZE=ON -DVELA_WERROR=ON -DVELA_BUILD_BENCH=OFF >build/asan/configure.log 2>&1; then
  cat build/asan/configure.log >&2
  exit 1
fi
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
