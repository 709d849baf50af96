#!/usr/bin/env bash
# Times the real program from its start to its first notice on a virtual X
# server, and reads its peak RSS at that moment, for each data directory
# given (the shipped files when none is).
# Usage: bench/start_to_notice.sh CORVALEN_EXECUTABLE [DATA_DIR...]
# With build/default/bench/bare_window as the executable (and data/ as the
# directory), it times a bare Qt window, the yardstick for the start-up.
set -euo pipefail
executable=$(realpath "$1")
shift
dirs=("$@")
((${#dirs[@]})) || dirs=("$(dirname "$executable")")
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for ((i = 0; i < 50; i++)); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

for dir in "${dirs[@]}"; do
  run=$work/run
  rm -rf "$run" && mkdir -p "$run"
  cp "$executable" "$run/" && cp "$dir"/Corvalen[123].xml "$run/"
  start=$(date +%s%N)
  "$run/$(basename "$executable")" >/dev/null 2>&1 &
  pid=$!
  while ! xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1; do
    kill -0 $pid 2>/dev/null || { echo "$dir: the program ended before a notice"; continue 2; }
    sleep 0.01
  done
  elapsed=$((($(date +%s%N) - start) / 1000000))
  peak=$(awk '/VmHWM/ {print int($2 / 1024)}' /proc/$pid/status)
  kill $pid
  wait $pid 2>/dev/null || true
  echo "$dir: first notice after $elapsed ms, peak RSS $peak MB"
done
