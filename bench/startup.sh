#!/usr/bin/env bash
# Whole-process start-up: the binary from launch to the first frame of "GameScene", headless
# (target: a median of at most 80 ms on one core).
# Usage: bench/startup.sh path/to/grove [runs]
set -euo pipefail
grove=${1:?path to the grove binary}
runs=${2:-20}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
times=()
for i in $(seq "$runs"); do
    start=$(date +%s%N)
    "$grove" --headless --until-scene GameScene --seconds 30 --data-dir "$tmp/d$i" --seed 1 >"$tmp/out" 2>/dev/null
    end=$(date +%s%N)
    grep -q '"scene":"GameScene"' "$tmp/out" || { echo "run $i did not reach GameScene"; cat "$tmp/out"; exit 1; }
    times+=($(( (end - start) / 1000000 )))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
echo "startup to first GameScene frame: median ${median} ms over ${runs} runs (min $(echo "$sorted" | head -1), max $(echo "$sorted" | tail -1)); target <= 80 ms"
