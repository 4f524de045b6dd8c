#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs the test suite.
# Usage: scripts/test.sh [preset] [ctest arguments...]   (presets: default, asan, tsan)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}
[ $# -gt 0 ] && shift
"$root/scripts/setup-deps.sh"
cd "$root"
jobs=$(nproc)
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" "$@"
