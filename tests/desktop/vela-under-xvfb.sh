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

cat >"$folder/session.sh" <<'SESSION'
set -euo pipefail
vela=$1
book=$2
# The X platform's libraries keep allocations to the end; only the session is checked here.
ASAN_OPTIONS=detect_leaks=0 "$vela" "$book" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "维表2010 - $book")
xdotool windowfocus --sync "$window"
sleep 1
xdotool type --delay 60 "typed42"
xdotool key Return
xdotool key ctrl+s
sleep 1
xdotool key alt+f
sleep 0.5
xdotool key Up Return
for _ in $(seq 60); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then
  echo "vela did not close" >&2
  kill "$pid"
  exit 1
fi
wait "$pid"
SESSION

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$folder/session.sh" "$vela" "$book"
first=$("$velacli" cat "$book" | head -n 1 | cut -f 1)
if [ "$first" != "typed42" ]; then
  echo "A1 holds '$first', not what was typed" >&2
  exit 1
fi
echo "vela saved what was typed"
