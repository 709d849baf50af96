#!/usr/bin/env bash
# Starts the real corvalen under Xvfb with a window manager and checks what
# a user sees at start-up and how the program ends.
# Usage: run_e2e.sh <path to the corvalen executable>
set -uo pipefail

executable=$(readlink -f "$1")
source_data=$(dirname "$executable")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/x11.sh
source "$here/../support/x11.sh"
work=$(mktemp -d)
passed=0
pid=""
status=""
failed=0
xvfb_pid=""
wm_pid=""

cleanup() {
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

wait_until_gone() {
  local id=$1 seconds=${2:-20}
  for ((i = 0; i < seconds * 10; i++)); do
    xdotool getwindowname "$id" >/dev/null 2>&1 || return 0
    xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable" || return 0
    sleep 0.1
  done
  return 1
}

# A copy of the program with the given data files beside it.
install_copy() {
  local dir=$work/$1
  shift
  mkdir -p "$dir"
  cp "$executable" "$dir/"
  for file in "$@"; do cp "$source_data/$file" "$dir/"; done
  echo "$dir/corvalen"
}

# Starts the program in the background, the command ($@) being the
# program or a launcher and its arguments that ends in it (prlimit ...
# program); its pid is left in $pid.
start_program() {
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$@" >"$work/program.log" 2>&1 &
  pid=$!
}

all_files=(Corvalen1.xml Corvalen2.xml Corvalen3.xml)

# Succeeds when window $1 is marked transient for a window of the program:
# the window manager then keeps it above the main window, out of the task bar.
is_transient() {
  xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q "window id #"
}

# Starts a copy of the program with every data file, behind the launcher
# given as arguments (prlimit ...) if any, and waits for its main window;
# its id is left in $main.
start_main_window() {
  local program
  program=$(install_copy full "${all_files[@]}")
  start_program "$@" "$program"
  main=$(wait_for_window "Calculateur d'ingrédients" 30) || fail "no main window"
}

# F2 on the main window opens the baker's formula; its id is left in
# $formula.
open_formula_window() {
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers F2
  formula=$(wait_for_window "Pourcentages du boulanger" 10) || fail "F2 opened no formula window"
}

# The window manager's close request to the main window ends the program
# with status 0.
close_main_window() {
  wmctrl -i -c "$main"
  wait_for_exit
  [[ "$status" == 0 ]] || fail "exit status $status after the close request, expected 0"
}

# (a) Two notices one after the other, then the French main window; the
# window manager's close request ends the program with status 0.
case_start_up_and_close_request() {
  local program first second main
  program=$(install_copy full "${all_files[@]}")
  start_program "$program"
  first=$(wait_for_window "Info") || fail "no first Info notice" || return 1
  is_transient "$first" || fail "the notice is not transient for the main window" || return 1
  wait_until_gone "$first" 10 || fail "first notice did not close itself" || return 1
  second=$(wait_for_window "Info") || fail "no second Info notice" || return 1
  wait_until_gone "$second" 10 || fail "second notice did not close itself" || return 1
  main=$(wait_for_window "Calculateur d'ingrédients") || fail "no main window" || return 1
  close_main_window || return 1
}

# (b) A missing conversion file: the English error box, Return dismisses it,
# exit status 1.
case_missing_file() {
  local program box
  program=$(install_copy missing Corvalen1.xml Corvalen2.xml)
  start_program "$program"
  box=$(wait_for_window "Error") || fail "no Error box" || return 1
  xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
  xdotool key --clearmodifiers Return
  wait_for_exit
  [[ "$status" == 1 ]] || fail "exit status $status after the error box, expected 1" || return 1
}

# (c) A click on the close button ends the program with status 0.
case_close_button() {
  local main
  start_main_window || return 1
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
  click_named "Fermer" || return 1
  wait_for_exit
  [[ "$status" == 0 ]] || fail "exit status $status after close_btn, expected 0" || return 1
}

# (d) The window manager closes the main window while the recipe window is
# open: the program ends, sub-window and all, with status 0.
case_close_request_with_sub_window_open() {
  local main recipe
  start_main_window || return 1
  click_named "Choisir" || return 1
  recipe=$(wait_for_window "Choisir une recette" 10) || fail "no recipe window" || return 1
  [[ "$(xprop -id "$recipe" WM_TRANSIENT_FOR)" == *"$(printf '0x%x' "$main")"* ]] ||
    fail "the recipe window is not transient for the main window" || return 1
  close_main_window || return 1
}


# (e) F2 opens the baker's formula beside the main window; typing an amount
# updates the hydration, the scale button rescales the grid, and the window
# goes with the main window.
case_formula_window() {
  local main formula
  start_main_window || return 1
  open_formula_window || return 1
  is_transient "$formula" || fail "the formula window is not transient for the main window" || return 1
  type_into_field "Farine (g) :" 1000 || return 1
  type_into_field "Eau (ml) :" 600 || return 1
  sleep 0.5
  [[ "$("$here/find_button.py" "Hydratation de la pâte de base (sans beurre de tourage) :" ROLE_TEXT --text)" == "60.0 %" ]] ||
    fail "hydration after typing: $("$here/find_button.py" "Hydratation de la pâte de base (sans beurre de tourage) :" ROLE_TEXT --text)" || return 1
  type_into_field "Farine du sac disponible (g) :" 2300 || return 1
  click_named "Recalculer pour cette quantité de farine" || return 1
  sleep 0.5
  [[ "$("$here/find_button.py" "Eau (ml) :" ROLE_TEXT --text)" == "1380.0" ]] ||
    fail "water after scaling: $("$here/find_button.py" "Eau (ml) :" ROLE_TEXT --text)" || return 1
  close_main_window || return 1
}

# (f) A catalogue of 700 ingredients: the main window, title bar and frame
# included, stands on the 1366x768 screen; its grid scrolls instead.
case_tall_catalogue_on_screen() {
  local dir main y height extents top bottom
  dir=$work/tall
  python3 "$here/../../bench/gen_catalogue.py" 700 3 "$dir" >/dev/null || fail "no catalogue generated" || return 1
  cp "$executable" "$dir/"
  start_program "$dir/corvalen"
  main=$(wait_for_window "Calculateur d'ingrédients" 60) || fail "no main window" || return 1
  sleep 1
  y=$(xwininfo -id "$main" | sed -n 's/.*Absolute upper-left Y: *//p')
  height=$(xwininfo -id "$main" | sed -n 's/.*Height: *//p')
  extents=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //')
  top=$(cut -d, -f3 <<<"$extents" | tr -d ' ')
  bottom=$(cut -d, -f4 <<<"$extents" | tr -d ' ')
  ((y - top >= 0)) || fail "the title bar starts at y = $((y - top))" || return 1
  ((y + height + bottom <= 768)) || fail "the window ends at y = $((y + height + bottom))" || return 1
  close_main_window || return 1
}

# (g) The window manager closes the main window while the context menu of
# the total is open: the program ends with status 0, not a crash.
case_close_request_with_field_menu_open() {
  local main position
  start_main_window || return 1
  position=$("$here/find_button.py" "Poids total :" ROLE_TEXT) || fail "no total field" || return 1
  # shellcheck disable=SC2086
  xdotool mousemove --sync $position click 3
  sleep 1
  close_main_window || return 1
}

# (h) The production tab: an order of 40 loaves of 500 g baked, 12 % lost in
# the oven and 2 % at the divider, gives the dough to mix; the grid is
# rescaled to it and the production sheet is saved.
case_production() {
  local main formula position sheet
  start_main_window || return 1
  type_into_field "Farine (g) :" 1000 || return 1
  type_into_field "Eau (ml) :" 600 || return 1
  open_formula_window || return 1
  position=$("$here/find_button.py" "Production" ROLE_PAGE_TAB) || fail "no production tab" || return 1
  # shellcheck disable=SC2086
  xdotool mousemove --sync $position click 1
  type_into_field "Nombre de pièces :" 40 || return 1
  type_into_field "Poids par pièce (g) :" 500 || return 1
  type_into_field "Perte à la cuisson (%) :" 12 || return 1
  type_into_field "Perte à la division et au façonnage (%) :" 2 || return 1
  sleep 0.5
  [[ "$("$here/find_button.py" "Pâte à pétrir :" ROLE_TEXT --text)" == "23191.1 g" ]] ||
    fail "dough to mix: $("$here/find_button.py" "Pâte à pétrir :" ROLE_TEXT --text)" || return 1
  [[ -n "${CORVALEN_E2E_SHOTS:-}" ]] && import -window root "$CORVALEN_E2E_SHOTS/production_tab.png"
  click_named "Recalculer la recette pour cette pâte" || return 1
  sleep 0.5
  # 1000 and 600 scaled to 23191.1 g: 14494.43 and 8696.66.
  [[ "$("$here/find_button.py" "Farine (g) :" ROLE_TEXT --text)" == "14494.43" ]] ||
    fail "flour after the rescale: $("$here/find_button.py" "Farine (g) :" ROLE_TEXT --text)" || return 1
  [[ "$("$here/find_button.py" "Poids total :" ROLE_TEXT --text)" == "23191.09 g" ]] ||
    fail "total after the rescale: $("$here/find_button.py" "Poids total :" ROLE_TEXT --text)" || return 1
  sheet=$work/production_sheet
  save_pdf_named "Fiche de production (PDF)" "$sheet" || return 1
  wait_for_window "PDF" 10 >/dev/null || fail "no saved notice" || return 1
  xdotool key --clearmodifiers Return
  [[ -f "$sheet.pdf" ]] || fail "no sheet at $sheet.pdf" || return 1
  pdftotext "$sheet.pdf" - | grep -q "Formule globale, préferment et pâte finale" ||
    fail "the sheet holds no overall formula" || return 1
  pdftotext "$sheet.pdf" - | grep -q "23191.1 g" || fail "the sheet holds no dough to mix" || return 1
  close_main_window || return 1
}

# (i) A formula typed in percentages in the formula window, saved through
# the file dialog, the grid reset, the file opened again: the same grams.
case_formula_in_percentages() {
  local main formula file dialog i
  start_main_window || return 1
  open_formula_window || return 1
  type_into_field "À produire :" 1000 || return 1
  add_formula_row "Farine (g)" 100 || return 1
  add_formula_row "Eau (ml)" 65 || return 1
  add_formula_row "Sel (g)" 2 || return 1
  expect_field "Farine (g) :" "1000.0" || return 1
  expect_field "Sel (g) :" "20.0" || return 1
  local water
  water=$("$here/find_button.py" "Eau (ml) :" ROLE_TEXT --text)
  [[ -n "$water" && "$water" != 0 ]] || fail "no water written: '$water'" || return 1

  file=$work/pain_du_jour.xml
  click_named "Enregistrer la formule…" || return 1
  dialog=$(wait_for_window "Enregistrer la formule" 10) || fail "no save dialog" || return 1
  type_file_name "$dialog" "$file"
  for ((i = 0; i < 100; i++)); do [[ -s "$file" ]] && break; sleep 0.1; done
  [[ -s "$file" ]] || fail "no formula file at $file" || return 1
  # The notice that it was saved bears the dialog's title.
  dialog=$(wait_for_window "Enregistrer la formule" 10) || fail "no saved notice" || return 1
  xdotool windowfocus --sync "$dialog"
  xdotool key --clearmodifiers Return
  grep -q 'key="Bloem (g)" name="Farine (g)" percent="100"' "$file" || fail "the file holds no flour row" || return 1

  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  click_named "Réinitialiser" || return 1
  expect_field "Farine (g) :" "0" || return 1
  click_named "Ouvrir une formule…" || return 1
  dialog=$(wait_for_window "Ouvrir une formule" 10) || fail "no open dialog" || return 1
  type_file_name "$dialog" "$file"
  sleep 1
  expect_field "Farine (g) :" "1000.0" || return 1
  expect_field "Eau (ml) :" "$water" || return 1
  expect_field "Sel (g) :" "20.0" || return 1
  close_main_window || return 1
}

# (j) Saves over a FIFO: the calculator's PDF, named at its prompt, and the
# formula, whose file dialog asks whether to replace what is there, are
# refused in a box in the program's words; the FIFOs stay FIFOs, and the
# program goes on to end with status 0.
case_save_over_a_fifo() {
  local main formula dialog question
  mkfifo "$work/pipe.pdf" "$work/pipe.xml"
  start_main_window || return 1
  type_into_field "Farine (g) :" 1000 || return 1
  save_pdf_named "PDF" "$work/pipe" || return 1
  dismiss_error_box "$work/pipe.pdf" || return 1
  [[ -p "$work/pipe.pdf" ]] || fail "the PDF replaced the FIFO" || return 1

  open_formula_window || return 1
  click_named "Enregistrer la formule…" || return 1
  dialog=$(wait_for_window "Enregistrer la formule" 10) || fail "no save dialog" || return 1
  type_file_name "$dialog" "$work/pipe.xml"
  # The dialog's own question bears its title: replace it, yes.
  question=$(wait_for_other_window "Enregistrer la formule" "$dialog") || fail "no question to replace" || return 1
  xdotool windowfocus --sync "$question"
  click_named "Oui" || return 1
  dismiss_error_box "$work/pipe.xml" || return 1
  [[ -p "$work/pipe.xml" ]] || fail "the formula replaced the FIFO" || return 1
  close_main_window || return 1
}

# (k) Under a file-size limit smaller than a sheet, as on a full quota, the
# calculator's PDF over a larger sheet of before: a box with the system's
# reason, the old sheet byte for byte, and the program goes on to end with
# status 0 (not killed by SIGXFSZ).
case_pdf_under_a_file_size_limit() {
  local main
  head -c 3000 /dev/urandom >"$work/limited.pdf"
  cp "$work/limited.pdf" "$work/limited.before"
  start_main_window prlimit --fsize=500 || return 1
  type_into_field "Farine (g) :" 1000 || return 1
  save_pdf_named "PDF" "$work/limited" || return 1
  dismiss_error_box || return 1
  cmp -s "$work/limited.pdf" "$work/limited.before" || fail "the old sheet was changed" || return 1
  close_main_window || return 1
}

# Clicks the button named $1, answers its "PDF" prompt with the name $2.
save_pdf_named() {
  click_named "$1" || return 1
  wait_for_window "PDF" 10 >/dev/null || fail "no file name prompt" || return 1
  xdotool type --delay 20 "$2"
  xdotool key --clearmodifiers Return
}

# Waits for the "Erreur" box, checks that it names the path $1 and says it
# is not a file (when $1 is given), and closes it.
dismiss_error_box() {
  local box
  box=$(wait_for_window "Erreur" 10) || fail "no error box" || return 1
  if [[ -n "${1:-}" ]]; then
    "$here/find_button.py" "$1"$'\n'"Ce n'est pas un fichier ordinaire, mais un tube ou un périphérique." \
      ROLE_LABEL >/dev/null || fail "the box does not say why" || return 1
  fi
  xdotool windowfocus --sync "$box"
  xdotool key --clearmodifiers Return
  wait_until_gone "$box" 10 || fail "the error box stays" || return 1
}

# Waits up to 10 seconds for a visible window titled $1 other than $2 and
# prints its id.
wait_for_other_window() {
  local id i
  for ((i = 0; i < 100; i++)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | head -n 1)
    [[ -n "$id" ]] && echo "$id" && return 0
    sleep 0.1
  done
  return 1
}

# Types the path $2 into the file name field of Qt's file dialog $1, which
# has the focus when it opens, and accepts it.
type_file_name() {
  xdotool windowfocus --sync "$1"
  sleep 0.3
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "$2"
  xdotool key --clearmodifiers Return
}

# Adds a row to the formula by its name ($1) with its percentage ($2).
# The name is typed into the picker, the field before the percentage.
add_formula_row() {
  type_into_field "% de la farine pesée" "$2" || return 1
  xdotool key --clearmodifiers shift+Tab ctrl+a BackSpace
  xdotool type --delay 20 "$1"
  xdotool key --clearmodifiers Tab Return
  sleep 0.5
}

click_named() {
  local position
  position=$("$here/find_button.py" "$1") || fail "no button $1" || return 1
  # shellcheck disable=SC2086
  xdotool mousemove --sync $position click 1
}

# The field named $1 shows $2.
expect_field() {
  local shown
  shown=$("$here/find_button.py" "$1" ROLE_TEXT --text)
  [[ "$shown" == "$2" ]] || fail "$1 shows '$shown', expected '$2'"
}

# Clicks into the field named $1 (by its label), replaces its text with $2.
type_into_field() {
  local position
  position=$("$here/find_button.py" "$1" ROLE_TEXT) || fail "no field named $1" || return 1
  # shellcheck disable=SC2086
  xdotool mousemove --sync $position click 1
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "$2"
}

# (l) The window manager closes the main window while a dialog of the
# formula window waits for an answer (the file dialog, then the question
# about unknown rows): the program ends with status 0 each time.
case_close_request_with_dialog_open() {
  local main dialog file=$work/unknown_rows.xml
  printf '%s\n' '<formula version="1"><row key="Bloem (g)" percent="100"/><row key="Teff (g)" percent="5"/></formula>' >"$file"
  for answer in file_dialog question; do
    start_main_window || return 1
    open_formula_window || return 1
    click_named "Ouvrir une formule…" || return 1
    dialog=$(wait_for_window "Ouvrir une formule" 10) || fail "no file dialog" || return 1
    if [[ "$answer" == question ]]; then
      type_file_name "$dialog" "$file"
      wait_until_gone "$dialog" 10 || fail "the file dialog stayed" || return 1
      wait_for_window "Ouvrir une formule" 10 >/dev/null || fail "no question about the unknown rows" || return 1
    fi
    wmctrl -i -c "$main"
    wait_for_exit
    [[ "$status" == 0 ]] || fail "exit status $status after the close request with the $answer open" || return 1
  done
}

main() {
  start_xvfb
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1

  run_case case_start_up_and_close_request
  run_case case_missing_file
  run_case case_close_button
  run_case case_close_request_with_sub_window_open
  run_case case_formula_window
  run_case case_tall_catalogue_on_screen
  run_case case_close_request_with_field_menu_open
  run_case case_production
  run_case case_formula_in_percentages
  run_case case_close_request_with_dialog_open
  run_case case_save_over_a_fifo
  run_case case_pdf_under_a_file_size_limit

  echo "$passed passed, $failed failed"
  ((failed == 0))
}

if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" && "${CORVALEN_E2E_IN_SESSION:-}" != 1 ]]; then
  # A private session bus for the accessibility tree; nothing survives it.
  CORVALEN_E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
main
