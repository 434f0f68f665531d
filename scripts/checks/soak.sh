#!/usr/bin/env bash
# The soak's bounded form for CI: a short session of each table kind side by
# side in the sanitizer build ($1), played by hint with a server fault every
# few rounds, every round checked against the fake server; under a minute.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/lib/steps.sh
build=${1:-build/asan}
rounds=${DDZ_SOAK_ROUNDS:-12}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The faults the client rides out today; the others wait for their mends
# (the round check's tests list them): the four-player table does not come
# back from an outage after a drop between rounds, nor go on once the
# player's beans pass its room's top, so it soaks without that fault and with
# beans inside the first room. Memory is the soak's own measure
# (scripts/soak.sh, without sanitizers).
common=(--build "$build" --rounds "$rounds" --max-growth 1000 --progress 4)
step "soaking the three-player tables for $rounds rounds with every fault" timeout 120 \
  scripts/soak.sh "${common[@]}" --kinds classic,laizi --fault-every 2
step "soaking the four-player table for $rounds rounds with faults" timeout 120 \
  scripts/soak.sh "${common[@]}" --kinds four --beans 30000 --fault-every 3 --faults cut,outage,forget
