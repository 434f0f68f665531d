#!/usr/bin/env bash
# Builds the headless host and runs the client against the bundled fake game
# server, printing what the screens show (scripts/run.sh --help for options).
# Options are checked before anything is built; each step prints a line as it
# starts and as it ends, with its time, and the build shows its progress.
set -euo pipefail
caller=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/steps.sh"

usage_file="$root/tools/host/usage.txt"
refuse() {
  echo "run.sh: $1 (see scripts/run.sh --help)" >&2
  exit 2
}

# A plain decimal number within lo..hi, as the host reads it.
check_number() {
  local option=$1 value=$2 lo=$3 hi=$4
  if ! [[ $value =~ ^([0-9]+[.]?[0-9]*|[.][0-9]+)$ ]]; then
    refuse "$option wants a plain number from $lo to $hi, like 3 or 2.5, not '$value'"
  fi
  if ! awk -v v="$value" -v lo="$lo" -v hi="$hi" 'BEGIN { exit !(v + 0 >= lo && v + 0 <= hi) }'; then
    refuse "$option must be from $lo to $hi, not $value"
  fi
}

# A whole number within lo..hi.
check_whole() {
  local option=$1 value=$2 lo=$3 hi=$4
  if ! [[ $value =~ ^[0-9]{1,10}$ ]] || ((10#$value < lo || 10#$value > hi)); then
    refuse "$option wants a whole number from $lo to $hi, not '$value'"
  fi
}

args=()
while [ $# -gt 0 ]; do
  option=$1
  case $option in
    -h | --help)
      echo "Usage: scripts/run.sh [options]"
      echo
      cat "$usage_file"
      exit 0
      ;;
    --quiet | --verbose | --realtime | --trustee)
      args+=("$option")
      shift
      continue
      ;;
    --seconds | --width | --scenario | --table | --rounds | --seed | --server | --snapshots) ;;
    *) refuse "unknown option '$option'" ;;
  esac
  [ $# -ge 2 ] || refuse "$option needs a value"
  value=$2
  shift 2
  case $option in
    --seconds) check_number "$option" "$value" 0 1000000 ;;
    --width) check_number "$option" "$value" 1 10000 ;;
    --table)
      [[ $value =~ ^(classic|laizi|four)$ ]] || refuse "--table wants classic, laizi or four, not '$value'"
      ;;
    --rounds) check_whole "$option" "$value" 1 5000 ;;
    --seed) check_whole "$option" "$value" 0 2147483647 ;;
    --server)
      octet='(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])'
      if ! [[ $value =~ ^$octet[.]$octet[.]$octet[.]$octet:([0-9]{1,5})$ ]] ||
        ((10#${BASH_REMATCH[5]} < 1 || 10#${BASH_REMATCH[5]} > 65535)); then
        refuse "--server wants an IPv4 address and port like 127.0.0.1:7000, not '$value'"
      fi
      ;;
    --snapshots)
      [ -n "$value" ] || refuse "--snapshots wants a folder"
      [[ $value == /* ]] || value="$caller/$value"
      mkdir -p "$value" 2>/dev/null && [ -w "$value" ] || refuse "--snapshots: cannot write into '$value'"
      ;;
    --scenario)
      # Read from the folder the command was started in.
      [[ $value == /* ]] || value="$caller/$value"
      [ -f "$value" ] && [ -r "$value" ] || refuse "--scenario: cannot read '$value'"
      # Not JSON: refused here with where it goes wrong (the host checks it too).
      if command -v python3 >/dev/null &&
        ! error=$(python3 -c 'import json, sys; json.load(open(sys.argv[1], encoding="utf-8"))' "$value" 2>&1); then
        refuse "--scenario: '$value' is not JSON: ${error##*$'\n'}"
      fi
      ;;
  esac
  args+=("$option" "$value")
done

cd "$root"
build=build/run
mkdir -p "$build"

step "checking the packages the build needs" scripts/setup.sh
# Once configured, the build itself configures again when a CMakeLists changes.
if [ ! -f "$build/CMakeCache.txt" ]; then
  step_quiet "configuring $build" "$build/configure.log" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDDZ_TESTS=OFF -DDDZ_BENCH=OFF
fi
step "building the client (a minute or so the first time)" \
  cmake --build "$build" -j "$(nproc)" --target ddz_host
step "running the client against the fake game server" "$build/tools/host/ddz_host" ${args[@]+"${args[@]}"}
