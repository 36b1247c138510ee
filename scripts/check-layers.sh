#!/usr/bin/env bash
# Fails on any #include in src/ that goes against the layers: each layer may include only itself
# and the layers listed for it here (the same table as the libraries in src/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/../src"

engine="platform core style formula grid cells history workbook"
declare -A allowed=(
  [platform]="platform"
  [platform/headless]="platform platform/headless"
  [platform/qt]="platform platform/qt"
  [core]="platform core"
  [style]="platform core style"
  [formula]="platform core style formula"
  [grid]="platform core style grid"
  [cells]="platform core style grid cells"
  [history]="platform core style grid cells history"
  [workbook]="$engine"
  [io]="$engine io"
  [print]="$engine io print"
  [app]="$engine io print app"
  [app/qt]="$engine io print app app/qt platform/qt"
  [cli]="$engine io print cli platform/headless platform/qt"
)

# The layer a path inside src/ belongs to: its first folder, or its first two for the platform's
# implementations and the application's widgets; grid/model, grid/view and grid/input are the grid.
layer_of() {
  case "$1" in
    platform/headless/*) echo platform/headless ;;
    platform/qt/*) echo platform/qt ;;
    app/qt/*) echo app/qt ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  from=$(layer_of "$file")
  if [ -z "${allowed[$from]+set}" ]; then
    echo "check-layers: src/$file is in no layer" >&2
    status=1
    continue
  fi
  while IFS= read -r target; do
    to=$(layer_of "$target")
    [ -n "$to" ] || continue # beside the including file
    if [[ " ${allowed[$from]} " != *" $to "* ]]; then
      echo "check-layers: src/$file includes \"$target\": $from may not include $to" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\0')

if [ "$status" -eq 0 ]; then echo "check-layers: every include follows the layers"; fi
exit "$status"
