#!/usr/bin/env bash
# Makes the pictures the README shows. Starts the real program under a
# private Xvfb (1366x768) with openbox, drives it as a baker would, in
# English, and writes each window, cropped to its frame, into docs/.
# Usage: scripts/screenshots.sh [path to the corvalen executable]
#        (build/default/bin/corvalen by default)
# Needs only what scripts/setup.sh installs.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
executable=$(readlink -f "${1:-$repo/build/default/bin/corvalen}")
[[ -x "$executable" ]] || {
  echo "no program at $executable: build it first (cmake --build --preset default)" >&2
  exit 1
}

if [[ "${CORVALEN_SHOTS_IN_SESSION:-}" != 1 ]]; then
  # A private session bus for the accessibility tree; nothing survives it.
  CORVALEN_SHOTS_IN_SESSION=1 exec dbus-run-session -- "$0" "$executable"
fi

here=$repo/tests/e2e
# shellcheck source=tests/support/x11.sh
source "$repo/tests/support/x11.sh"
out=$repo/docs
work=$(mktemp -d)
pid=""
status=""
xvfb_pid=""
wm_pid=""
mkdir -p "$out"

cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

die() {
  echo "screenshots: $*" >&2
  [[ -s "$work/program.log" ]] && cat "$work/program.log" >&2
  exit 1
}

# Screen centre "x y" of the control named $1 (role $2, a push button when
# not given), found through the accessibility tree.
where() {
  "$here/find_button.py" "$@" || die "no control named $1"
}

click() {
  local position
  position=$(where "$@")
  # shellcheck disable=SC2086
  xdotool mousemove --sync $position click 1
  park_pointer
}

# The pointer rests in the screen's corner, off every window, so no button
# is drawn under the mouse.
park_pointer() {
  xdotool mousemove --sync 1365 767
}

