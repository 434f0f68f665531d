#!/usr/bin/env bash
# Builds the headless host and runs the client against the bundled fake game
# server, printing what the screens show. Build output goes to a log file that
# is printed only when the build fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=build/run
mkdir -p "$build"
log="$build/build.log"
if ! { scripts/setup.sh &&
       cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDDZ_TESTS=OFF -DDDZ_BENCH=OFF &&
       cmake --build "$build" -j "$(nproc)" --target ddz_host; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: build failed (log: $log)" >&2
  exit 1
fi
exec "$build/tools/host/ddz_host" "$@"
