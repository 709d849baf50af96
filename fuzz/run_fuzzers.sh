#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each one for a while from its seed
# corpus. A crash, leak, timeout or memory blow-up fails the run; the input
# that caused it is left in <build>/findings/.
# Usage: fuzz/run_fuzzers.sh [build dir, default build/fuzz]
# CORVALEN_FUZZ_SECONDS sets the time per fuzzer (default 60).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

build=${1:-build/fuzz}
seconds=${CORVALEN_FUZZ_SECONDS:-60}
fuzzers=(fuzz_ingredients fuzz_conversions fuzz_recipes fuzz_numbers fuzz_formula_file fuzz_formula_writer fuzz_price_file fuzz_label_data fuzz_plan_file)

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVALEN_FUZZ=ON -DCORVALEN_BENCHMARKS=OFF >/dev/null || exit 1
cmake --build "$build" --target corvalen_fuzzers || exit 1

failed=0
for fuzzer in "${fuzzers[@]}"; do
  # New inputs go to the first corpus directory, never into the sources.
  corpus=$build/corpus/$fuzzer
  findings=$build/findings
  log=$build/$fuzzer.log
  mkdir -p "$corpus" "$findings"
  dictionary=()
  # The number rule and the writer take no XML.
  [[ "$fuzzer" != fuzz_numbers && "$fuzzer" != fuzz_formula_writer ]] && dictionary=(-dict=fuzz/xml.dict)
  echo "--- $fuzzer, ${seconds} s"
  "$build/fuzz/$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/$fuzzer-" "${dictionary[@]}" "$corpus" "fuzz/corpus/$fuzzer" \
    >"$log" 2>&1
  status=$?
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$log"
  if ((status != 0)); then
    echo "FAIL: $fuzzer found a fault (exit status $status); end of its log:"
    tail -n 60 "$log"
    failed=$((failed + 1))
  fi
done

if ((failed > 0)); then
  echo "$failed fuzzer(s) found faults; inputs in $build/findings/"
  exit 1
fi
echo "fuzzers found nothing"
