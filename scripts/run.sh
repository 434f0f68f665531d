#!/usr/bin/env bash
# Builds the headless host and runs the client against the bundled fake game server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/setup.sh
build=build/run
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDDZ_TESTS=OFF -DDDZ_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target ddz_host
"$build/tools/host/ddz_host" "$@"
