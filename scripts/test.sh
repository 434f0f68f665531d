#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan and runs the tests, then
# every extra check in scripts/checks/ (each gets the build folder as $1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/setup.sh

jobs=$(nproc)
build=build/asan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DDDZ_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300

for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  echo "== $check"
  bash "$check" "$build"
done
echo "all tests passed"
