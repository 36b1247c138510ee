#!/usr/bin/env bash
# vela's clipboard against other X programs on a virtual display: a range copied in vela is read
# with xclip under the MIME names other programs ask for, as UTF-8 text and as the BIFF8 workbook
# (which velacli, and Gnumeric's ssconvert and LibreOffice when installed, open); text and a
# workbook put on the clipboard with xclip paste into vela at the selection. Exit 77 (skipped)
# when xvfb-run, xdotool or xclip is absent.
# clipboard-under-xvfb.sh VELA VELACLI
set -euo pipefail
vela=$1
velacli=$2
for tool in xvfb-run xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
book=$folder/book.vela
printf '名称\t2.5\nx y\t=B1*2\n' | "$velacli" calc --save "$book" >/dev/null
# Another program's workbook: cells at A1 and B2.
printf 'a\n\tc\n' >"$folder/foreign.txt"
"$velacli" convert "$folder/foreign.txt" "$folder/foreign.xls" >/dev/null
cat >"$folder/keys.sh" <<KEYS
# A1:B2 copied in vela, read by xclip.
xdotool key shift+Right shift+Down ctrl+c
sleep 1
xclip -selection clipboard -o -t TARGETS >"$folder/targets"
xclip -selection clipboard -o -t 'text/plain;charset=utf-8' >"$folder/copied.txt"
xclip -selection clipboard -o -t 'application/x-openoffice-biff-8;windows_formatname="Biff8"' >"$folder/copied.xls"
xdotool key Escape
sleep 0.5

# Text from another program pasted at A4, then saved.
printf 'from\txclip\n' | xclip -selection clipboard -i
sleep 0.5
xdotool key ctrl+Home Down Down Down ctrl+v
sleep 1

# The workbook from another program pasted at C3, reached from the text pasted at A4 (the saved
# sheet has 4 rows and 4 columns: keys past its edge wrap to the next line).
xclip -selection clipboard -t 'application/x-openoffice-biff-8;windows_formatname="Biff8"' -i "$folder/foreign.xls"
sleep 0.5
xdotool key Home Up Right Right ctrl+v
sleep 1
xdotool key ctrl+s
sleep 1
KEYS
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(dirname "$0")/vela-session.sh" "$vela" "维表2010 - $book" "$folder/keys.sh" "$book"

failed=0
expect() { # NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf '%s: expected\n%s\ngot\n%s\n' "$1" "$2" "$3" >&2
    failed=1
  fi
}
for mime in 'application/x-openoffice-biff-8;windows_formatname="Biff8"' Biff8 'text/plain;charset=utf-8'; do
  grep -qxF "$mime" "$folder/targets" || { echo "the clipboard does not offer $mime" >&2; failed=1; }
done
expect "copied text" "$(printf '名称\t2.5\r\n"x y"\t5')" "$(cat "$folder/copied.txt")"
expect "copied workbook" "$(printf '名称\t2.5\nx y\t5')" "$("$velacli" cat "$folder/copied.xls" 2>&1)"
if command -v ssconvert >/dev/null; then
  ssconvert "$folder/copied.xls" "$folder/copied.csv" >/dev/null 2>&1
  expect "copied workbook in ssconvert" "$(printf '名称,2.5\n"x y",5')" "$(cat "$folder/copied.csv")"
fi
# A headless LibreOffice has no clipboard: it opens the workbook xclip read instead.
if command -v soffice >/dev/null; then
  HOME=$folder/office-profile soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' \
    --outdir "$folder/office" "$folder/copied.xls" >/dev/null 2>&1
  expect "copied workbook in LibreOffice" "$(printf '名称,2.5\nx y,5')" "$(cat "$folder/office/copied.csv")"
fi
expect "pasted from xclip" "$(printf '名称\t2.5\t\t\nx y\t5\t\t\n\t\ta\t\nfrom\txclip\t\tc')" "$("$velacli" cat "$book" 2>&1)"
[ "$failed" = 0 ] && echo "other programs read vela's copies and vela pastes theirs"
exit "$failed"
