#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments go to the brickroad executable
# (for example: scripts/run.sh --headless --frames 600).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup-deps.sh"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target brickroad
exec "$root/build/default/app/brickroad" "$@"
