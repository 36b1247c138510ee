#!/usr/bin/env bash
# A tab-separated text file end to end on a virtual X display: vela opens data.txt (GBK) named on
# its command line, a value typed below the last line is saved with Ctrl+S, 文件 > 退出 closes
# the window, and the file holds every original line plus the new one, still in GBK. Exit 77
# (skipped) when xvfb-run, xdotool or iconv is absent.
# vela-text-under-xvfb.sh VELA
set -euo pipefail
vela=$1
for tool in xvfb-run xdotool iconv; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
data=$folder/data.txt
printf '名称\t数量\r\n苹果\t12\r\n=A1\t"a\tb"' | iconv -f UTF-8 -t GBK >"$data"
printf '名称\t数量\r\n苹果\t12\r\n=A1\t"a\tb"\r\nedit42\t' | iconv -f UTF-8 -t GBK >"$folder/expected.txt"

cat >"$folder/session.sh" <<'SESSION'
set -euo pipefail
vela=$1
data=$2
# The X platform's libraries keep allocations to the end; only the session is checked here.
ASAN_OPTIONS=detect_leaks=0 "$vela" "$data" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "维表2010 - $data")
xdotool windowfocus --sync "$window"
sleep 1
# A1 is the file's first line: three lines down is the first empty row.
xdotool key Down Down Down
xdotool type --delay 60 "edit42"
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

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$folder/session.sh" "$vela" "$data"
if ! cmp -s "$data" "$folder/expected.txt"; then
  echo "data.txt holds:" >&2
  od -c "$data" | head -20 >&2
  exit 1
fi
echo "vela kept every line of data.txt and the edit, in GBK"
