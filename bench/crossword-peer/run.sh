#!/usr/bin/env bash
# Our random-path level benchmark beside a peer: the npm package crossword-layout-generator
# laying out the same word sets (layout only, no line pick or word choice), run with the
# machine's Node.js. The package is installed into a scratch folder when missing
# ($LEXORA_PEER_DIR, default build/crossword-peer). $LEXORA_BUILD_DIR picks the release build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${LEXORA_BUILD_DIR:-$root/build/release}"
scratch="${LEXORA_PEER_DIR:-$root/build/crossword-peer}"
command -v node >/dev/null && command -v npm >/dev/null || { echo "run.sh: node and npm are needed" >&2; exit 1; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target PuzzleLevelBench >/dev/null

mkdir -p "$scratch"
if [ ! -d "$scratch/node_modules/crossword-layout-generator" ]; then
  (cd "$scratch" && npm install --no-audit --no-fund --no-save crossword-layout-generator >/dev/null)
fi

sets="$scratch/wordsets.json"
echo "== ours: line pick + word choice + layout, per level =="
ours="$(LEXORA_BENCH_WORDSETS="$sets" "$build/bench/PuzzleLevelBench" --benchmark_filter=BM_RandomPathLevel/en)"
echo "$ours"
echo "== peer: the same word sets, layout only =="
peer="$(node "$root/bench/crossword-peer/peer.js" "$sets" "$scratch")"
echo "$peer"
ours_us="$(grep -o 'median_us=[0-9.]*' <<<"$ours" | cut -d= -f2)"
peer_us="$(grep -o 'median [0-9.]* us' <<<"$peer" | awk '{print $2}')"
if [ -n "$ours_us" ] && [ -n "$peer_us" ]; then
  awk -v o="$ours_us" -v p="$peer_us" 'BEGIN { printf "peer ratio, median per level: peer %s us / ours %s us = %.2f (above 1: ours is faster)\n", p, o, p / o }'
fi
