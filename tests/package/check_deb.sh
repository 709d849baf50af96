#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a temporary
# root, checks its layout and starts the unpacked program through its bin
# link under Xvfb: the main window only opens when the catalogue loaded from
# the files beside the real executable, and without one of them the English
# error box comes up and the program ends with status 1.
# Usage: check_deb.sh <build dir> <source dir>
set -uo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
# shellcheck source=../support/x11.sh
builtin source "$(cd "$(dirname "$0")" && pwd)/../support/x11.sh"
failures=0
xvfb_pid=""
pid=""

cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

stop_program() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

start_program() {
  QT_QPA_PLATFORM=xcb "$root/usr/bin/corvalen" >"$work/program.log" 2>&1 &
  pid=$!
}

show_log() {
  echo "program output:"
  cat "$work/program.log"
}

check_package() {
  echo "--- building the package"
  if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    fail "cpack failed"
    return 1
  fi
  local debs=("$work"/out/corvalen_*.deb)
  if ((${#debs[@]} != 1)) || [[ ! -f "${debs[0]}" ]]; then
    fail "expected one corvalen_*.deb, found: ${debs[*]}"
    return 1
  fi
  deb=${debs[0]}
  root=$work/root
  dpkg-deb -x "$deb" "$root" || {
    fail "dpkg-deb -x failed"
    return 1
  }

  echo "--- layout"
  local program_dir=$root/usr/lib/corvalen
  [[ -x "$program_dir/corvalen" && ! -L "$program_dir/corvalen" ]] || fail "no executable in usr/lib/corvalen"
  for name in Corvalen1.xml Corvalen2.xml Corvalen3.xml CorvalenLabel.xml; do
    cmp -s "$source/data/$name" "$program_dir/$name" || fail "usr/lib/corvalen/$name differs from data/$name"
  done
  [[ -L "$root/usr/bin/corvalen" ]] || fail "usr/bin/corvalen is not a symbolic link"
  [[ "$(readlink "$root/usr/bin/corvalen")" == ../lib/corvalen/corvalen ]] ||
    fail "usr/bin/corvalen points to '$(readlink "$root/usr/bin/corvalen")', expected ../lib/corvalen/corvalen"

  local share=$root/usr/share id=org.corvalen.Corvalen
  [[ -f "$share/applications/$id.desktop" ]] || fail "no desktop file"
  [[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ]] || fail "no scalable icon"
  [[ -f "$share/metainfo/$id.metainfo.xml" ]] || fail "no metainfo file"
  [[ -f "$share/doc/corvalen/copyright" ]] || fail "no copyright file"
  cmp -s "$source/data/formula-sample.xml" "$share/doc/corvalen/examples/formula-sample.xml" ||
    fail "no sample formula in usr/share/doc/corvalen/examples"
  grep -qx "Exec=corvalen" "$share/applications/$id.desktop" || fail "the desktop file does not start corvalen"
  grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the desktop file does not name the icon $id"
  # The metainfo file, its launchable and the desktop file as one installed tree.
  appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 || {
    cat "$work/appstream.log"
    fail "appstreamcli validate-tree"
  }

  echo "--- dependencies"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libhpdf-2.3.0 fonts-liberation \
    xdg-utils qt6-translations-l10n; do
    [[ ", $depends," =~ ,\ ${package//./\\.}[\ ,] ]] || fail "Depends lacks $package"
  done
}

check_program() {
  local main box
  echo "--- the unpacked program through usr/bin/corvalen, every data file present"
  start_program
  if main=$(wait_for_window "Calculateur d'ingrédients" 30); then
    echo "main window $main is up"
  else
    fail "no main window"
    show_log
  fi
  stop_program

  echo "--- the same without usr/lib/corvalen/Corvalen3.xml"
  rm "$root/usr/lib/corvalen/Corvalen3.xml"
  start_program
  if box=$(wait_for_window "Error" 30); then
    xdotool windowfocus --sync "$box"
    xdotool key --clearmodifiers Return
    wait_for_exit
    [[ "$status" == 1 ]] || fail "exit status $status after the error box, expected 1"
  else
    fail "no Error box"
    show_log
  fi
  stop_program
}

main() {
  check_package || return 1
  start_xvfb
  check_program
}

if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" && "${CORVALEN_PACKAGE_IN_SESSION:-}" != 1 ]]; then
  # A private session bus, so that no bus started for Qt survives the test.
  CORVALEN_PACKAGE_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
main
if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
