# Shell helpers for the suites that drive the real program under Xvfb.
# Source it; the caller owns $work (a temporary directory) and $pid (the
# program's process id, empty when none runs).

# Starts a private Xvfb at 1366x768 and exports its DISPLAY; its pid is
# left in $xvfb_pid.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for ((i = 0; i < 100; i++)); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
  done
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

# Waits up to $2 seconds (20 by default) for a visible window titled exactly
# $1 and prints its id; gives up early when the program has ended.
wait_for_window() {
  local title=$1 seconds=${2:-20} id
  for ((i = 0; i < seconds * 10; i++)); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    [[ -z "$pid" ]] || kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to $1 seconds (20 by default) for the program to end and leaves
# its exit status in $status ("timeout" when it had to be killed).
wait_for_exit() {
  local seconds=${1:-20}
  for ((i = 0; i < seconds * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  status=timeout
}

# Prints a failure and fails, for use as `check || fail "why" || return 1`.
fail() {
  echo "FAIL: $*"
  return 1
}

# Runs one case function, counting it in $passed or $failed; a failed case
# shows the program's output and leaves no program running.
run_case() {
  echo "--- $1"
  if "$1"; then
    echo "PASS: $1"
    passed=$((passed + 1))
  else
    echo "program output:"
    cat "$work/program.log" 2>/dev/null
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    pid=""
    failed=$((failed + 1))
  fi
}
