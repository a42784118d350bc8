#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# every finding fatal) and runs each fuzz target for SECONDS (default 60) on its shipped corpus
# in fuzz/corpus/<target>/. New inputs go to build/fuzz/runs/<target>/new, never into the
# shipped corpus; a finding leaves its input in build/fuzz/runs/<target>/artifacts.
# Exits non-zero when the build fails or any target reports a finding.
#
#   scripts/fuzz.sh [SECONDS]      FUZZ_JOBS=N targets at a time (default 4)
set -euo pipefail

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds]   (a whole number of seconds, at least 1)" >&2
  exit 2
fi
jobs=${FUZZ_JOBS:-4}
cd "$(dirname "$0")/.."
[ -f /work/env.sh ] && source /work/env.sh

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-8}"

runs=build/fuzz/runs
rm -rf "$runs"
mkdir -p "$runs"

# A finding must stop the fuzzer: the self-check overflows an int on every input.
printf 'x' > "$runs/selfcheck.input"
if UBSAN_OPTIONS=print_stacktrace=0 build/fuzz/fuzz/selfcheck_ub_halts -runs=20 "$runs/selfcheck.input" \
     > "$runs/selfcheck.log" 2>&1 || ! grep -q "runtime error" "$runs/selfcheck.log"; then
  echo "fuzz: an UndefinedBehaviorSanitizer finding does not stop a fuzzer in this build:" >&2
  tail -20 "$runs/selfcheck.log" >&2
  exit 1
fi

run_one() {
  local exe=$1 name=$2
  local dir=$runs/$name
  mkdir -p "$dir/new" "$dir/artifacts"
  set +e
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 \
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" "$dir/new" "fuzz/corpus/$name" > "$dir/log" 2>&1
  echo $? > "$dir/rc"
}

targets=()
for exe in build/fuzz/fuzz/fuzz_*; do
  [ -x "$exe" ] && targets+=("$exe")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets were built" >&2
  exit 1
fi

started=()
failed=()
for exe in "${targets[@]}"; do
  name=${exe##*/fuzz_}
  if [ ! -d "fuzz/corpus/$name" ]; then
    echo "fuzz: $name has no shipped corpus (fuzz/corpus/$name)" >&2
    failed+=("$name")
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzz: $name for ${seconds}s"
  run_one "$exe" "$name" &
  started+=("$name")
done
wait

for name in "${started[@]}"; do
  if [ "$(cat "$runs/$name/rc" 2>/dev/null)" = 0 ]; then
    echo "fuzz: $name clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$runs/$name/log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $name FAILED; the end of its log ($runs/$name/log):" >&2
    tail -40 "$runs/$name/log" >&2
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings or failures in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a finding"
