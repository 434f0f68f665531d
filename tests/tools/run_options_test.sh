#!/usr/bin/env bash
# The command line of scripts/run.sh and of the host it runs: --help prints
# every option on stdout with status 0; each bad value is refused with a
# message naming the option and status 2, before anything is built or run.
# Usage: run_options_test.sh ROOT HOST_BINARY
set -uo pipefail
root=$1
host=$2
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# option, value, a word the message must hold
bad_values=(
  "--seconds|abc|--seconds"
  "--seconds|inf|--seconds"
  "--seconds|nan|--seconds"
  "--seconds|1e11|--seconds"
  "--seconds|-1|--seconds"
  "--seconds|1000001|--seconds"
  "--seconds||--seconds"
  "--seconds|1.2.3|--seconds"
  "--width|nan|--width"
  "--width|0|--width"
  "--width|10001|--width"
  "--width|0x600|--width"
  "--scenario|/nonexistent/scenario.json|--scenario"
  "--colour|red|--colour"
  "--table|three|--table"
  "--table||--table"
  "--rounds|0|--rounds"
  "--rounds|5001|--rounds"
  "--rounds|2.5|--rounds"
  "--rounds|-1|--rounds"
  "--seed|2147483648|--seed"
  "--seed|x1|--seed"
  "--seed|99999999999|--seed"
  "--server|localhost:7000|--server"
  "--server|127.0.0.1|--server"
  "--server|127.0.0.1:0|--server"
  "--server|127.0.0.1:65536|--server"
  "--server|256.0.0.1:7000|--server"
  "--server|1.2.3:7000|--server"
  "--server|1.2.3.4.5:7000|--server"
  "--server|127.0.0.1:80;ls|--server"
  "--snapshots|/dev/null/snaps|--snapshots"
)

for program in "$root/scripts/run.sh" "$host"; do
  name=$(basename "$program")
  out=$("$program" --help 2>/dev/null)
  status=$?
  [ "$status" -eq 0 ] || fail "$name --help: status $status"
  for option in --seconds --width --scenario --verbose --realtime --help --table --rounds --seed --server \
    --snapshots --trustee; do
    grep -q -- "$option" <<<"$out" || fail "$name --help does not name $option"
  done

  for row in "${bad_values[@]}"; do
    IFS='|' read -r option value word <<<"$row"
    err=$("$program" "$option" "$value" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 2 ] || fail "$name $option '$value': status $status, not 2"
    grep -q -- "$word" <<<"$err" || fail "$name $option '$value': message '$err' does not name $word"
    # Nothing was started: no step line, no fake server.
    if grep -q -e "^== " -e "fake game server" <<<"$err"; then
      fail "$name $option '$value' went on: $err"
    fi
  done
  err=$("$program" --seconds 2>&1 >/dev/null)
  [ $? -eq 2 ] || fail "$name --seconds without a value was not refused"
done

# A relative scenario path is read from the caller's folder.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
err=$(cd "$tmp" && "$root/scripts/run.sh" --scenario missing.json 2>&1 >/dev/null)
grep -q -- "$tmp/missing.json" <<<"$err" || fail "relative scenario not read from the caller's folder: $err"

# A scenario that is not JSON is refused before the build, with where it breaks.
printf '{ "replies": [1, }\n' >"$tmp/broken.json"
err=$("$root/scripts/run.sh" --scenario "$tmp/broken.json" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "a scenario that is not JSON: status $status, not 2"
grep -q -- "line 1 column" <<<"$err" || fail "a scenario that is not JSON: no position in '$err'"
grep -q -e "^== " <<<"$err" && fail "a scenario that is not JSON went on to the build: $err"

if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all option checks passed"
