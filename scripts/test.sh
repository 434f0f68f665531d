#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan and runs the tests, then
# every extra check in scripts/checks/ (each gets the build folder as $1).
# Each step prints a line as it starts and as it ends, with its time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/lib/steps.sh
started=$(step_clock)

jobs=$(nproc)
build=build/asan
step "checking the packages the build needs" scripts/setup.sh
step_quiet "configuring $build" "$build/configure.log" \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DDDZ_SANITIZE=ON
step "building everything in $build" cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step "running the tests" ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300

for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  step "check $(basename "$check" .sh) ($check)" bash "$check" "$build"
done
echo "all tests passed in $(step_elapsed "$started") s"
