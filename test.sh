#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors,
# checks the layers' includes, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
scripts/check-layers.sh
# Line tables only (-g1): enough for the sanitizers' stack traces, and much less to compile and link.
# Benchmarks are built and run by bench/run, not here.
scripts/configure.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DVELA_SANITIZE=ON -DVELA_WERROR=ON -DVELA_BUILD_BENCH=OFF
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
