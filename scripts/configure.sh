#!/usr/bin/env bash
# scripts/configure.sh BUILD_DIR [cmake options...]: configures the project into BUILD_DIR, keeping
# CMake's output in BUILD_DIR/configure.log and showing it only when configuring fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="$1"
shift
mkdir -p "$build_dir"
if ! cmake -S . -B "$build_dir" -G Ninja "$@" >"$build_dir/configure.log" 2>&1; then
  cat "$build_dir/configure.log" >&2
  echo "configure: failed; the output above is kept in $build_dir/configure.log" >&2
  exit 1
fi
