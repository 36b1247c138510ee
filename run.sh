#!/usr/bin/env bash
# Builds the release configuration and starts Vela: ./run.sh [file]
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display available; run it on a desktop, or headless with: xvfb-run -a ./run.sh [file]" >&2
  exit 1
fi

scripts/install-deps.sh
scripts/configure.sh build/release -DCMAKE_BUILD_TYPE=Release -DVELA_BUILD_TESTS=OFF -DVELA_BUILD_BENCH=OFF
cmake --build build/release --target vela
exec build/release/src/vela "$@"
