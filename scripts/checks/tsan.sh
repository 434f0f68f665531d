#!/usr/bin/env bash
# Builds the cross-thread tests under ThreadSanitizer in build/tsan and runs
# them: the connection's notification queue and the pump's main-thread tasks.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/lib/steps.sh
build=build/tsan
step_quiet "configuring $build (ThreadSanitizer)" "$build/configure.log" \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DDDZ_TSAN=ON -DDDZ_BENCH=OFF
step "building the cross-thread tests" timeout 600 cmake --build "$build" -j "$(nproc)" --target test_net test_app_frame
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
step "running the connection's cross-thread tests" \
  timeout 300 "$build/tests/net/test_net" --gtest_filter='CrossThread*'
step "running the pump's main-thread task tests" \
  timeout 300 "$build/tests/app/frame/test_app_frame" --gtest_filter='SceneManagerNodeTest.Tasks*'