# Frame of window $1 on the screen, title bar and border included, as
# "left top right bottom".
frame_of() {
  local info x y w h extents l r t b
  # xwininfo, not xdotool, whose position counts a reparenting frame twice.
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
  IFS=', ' read -r l r t b <<<"${extents:-0, 0, 0, 0}"
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

# Writes the part of the screen that holds the windows $2... into $1: one
# picture around their frames, without creation times, so two runs over the
# same windows give the same bytes.
shoot() {
  local file=$1 left=100000 top=100000 right=0 bottom=0 l t r b id
  shift
  for id in "$@"; do
    read -r l t r b <<<"$(frame_of "$id")"
    ((l < left)) && left=$l
    ((t < top)) && top=$t
    ((r > right)) && right=$r
    ((b > bottom)) && bottom=$b
  done
  ((left < 0)) && left=0
  ((top < 0)) && top=0
  ((right > 1366)) && right=1366
  ((bottom > 768)) && bottom=768
  # Qt paints a moment after the window manager maps the window.
  sleep 1
  import -silent -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    +dither -colors 256 -depth 8 -strip -define png:exclude-chunks=date,time -define png:compression-level=9 "$out/$file"
  echo "wrote docs/$file ($((right - left))x$((bottom - top)))"
}

# The baker's window on its Percentages and Production pages in each of the
# six languages, into docs/languages/. The calculator's language menu lies
# under the baker's window: that one steps aside while the language changes.
shoot_languages() {
  local main=$1 formula=$2 code i=0 target
  local codes=(en fr nl de es it)
  local names=("English" "Français" "Nederlands" "Deutsch" "Español" "Italiano")
  local first=(Percentages Pourcentages Percentages Prozente Porcentajes Percentuali)
  local second=(Production Production Productie Produktion Producción Produzione)
  mkdir -p "$out/languages"
  for ((target = 0; target < ${#codes[@]}; target++)); do
    code=${codes[$target]}
    if ((target != i)); then
      xdotool windowmove --sync "$formula" -600 0
      xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
      click "${names[$i]}" ROLE_COMBO_BOX
      sleep 0.5
      local keys=()
      for ((; i < target; i++)); do keys+=(Down); done
      xdotool key --clearmodifiers --delay 50 "${keys[@]}" Return
      sleep 1
      xdotool windowmove --sync "$formula" 0 24
    fi
    xdotool windowactivate --sync "$formula" 2>/dev/null || xdotool windowfocus --sync "$formula"
    click "${first[$target]}" ROLE_PAGE_TAB
    park_pointer
    shoot "languages/$code-percentages.png" "$formula"
    click "${second[$target]}" ROLE_PAGE_TAB
    park_pointer
    shoot "languages/$code-production.png" "$formula"
  done
  # Back to English for the pictures that follow.
  xdotool windowmove --sync "$formula" -600 0
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  click "${names[$i]}" ROLE_COMBO_BOX
  sleep 0.5
  local up=()
  for ((; i > 0; i--)); do up+=(Up); done
  xdotool key --clearmodifiers --delay 50 "${up[@]}" Return
  sleep 1
  xdotool windowmove --sync "$formula" 0 24
}

main() {
  start_xvfb
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1

  # The sheet is written where the program runs.
  (cd "$work" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$executable" >"$work/program.log" 2>&1) &
  pid=$!
  local main recipe mult formula box i
  main=$(wait_for_window "Calculateur d'ingrédients" 60) || die "no main window"
  park_pointer

  # English: a click opens the selector's list at its French entry; English
  # is the entry above it.
  click "Français" ROLE_COMBO_BOX
  sleep 0.5
  xdotool key --clearmodifiers Up Return
  main=$(wait_for_window "Ingredient Calculator" 10) || die "the language did not change"

  # The recipe window, then the white bread loaded from it.
  click "Choose"
  recipe=$(wait_for_window "Choose a recipe" 10) || die "no recipe window"
  shoot recipe-window.png "$recipe"
  click "White bread" ROLE_LIST_ITEM
  sleep 1
  shoot main-window.png "$main"

  # The multiplication window with twelve pieces of 80 g typed in; the
  # focus ends on its Enter button, so no text cursor blinks in the picture.
  click "Rescale"
  mult=$(wait_for_window "Multiplication Calculation" 10) || die "no multiplication window"
  xdotool windowfocus --sync "$mult"
  xdotool key --clearmodifiers Tab
  xdotool type --delay 20 12
  xdotool key --clearmodifiers Tab
  xdotool type --delay 20 80
  # Past the other thirteen fields to the button.
  local tabs=()
  for ((i = 0; i < 15; i++)); do tabs+=(Tab); done
  xdotool key --clearmodifiers --delay 20 "${tabs[@]}"
  shoot multiplication-window.png "$mult"
  click "Cancel"
  sleep 0.5

  # The baker's percentages beside the calculator.
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers F2
  formula=$(wait_for_window "Baker's percentages" 10) || die "F2 opened no formula window"
  park_pointer
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  shoot baker-formula.png "$main" "$formula"

  # The PDF sheet, saved under a name and rendered page by page.
  click "PDF"
  box=$(wait_for_window "PDF" 10) || die "no PDF prompt"
  xdotool windowfocus --sync "$box"
  xdotool type --delay 20 "White bread"
  xdotool key --clearmodifiers Return
  sleep 1
  box=$(wait_for_window "PDF" 10) || die "no PDF confirmation"
  xdotool windowfocus --sync "$box"
  xdotool key --clearmodifiers Return
  [[ -s "$work/White bread.pdf" ]] || die "no sheet written"
  pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/White bread.pdf" "$work/sheet"
  convert "$work/sheet.png" -bordercolor '#999999' -border 1 \
    +dither -colors 256 -depth 8 \
    -strip -define png:exclude-chunks=date,time -define png:compression-level=9 "$out/recipe-sheet.png"
  echo "wrote docs/recipe-sheet.png"

  # The costs of 40 white loaves: the order typed on the Production tab,
  # then a price list opened on the Costs tab.
  cat >"$work/prices.xml" <<'PRICES'
<?xml version="1.0" encoding="UTF-8"?>
<prices version="1" currency="€">
  <row key="Bloem (g)" price="18.40" per="25" unit="kg"/>
  <row key="Water (ml)" price="0.0035" per="1" unit="l"/>
  <row key="Verse gist (g)" price="2.60" per="500" unit="g"/>
  <row key="Zout (g)" price="0.45" per="1" unit="kg"/>
  <row key="Suiker (g)" price="1.20" per="1" unit="kg"/>
  <row key="Boter (g)" price="6.90" per="1" unit="kg"/>
</prices>
PRICES
  xdotool windowactivate --sync "$formula" 2>/dev/null || xdotool windowfocus --sync "$formula"
  click "Production" ROLE_PAGE_TAB
  local field value
  for field in "Pieces :=40" "Weight per piece (g) :=500" "Bake loss (%) :=12" "Dividing and shaping loss (%) :=2"; do
    value=${field##*=}
    click "${field%=*}" ROLE_TEXT
    xdotool type --delay 20 "$value"
  done
  click "Costs" ROLE_PAGE_TAB
  click "Open price list…"
  box=$(wait_for_window "Open price list" 10) || die "no file dialog for the price list"
  xdotool windowfocus --sync "$box"
  xdotool type --delay 20 "$work/prices.xml"
  xdotool key --clearmodifiers Return
  sleep 1
  park_pointer
  shoot costs.png "$formula"

  # The label page of the baker's window, and a sheet of eight labels of the
  # white bread, its first page rendered.
  xdotool windowactivate --sync "$formula" 2>/dev/null || xdotool windowfocus --sync "$formula"
  click "Label" ROLE_PAGE_TAB
  sleep 1
  shoot label-tab.png "$formula"
  click "Labels as PDF"
  box=$(wait_for_window "PDF" 10) || die "no label PDF prompt"
  xdotool windowfocus --sync "$box"
  xdotool type --delay 20 "White bread labels"
  xdotool key --clearmodifiers Return
  sleep 1
  box=$(wait_for_window "PDF" 10) || die "no label PDF confirmation"
  xdotool windowfocus --sync "$box"
  xdotool key --clearmodifiers Return
  [[ -s "$work/White bread labels.pdf" ]] || die "no labels written"
  pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/White bread labels.pdf" "$work/labels"
  convert "$work/labels.png" -bordercolor '#999999' -border 1 \
    +dither -colors 256 -depth 8 \
    -strip -define png:exclude-chunks=date,time -define png:compression-level=9 "$out/label-sheet.png"
  echo "wrote docs/label-sheet.png"

  shoot_languages "$main" "$formula"

  # The day's plan: the sample day of five doughs opened in its window.
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers F3
  plan=$(wait_for_window "Production plan" 10) || die "F3 opened no plan window"
  click "Open a plan…"
  box=$(wait_for_window "Open a production plan" 10) || die "no file dialog for the plan"
  xdotool windowfocus --sync "$box"
  xdotool type --delay 20 "$repo/docs/plan-sample.xml"
  xdotool key --clearmodifiers Return
  sleep 1
  park_pointer
  shoot plan-window.png "$plan"

  wmctrl -i -c "$main"
  wait_for_exit 20
  [[ "$status" == 0 ]] || die "the program ended with status $status"
}

main
