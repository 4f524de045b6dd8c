#!/usr/bin/env bash
# Writes screenshots of every level into a folder (default build/screenshots/): its start screen, its first gate
# row coming up, its first mining, its first enemy group and its boss fight, played headless by the autoplay bot
# and drawn on the offscreen video driver. Builds the game first when needed.
#
#   scripts/screenshots.sh [FOLDER]
#
# The bot plays the same way every time, so each moment is a fixed frame of its run. The frames below follow the
# shipped roads: after a change to a road, check that each shot still shows its moment and move its frame.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-"$root/build/screenshots"}
mkdir -p "$out"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# An existing build keeps its configuration (a CI one stays a CI one); a fresh checkout is configured first.
configure() { [[ -f "$root/build/default/build.ninja" ]] || cmake --preset default; }
if ! { cd "$root" && configure && cmake --build --preset default -j 3 --target brickroad; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "screenshots: the build failed" >&2
  exit 1
fi

# level: frames of the first gate row, the first mining, the first enemy group and the boss fight (on longer end
# platforms the boss is shot later, once it has walked out from under the boss panel)
moments=(
  "1 60 224 622 852"
  "2 79 216 186 1252"
  "3 90 238 216 1508"
  "4 42 226 289 1844"
  "5 168 161 311 2172"
  "6 69 255 320 2422"
  "7 207 191 348 2694"
  "8 101 290 353 2846"
  "9 242 221 382 3102"
  "10 130 321 382 3206"
)
config=$(mktemp -d)
trap 'rm -f "$log"; rm -rf "$config"' EXIT
shoot() {  # level, moment name, frame
  local file="$out/level$1-$2.png" store="$config/$1-$2"
  # The stored counters of a player who got that far, so the screen shows the level's own number.
  mkdir -p "$store"
  printf '{"ints": {"GAME_LEVEL_INDEX": %d, "REAL_LEVEL_INDEX": %d}}\n' $(($1 - 1)) "$1" \
    >"$store/preferences.json"
  if ! SDL_VIDEODRIVER=offscreen "$root/build/default/app/brickroad" --headless --autoplay --seed 1 \
      --config-dir "$store" --data-dir "$store" --frames "$3" --screenshot "$file" --screenshot-frame "$3" \
      >/dev/null; then
    echo "screenshots: level $1, $2 failed" >&2
    return 1
  fi
  echo "$file"
}
# A few runs at a time: each draws every frame in software.
parallel=${SCREENSHOT_JOBS:-3}
failed=0
for row in "${moments[@]}"; do
  read -r level gate mining enemies fight <<<"$row"
  for moment in "1-start 10" "2-gates $gate" "3-mining $mining" "4-enemies $enemies" "5-boss $fight"; do
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n || failed=1; done
    shoot "$level" $moment &
  done
done
while (($(jobs -rp | wc -l) > 0)); do wait -n || failed=1; done
exit "$failed"
