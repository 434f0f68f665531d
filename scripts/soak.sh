#!/usr/bin/env bash
# The soak: builds the soak program without sanitizers (build/soak) and plays
# one long session of each table kind side by side, as fast as the machine
# allows, with a server fault every few rounds, every round checked against
# the fake server. Prints each kind's progress lines and a summary: rounds
# finished, refusals, reconnects, differences and the resident memory at
# round 100 and at the end. Exit status 0 when every kind passed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/lib/steps.sh

usage() {
  cat <<'EOF'
usage: scripts/soak.sh [options]
  --rounds N         rounds of each kind (1000)
  --kinds LIST       the table kinds, comma separated (classic,laizi,four)
  --fault-every N    a server fault every N rounds; 0: none (5)
  --faults LIST      the faults taken in turn (all: cut,outage,forget,unstable,drop-then-outage,
                     bid-cut,reveal-cut,gameover-outage,gap)
  --trustee          trustee once dealt instead of the hint
  --seed N           the fake server's seed (1)
  --beans N          the player's beans at the start (20000000)
  --max-growth PCT   most resident memory may grow from round 100 to the end (5)
  --progress N       a progress line every N rounds (100)
  --build DIR        use the soak program of this build folder instead of building build/soak
  --help             this text
Each kind runs in its own process; its lines start with "soak <kind>:".
EOF
}

rounds=1000
kinds=classic,laizi,four
fault_every=5
faults=""
trustee=""
seed=1
max_growth=5
progress=100
beans=
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --help) usage; exit 0 ;;
    --trustee) trustee=--trustee; shift; continue ;;
  esac
  if [ $# -lt 2 ]; then
    echo "soak.sh: $1 needs a value (see scripts/soak.sh --help)" >&2
    exit 2
  fi
  case "$1" in
    --rounds) rounds=$2 ;;
    --kinds) kinds=$2 ;;
    --fault-every) fault_every=$2 ;;
    --faults) faults=$2 ;;
    --seed) seed=$2 ;;
    --beans) beans=$2 ;;
    --max-growth) max_growth=$2 ;;
    --progress) progress=$2 ;;
    --build) build=$2 ;;
    *) echo "soak.sh: unknown option $1 (see scripts/soak.sh --help)" >&2; exit 2 ;;
  esac
  shift 2
done

started=$(step_clock)
if [ -z "$build" ]; then
  build=build/soak
  step "checking the packages the build needs" scripts/setup.sh
  step_quiet "configuring $build (release, no sanitizers)" "$build/configure.log" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDDZ_TESTS=OFF -DDDZ_BENCH=OFF
  step "building the soak program" cmake --build "$build" -j "$(nproc)" --target ddz_soak
fi
program="$build/tools/roundcheck/cli/ddz_soak"
[ -x "$program" ] || { echo "soak.sh: no soak program at $program" >&2; exit 2; }

args=(--rounds "$rounds" --fault-every "$fault_every" --seed "$seed" --max-growth "$max_growth"
      --progress "$progress")
[ -n "$faults" ] && args+=(--faults "$faults")
[ -n "$beans" ] && args+=(--beans "$beans")
[ -n "$trustee" ] && args+=("$trustee")

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "== soaking ${kinds//,/, } for $rounds rounds each ..."
pids=()
IFS=, read -r -a kind_list <<<"$kinds"
for kind in "${kind_list[@]}"; do
  # Progress lines as they come, each kind's whole output kept for the summary.
  "$program" --table "$kind" "${args[@]}" > >(tee "$logs/$kind.log") 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { status=1; echo "soak ${kind_list[$i]}: FAILED"; }
done
wait

echo "== summary after $(step_elapsed "$started") s"
for kind in "${kind_list[@]}"; do
  grep -E "^soak $kind: (finished|unfinished|resident memory)" "$logs/$kind.log" || echo "soak $kind: no summary"
done
[ "$status" -eq 0 ] && echo "soak passed" || echo "soak FAILED"
exit "$status"
