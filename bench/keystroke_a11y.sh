#!/usr/bin/env bash
# The keystroke benchmarks with the accessibility bridge on, as under a
# screen reader: a private Xvfb, a session bus with the accessibility bus,
# and a listener for every object event. The CPU they print is the whole
# process's, the bridge's D-Bus thread included.
# Usage: bench/keystroke_a11y.sh <build dir> [benchmark filter]
set -euo pipefail
build=$(readlink -f "${1:-build/default}")
filter=${2:-keystroke}
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${CORVALEN_A11Y_IN_SESSION:-}" ]]; then
  CORVALEN_A11Y_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
listener=""
trap 'kill $listener $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for ((i = 0; i < 100; i++)); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
# Debian's Python, which has the accessibility bindings.
/usr/bin/python3 "$here/atspi_listener.py" >"$work/listener.log" 2>&1 &
listener=$!
for ((i = 0; i < 100; i++)); do grep -q listening "$work/listener.log" 2>/dev/null && break; sleep 0.1; done
grep -q listening "$work/listener.log" || { echo "no listener on the accessibility bus:" >&2; cat "$work/listener.log" >&2; exit 1; }
for bench in bench_formula bench_production; do
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$build/bench/$bench" --benchmark_filter="$filter" 2>&1 | grep -E "^(keystroke|Benchmark|-)" || true
done
