# Step lines for the scripts, sourced by them: one line as a step starts and
# one as it ends, with how long it took.
#
#   step "building the host" cmake --build build/run --target ddz_host
#   step_quiet "configuring" build/run/configure.log cmake -S . -B build/run
#
# prints "== building the host ..." then the command's own output, then
# "== building the host: done in 12.3 s" (or "FAILED after 12.3 s") and
# returns the command's status.

step_clock() { echo "${EPOCHREALTIME/,/.}"; }

step_elapsed() {
  awk -v a="$1" -v b="$(step_clock)" 'BEGIN { printf "%.1f", b - a }'
}

# As step, with the command's output kept in log and shown only on failure.
step_quiet() {
  local title=$1 log=$2
  shift 2
  mkdir -p "$(dirname "$log")"
  step "$title (log: $log)" step_logged "$log" "$@"
}

step_logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || {
    local status=$?
    cat "$log" >&2
    return "$status"
  }
}

step() {
  local title=$1
  shift
  local started
  started=$(step_clock)
  echo "== $title ..."
  local status=0
  "$@" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "== $title: done in $(step_elapsed "$started") s"
  else
    echo "== $title: FAILED after $(step_elapsed "$started") s (exit $status)"
  fi
  return "$status"
}
