#!/usr/bin/env bash
# One vela session on a virtual X display (run it under xvfb-run): starts vela with ARGUMENTS,
# waits for its window titled TITLE, sources KEYS (xdotool commands; the window is in $window),
# then closes vela with 文件 > 退出 and waits for it to end.
# vela-session.sh VELA TITLE KEYS [ARGUMENTS...]
set -euo pipefail
vela=$1
title=$2
keys=$3
shift 3
# The X platform's libraries keep allocations to the end; only the session is checked here.
ASAN_OPTIONS=detect_leaks=0 "$vela" "$@" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$title")
xdotool windowfocus --sync "$window"
sleep 1
source "$keys"
xdotool windowfocus --sync "$window"
sleep 0.5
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
