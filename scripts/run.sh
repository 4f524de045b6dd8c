#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments go to the brickroad executable
# (for example: scripts/run.sh --headless --frames 600).
# The build stays quiet unless it fails, so stdout carries only the game's output.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup-deps.sh" >&2
cd "$root"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake --preset default && cmake --build --preset default -j "$(nproc)" --target brickroad; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run: the build failed" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
exec "$root/build/default/app/brickroad" "$@"
