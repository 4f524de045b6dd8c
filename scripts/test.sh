#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs the test suite.
# Usage: scripts/test.sh [preset] [ctest arguments...]   (presets: default, asan, tsan)
# BRICKROAD_BUILD_TARGETS="a b" builds only those targets (for runs that pick a few tests with -R or -L).
# BRICKROAD_TEST_JOBS sets how many tests run at a time (default: one per core).
# BRICKROAD_TIME_LOG=<file> appends the wall and CPU seconds of each step to <file> (scripts/ci-time.sh reads it).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}
[ $# -gt 0 ] && shift
"$root/scripts/setup-deps.sh"
cd "$root"
jobs=$(nproc)
test_jobs=${BRICKROAD_TEST_JOBS:-$jobs}

step() {
  local name=$1
  shift
  if [ -n "${BRICKROAD_TIME_LOG:-}" ]; then
    /usr/bin/time -a -o "$BRICKROAD_TIME_LOG" -f "$preset $name %e %U %S" "$@"
  else
    "$@"
  fi
}

step configure cmake --preset "$preset"
if [ -n "${BRICKROAD_BUILD_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  step build cmake --build --preset "$preset" -j "$jobs" --target ${BRICKROAD_BUILD_TARGETS}
else
  step build cmake --build --preset "$preset" -j "$jobs"
fi
# Window tests need a display: give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  step test xvfb-run -a ctest --preset "$preset" -j "$test_jobs" "$@"
else
  step test ctest --preset "$preset" -j "$test_jobs" "$@"
fi
