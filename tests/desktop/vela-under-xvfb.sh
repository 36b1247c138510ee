#!/usr/bin/env bash
# The application end to end on a virtual X display: vela opens a workbook named on its command
# line (its title names the file), a value typed into A1 is saved with Ctrl+S, 文件 > 退出 closes
# the window, and velacli reads the value back from the file. Exit 77 (skipped) when xvfb-run or
# xdotool is absent.
# vela-under-xvfb.sh VELA VELACLI
set -euo pipefail
vela=$1
velacli=$2
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
book=$folder/book.vela
printf 'before\n' | "$velacli" calc --save "$book" >/dev/null

cat >"$folder/keys.sh" <<'KEYS'
xdotool type --delay 60 "typed42"
xdotool key Return
xdotool key ctrl+s
sleep 1
KEYS
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(dirname "$0")/vela-session.sh" "$vela" "维表2010 - $book" "$folder/keys.sh" "$book"
first=$("$velacli" cat "$book" | head -n 1 | cut -f 1)
if [ "$first" != "typed42" ]; then
  echo "A1 holds '$first', not what was typed" >&2
  exit 1
fi
echo "vela saved what was typed"
