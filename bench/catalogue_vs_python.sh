#!/usr/bin/env bash
# Builds the catalogue from generated data files of three sizes (1k, 10k and
# 100k ingredients with as many conversions, and 1,000 recipes) with Corvalen
# and with a careful Python build, side by side in this one run, and prints
# for each size the build time, the peak RSS and Corvalen's speed-up.
# Usage: bench/catalogue_vs_python.sh [build dir, default build/default] [repeats, default 3]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/default}
repeat=${2:-3}
tool=$build/bench/catalogue_build
if [[ ! -x $tool ]]; then
  echo "build the catalogue_build target first: cmake --build --preset default --target catalogue_build" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT


printf '%-12s %14s %14s %9s %16s %16s\n' ingredients "Python build" "Corvalen build" ratio "Python peak RSS" "Corvalen peak RSS"
for n in 1000 10000 100000; do
  dir=$work/$n
  python3 "$here/gen_catalogue.py" "$n" 1000 "$dir"
  # Write the files out and warm the page cache, so that neither side pays
  # for the first read or shares the machine with the write-back.
  sync
  cat "$dir"/*.xml >/dev/null
  py=$(python3 "$here/py_catalogue.py" "$dir" "$repeat")
  # Time over several builds; peak RSS from a process that builds once.
  cpp=$("$tool" "$dir" "$repeat")
  cpp_rss=$("$tool" "$dir" 1 | sed -E 's/.*peak RSS ([0-9]+) MB.*/\1/')
  py_ms=$(echo "$py" | sed -E 's/^([0-9.]+) ms.*/\1/')
  py_rss=$(echo "$py" | sed -E 's/.*peak RSS ([0-9]+) MB.*/\1/')
  cpp_ms=$(echo "$cpp" | sed -E 's/^([0-9.]+) ms.*/\1/')
  ratio=$(python3 -c "print(f'{$py_ms / $cpp_ms:.1f}x')")
  printf '%-12s %11s ms %11s ms %9s %13s MB %14s MB\n' "$n" "$py_ms" "$cpp_ms" "$ratio" "$py_rss" "$cpp_rss"
done
