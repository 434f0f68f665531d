#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan and runs the tests, then
# every extra check in scripts/checks/ (each gets the build folder as $1).
# Each step prints a line as it starts and as it ends, with its time; the
# last line gives the counts, the time and where the logs of a failure are.
set -euo pipefail
root=$(cd "$(dirname "$0")/../" && pwd)
cd "$root"
source scripts/lib/steps.sh
started=$(step_clock)

usage() {
  cat <<'EOF'
Usage: scripts/test.sh [options]

Builds the library, its tests and tools under AddressSanitizer and UBSan in
build/asan, runs every test, then the slow checks in scripts/checks/: the
fuzz targets for a bounded time, the ThreadSanitizer build of the
cross-thread tests and the real-VM test. This is what CI runs.

Options:
  --quick          skip the slow checks (fuzz, ThreadSanitizer, real VM)
  --test REGEX     run only the tests whose names match REGEX, like
                   'HostJob\.' or 'TableReport.NamesTheWinner'; skips the
                   slow checks
  --folder DIR     run only the tests of one folder, like tests/hall or
                   hall; skips the slow checks
  -h, --help       print this help and exit

The last line says how many tests passed and failed, how long it all took
and, after a failure, which logs hold it.
EOF
}

refuse() {
  echo "test.sh: $1 (see scripts/test.sh --help)" >&2
  exit 2
}

quick=0
regex=
folder=
while [ $# -gt 0 ]; do
  case $1 in
    -h | --help)
      usage
      exit 0
      ;;
    --quick)
      quick=1
      shift
      ;;
    --test | --folder)
      [ $# -ge 2 ] && [ -n "$2" ] || refuse "$1 needs a value"
      if [ "$1" = --test ]; then regex=$2; else folder=$2; fi
      quick=1
      shift 2
      ;;
    *) refuse "unknown option '$1'" ;;
  esac
done

jobs=$(nproc)
build=build/asan
test_dir=$build
if [ -n "$folder" ]; then
  folder=${folder%/}
  folder=${folder#./}
  [[ $folder == tests/* ]] || folder="tests/$folder"
  [ -d "$folder" ] || refuse "--folder: no folder $folder"
  test_dir="$build/$folder"
fi

ctest_log="$build/ctest.log"
failed_log="$build/Testing/Temporary/LastTest.log"
# The last line, whatever happened.
finish() {
  local status=$1 what=$2
  if [ "$status" -eq 0 ]; then
    echo "test.sh: $what in $(step_elapsed "$started") s"
  else
    echo "test.sh: FAILED: $what, after $(step_elapsed "$started") s"
  fi
  exit "$status"
}

# "250 tests, 2 failed" from ctest's summary in its log.
test_counts() {
  awk '/tests passed, [0-9]+ tests? failed out of/ { total = $NF; failed = $4 }
       END { if (total != "") printf "%d of %d tests passed", total - failed, total; else printf "no tests ran" }' \
    "$ctest_log"
}

step "checking the packages the build needs" scripts/setup.sh || finish 1 "installing the packages (output above)"
if [ ! -f "$build/CMakeCache.txt" ]; then
  step_quiet "configuring $build" "$build/configure.log" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DDDZ_SANITIZE=ON ||
    finish 1 "configuring (log: $build/configure.log)"
fi
step "building everything in $build" cmake --build "$build" -j "$jobs" || finish 1 "the build (errors above)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest_args=(--test-dir "$test_dir" -j "$jobs" --output-on-failure --timeout 300)
[ -z "$regex" ] || ctest_args+=(-R "$regex")
[ -z "$regex" ] || title=" matching '$regex'"
[ -z "$folder" ] || title=" of $folder"
status=0
step "running the tests${title:-}" bash -c 'set -o pipefail; ctest "${@:2}" 2>&1 | tee "$1"' _ "$ctest_log" \
  "${ctest_args[@]}" || status=$?
counts=$(test_counts)
[ "$counts" != "no tests ran" ] || finish 1 "no test matches"
if [ "$status" -ne 0 ]; then
  finish "$status" "$counts (output above; logs: $ctest_log and $failed_log)"
fi

checks=()
failed=()
if [ "$quick" -eq 0 ]; then
  mkdir -p "$build/checks"
  for check in scripts/checks/*.sh; do
    [ -e "$check" ] || continue
    name=$(basename "$check" .sh)
    log="$build/checks/$name.log"
    checks+=("$name")
    step "check $name ($check, log: $log)" bash -c 'set -o pipefail; bash "$2" "$3" 2>&1 | tee "$1"' _ "$log" \
      "$check" "$build" || failed+=("$name (log: $log)")
  done
fi
if [ ${#failed[@]} -gt 0 ]; then
  finish 1 "$counts; checks failed: ${failed[*]}"
fi
if [ "$quick" -eq 0 ]; then
  finish 0 "$counts, checks passed: ${checks[*]}"
fi
finish 0 "$counts (slow checks skipped)"
