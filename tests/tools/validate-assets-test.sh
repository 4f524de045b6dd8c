#!/usr/bin/env bash
# The asset validator on damaged project settings, and its temporary files: usage VALIDATOR ASSETS_FOLDER.
set -euo pipefail
validator=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Runs the validator on a copy of the assets whose scene list is $1; it must exit 1 and print $2.
expect_scene_list_error() {
  rm -rf "$work/assets"
  cp -r "$assets" "$work/assets"
  printf '%s' "$1" >"$work/assets/scenes.json"
  local status=0
  output=$("$validator" "$work/assets") || status=$?
  if [[ $status -ne 1 || $output != *"$2"* ]]; then
    echo "FAIL: scene list $1: exit $status, output:"
    echo "$output"
    failed=1
  fi
}

expect_scene_list_error '{"scenes": []}' \
  'scenes.json: /scenes: the scene list names no scene; the game needs at least one'
expect_scene_list_error '{"scenes": ["scenes/Game.scene.json", "../outside.scene.json"]}' \
  "scenes.json: /scenes/1: asset path '../outside.scene.json' must be relative to the assets folder"

# Another user's file at a name the validator might pick stays as it was, and the validator leaves nothing behind.
mkdir "$work/tmp"
echo '{"ints": {"theirs": 1}}' >"$work/tmp/brickroad-validate-preferences.json"
TMPDIR="$work/tmp" "$validator" "$assets" >/dev/null
if [[ $(cat "$work/tmp/brickroad-validate-preferences.json") != '{"ints": {"theirs": 1}}' ||
      $(ls "$work/tmp") != brickroad-validate-preferences.json ]]; then
  echo "FAIL: the temporary directory holds: $(ls -a "$work/tmp")"
  failed=1
fi
exit $failed
