#!/usr/bin/env bash
# Builds the network tests under ThreadSanitizer in build/tsan and runs the
# cross-thread queue tests there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
build=build/tsan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DDDZ_TSAN=ON -DDDZ_BENCH=OFF >/dev/null
timeout 600 cmake --build "$build" -j "$(nproc)" --target test_net
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
timeout 300 "$build/tests/net/test_net" --gtest_filter='CrossThread*'
