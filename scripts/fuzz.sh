#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (libraries instrumented too) and runs each for a few seconds from its
# seeds. Skipped when clang is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-5}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, fuzz targets skipped"
  exit 0
fi
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DBRICKROAD_FUZZ=ON -DBRICKROAD_BUILD_TESTS=OFF -DBRICKROAD_BUILD_BENCH=OFF \
  -DBRICKROAD_SANITIZE="address;undefined" >/dev/null
targets=(SceneFileFuzz AssetFileFuzz InputScriptFuzz PreferenceFileFuzz SaveDocumentFuzz RoadDataFuzz)
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz: $target for ${seconds}s"
  # Long enough for documents nested tens of thousands deep, the inputs that once ran loaders out of stack.
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=262144 -timeout=10 "$corpus" \
    "$root/fuzz/seeds/$target" 2>&1 | tail -n 2
done
