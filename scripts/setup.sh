#!/usr/bin/env bash
# Installs the Debian 12 packages that Corvalen needs to build, run and test.
# Only missing packages are installed; sudo is used when not root.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libhpdf-dev libexpat1-dev libicu-dev libxcb1-dev pkg-config libbenchmark-dev
  # run
  qt6-translations-l10n fonts-liberation xdg-utils
  # tests: offscreen widgets, PDF readers, the real-window suite
  poppler-utils qpdf xvfb xauth openbox xdotool wmctrl x11-utils dbus dbus-x11 at-spi2-core python3-pyatspi
  # the README's pictures (scripts/screenshots.sh)
  imagemagick
  # the Debian package and its desktop files
  dpkg-dev file desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if ((EUID != 0)); then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
