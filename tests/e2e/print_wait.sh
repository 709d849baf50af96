#!/usr/bin/env bash
# PRINT while the opener keeps the viewer in the foreground, as Debian's
# xdg-open does on a desktop it does not know: the real program, under Xvfb
# and a window manager, keeps painting and takes no clicks meanwhile; a close
# request ends it with status 0 and leaves the viewer running; when the
# viewer ends first, the "Print" box follows.
# Usage: print_wait.sh <corvalen executable> <fake opener script>
set -uo pipefail

if [[ "${CORVALEN_E2E_IN_SESSION:-}" != 1 ]]; then
  # A private session bus and runtime directory: the accessibility bus
  # would otherwise meet other sessions' at ~/.cache/at-spi/bus, and
  # nothing here survives the run.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  CORVALEN_E2E_IN_SESSION=1 dbus-run-session -- "$0" "$@"
  result=$?
  rm -rf "$XDG_RUNTIME_DIR"
  exit "$result"
fi

executable=$(readlink -f "$1")
fake_opener=$(readlink -f "$2")
source_data=$(dirname "$executable")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/x11.sh
source "$here/../support/x11.sh"
work=$(mktemp -d)
passed=0
failed=0
pid=""
status=""
xvfb_pid=""
wm_pid=""

cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  # A viewer left running by a failed case.
  [[ -s "$work/opener.pid" ]] && kill "$(cat "$work/opener.pid")" 2>/dev/null
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A digest of what the window shows now, read from the X server.
window_digest() {
  /usr/bin/python3 - "$1" <<'EOF'
import ctypes, hashlib, sys

class XImage(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("width", "height", "xoffset", "format")] + [
        ("data", ctypes.c_void_p)] + [(name, ctypes.c_int) for name in (
        "byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "depth", "bytes_per_line", "bits_per_pixel")]

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
uint = ctypes.c_uint
xlib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + [
    ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(uint)] * 4
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, uint, uint,
                           ctypes.c_ulong, ctypes.c_int]
display = xlib.XOpenDisplay(None)
window = int(sys.argv[1])
root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
width, height, border, depth = uint(), uint(), uint(), uint()
xlib.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(width),
                  ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
image = xlib.XGetImage(display, window, 0, 0, width, height, 0xFFFFFFFF, 2).contents  # ZPixmap
print(hashlib.sha256(ctypes.string_at(image.data, image.bytes_per_line * image.height)).hexdigest())
EOF
}

# Starts a copy of the program with the fake opener as xdg-open, presses
# PRINT and enters a title; returns once the opener runs. Leaves the main
# window's id in $main_window and PRINT's position in $print_position.
start_print() {
  local dir=$work/program prompt
  rm -rf "$dir" "$work/bin" "$work/tmp" "$work/opener.pid" "$work/opener.log" "$work/release"
  mkdir -p "$dir" "$work/bin" "$work/tmp"
  cp "$executable" "$source_data/Corvalen1.xml" "$source_data/Corvalen2.xml" "$source_data/Corvalen3.xml" "$dir/"
  cp "$fake_opener" "$work/bin/xdg-open"
  chmod 755 "$work/bin/xdg-open"
  PATH="$work/bin:$PATH" TMPDIR="$work/tmp" FAKE_OPENER_LOG="$work/opener.log" FAKE_OPENER_PID="$work/opener.pid" \
    FAKE_OPENER_WAIT="$work/release" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$dir/corvalen" >"$work/program.log" 2>&1 &
  pid=$!
  main_window=$(wait_for_window "Calculateur d'ingrédients" 30) || fail "no main window" || return 1
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
  print_position=$("$here/find_button.py" "PRINT") || fail "PRINT not found" || return 1
  # shellcheck disable=SC2086
  xdotool mousemove --sync $print_position click 1
  prompt=$(wait_for_window "Print" 10) || fail "no title prompt" || return 1
  xdotool windowactivate --sync "$prompt" 2>/dev/null || xdotool windowfocus --sync "$prompt"
  xdotool type --delay 20 "Rye"
  xdotool key --clearmodifiers Return
  for ((i = 0; i < 100; i++)); do
    [[ -s "$work/opener.pid" ]] && return 0
    sleep 0.1
  done
  fail "the opener did not start"
}

# While the opener runs: the window repaints what was hidden, and a click
# on PRINT starts nothing.
check_waiting_window() {
  local before after
  # The pointer away from the window: the hover look is not what is checked.
  xdotool mousemove --sync 1360 760
  sleep 1
  before=$(window_digest "$main_window") || fail "cannot read the main window" || return 1
  xdotool windowminimize --sync "$main_window"
  sleep 0.5
  xdotool windowactivate --sync "$main_window" 2>/dev/null || xdotool windowmap --sync "$main_window"
  sleep 1
  after=$(window_digest "$main_window") || fail "cannot read the main window" || return 1
  [[ "$before" == "$after" ]] || fail "the main window was not repainted while the opener ran" || return 1
  # shellcheck disable=SC2086
  xdotool mousemove --sync $print_position click 1
  if wait_for_window "Print" 2 >/dev/null; then
    fail "PRINT took a click while the opener ran"
    return 1
  fi
  [[ $(tr -cd '\0' <"$work/opener.log" | wc -c) == 1 ]] || fail "a second opener ran" || return 1
}

# The window manager's close request while the viewer runs ends the program
# with status 0; the viewer stays.
case_close_request_while_viewer_runs() {
  local opener
  start_print || return 1
  check_waiting_window || return 1
  opener=$(cat "$work/opener.pid")
  wmctrl -i -c "$main_window"
  wait_for_exit 10
  [[ "$status" == 0 ]] || fail "exit status $status after the close request, expected 0" || return 1
  kill -0 "$opener" 2>/dev/null || fail "the viewer was ended with the program" || return 1
  touch "$work/release"
}

# The viewer ends first: the "Print" box follows, then the program closes
# normally.
case_viewer_ends_first() {
  local box
  start_print || return 1
  check_waiting_window || return 1
  touch "$work/release"
  box=$(wait_for_window "Print" 10) || fail "no Print box after the viewer ended" || return 1
  xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
  xdotool key --clearmodifiers Return
  wmctrl -i -c "$main_window"
  wait_for_exit 10
  [[ "$status" == 0 ]] || fail "exit status $status after the close request, expected 0" || return 1
}


main() {
  start_xvfb
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1

  run_case case_close_request_while_viewer_runs
  run_case case_viewer_ends_first

  echo "$passed passed, $failed failed"
  ((failed == 0))
}

main
