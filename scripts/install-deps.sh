#!/usr/bin/env bash
# Installs every Debian package the project needs, and nothing when all are present.
# scripts/install-deps.sh [fuzz]   -- "fuzz" adds what fuzz/run needs (clang and its runtime).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  fonts-noto-cjk fonts-dejavu-core
  poppler-utils libmimalloc-dev
  python3-olefile python3-xlrd
  xvfb xdotool xclip desktop-file-utils
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    if [ ${#missing[@]} -gt 0 ]; then
      echo "install-deps: ${missing[*]} missing; run this script as root or install sudo" >&2
      exit 1
    fi
  fi
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The fuzzers link the clang runtime of the clang that is installed, whatever its version.
if [ "${1:-}" = "fuzz" ]; then
  clang_major=$(clang -dumpversion | cut -d. -f1)
  runtime="libclang-rt-${clang_major}-dev"
  if ! dpkg-query -W -f='${Status}' "$runtime" 2>/dev/null | grep -q 'install ok installed'; then
    echo "install-deps: installing $runtime"
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$runtime"
  fi
fi
