#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a
# bounded time; a crash, leak or sanitizer report fails the check.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/lib/steps.sh
build=build/fuzz
seconds=${DDZ_FUZZ_SECONDS:-25}
targets=(fuzz_record fuzz_frame fuzz_splitter fuzz_table_msgs fuzz_hints)
# The folder of each target under fuzz/.
declare -A folder=([fuzz_hints]=rules)

step_quiet "configuring $build (clang, libFuzzer)" "$build/configure.log" \
  env CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDDZ_FUZZ=ON \
  -DDDZ_TESTS=OFF -DDDZ_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
step "building the ${#targets[@]} fuzz targets" \
  timeout 600 cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets run side by side, so the check takes about one run's time.
echo "== running ${#targets[@]} fuzz targets side by side for ${seconds} s each ..."
fuzz_started=$(step_clock)
# Each starts from its committed seeds (read only); what it finds goes to the
# build's corpus.
pids=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  seeds="$root/fuzz/${folder[$t]:-net}/corpus/$t"
  mkdir -p "$corpus"
  timeout $((seconds + 60)) "$build/fuzz/${folder[$t]:-net}/$t" -max_total_time="$seconds" -max_len=65536 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/$t-" \
    "$corpus" "$seeds" 2>"$build/$t.log" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "== $t (${seconds}s): $(grep -E '^stat::number_of_executed_units' "$build/$t.log" || true)"
  else
    tail -60 "$build/$t.log"
    echo "$t failed"
    status=1
  fi
done
echo "== running the fuzz targets: $([ $status -eq 0 ] && echo done || echo FAILED) after $(step_elapsed "$fuzz_started") s"
exit $status
