#!/usr/bin/env bash
# The window's commands end to end on a virtual X display, each session closing vela with
# 文件 > 退出:
# - a text file: vela opens data.txt (GBK) named on its command line, a value typed below the last
#   line is saved with Ctrl+S, and the file holds every original line plus the new one, in GBK;
# - the clipboard across sheets: a value typed on Sheet1 is copied with Ctrl+C, pasted with Ctrl+V
#   on Sheet2 (its tab clicked), the workbook saved with Ctrl+S under a name typed into the save
#   dialog, and velacli cat finds the value on both sheets.
# Exit 77 (skipped) when xvfb-run, xdotool or iconv is absent.
# vela-commands-under-xvfb.sh VELA VELACLI
set -euo pipefail
vela=$1
velacli=$2
for tool in xvfb-run xdotool iconv; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

session() { xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(dirname "$0")/vela-session.sh" "$vela" "$@"; }

# A text file kept in its encoding. A1 is the file's first line: three lines down is the first
# empty row.
data=$folder/data.txt
printf '名称\t数量\r\n苹果\t12\r\n=A1\t"a\tb"' | iconv -f UTF-8 -t GBK >"$data"
printf '名称\t数量\r\n苹果\t12\r\n=A1\t"a\tb"\r\nedit42\t' | iconv -f UTF-8 -t GBK >"$folder/expected.txt"
cat >"$folder/text-keys.sh" <<'KEYS'
xdotool key Down Down Down
xdotool type --delay 60 "edit42"
xdotool key Return ctrl+s
sleep 1
KEYS
session "维表2010 - $data" "$folder/text-keys.sh" "$data"
if ! cmp -s "$data" "$folder/expected.txt"; then
  echo "data.txt holds:" >&2
  od -c "$data" | head -20 >&2
  exit 1
fi

# Copy on Sheet1, paste on Sheet2. The tab of Sheet2 is at (171, 534) in the window of 927 x 572
# (right of the four navigation buttons, as wide as the strip is high each).
book=$folder/book.vela
cat >"$folder/clipboard-keys.sh" <<KEYS
xdotool type --delay 60 "copied7"
xdotool key Return Up ctrl+c
sleep 0.5
xdotool mousemove --window "\$window" 171 534 click 1
sleep 0.5
xdotool key ctrl+v
sleep 0.5
xdotool key ctrl+s
sleep 2
xdotool type --delay 30 "$book"
xdotool key Return
sleep 1
KEYS
session "维表2010 - 未命名" "$folder/clipboard-keys.sh"
for sheet in 1 2; do
  value=$("$velacli" cat "$book" --sheet "$sheet" | head -n 1 | cut -f 1)
  if [ "$value" != "copied7" ]; then
    echo "Sheet$sheet's A1 holds '$value', not the copied value" >&2
    exit 1
  fi
done
echo "vela kept every line of data.txt and the edit in GBK, and pasted a copy on another sheet"
