#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs the test suite.
# Usage: scripts/test.sh [preset] [ctest arguments...]   (presets: default, asan, tsan)
# BRICKROAD_BUILD_TARGETS="a b" builds only those targets (for runs that pick a few tests with -R or -L).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}
[ $# -gt 0 ] && shift
"$root/scripts/setup-deps.sh"
cd "$root"
jobs=$(nproc)
cmake --preset "$preset"
if [ -n "${BRICKROAD_BUILD_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build --preset "$preset" -j "$jobs" --target ${BRICKROAD_BUILD_TARGETS}
else
  cmake --build --preset "$preset" -j "$jobs"
fi
# Window tests need a display: give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a ctest --preset "$preset" -j "$jobs" "$@"
else
  ctest --preset "$preset" -j "$jobs" "$@"
fi
