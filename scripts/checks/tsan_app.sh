#!/usr/bin/env bash
# Builds the application-frame tests under ThreadSanitizer in build/tsan and
# runs the tests that hand work to the main thread from other threads.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
build=build/tsan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DDDZ_TSAN=ON -DDDZ_BENCH=OFF >/dev/null
timeout 600 cmake --build "$build" -j "$(nproc)" --target test_app
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
timeout 300 "$build/tests/app/test_app" --gtest_filter='SceneManagerNodeTest.Tasks*'
