#!/usr/bin/env bash
# Whole-process cost of --screenshot: a headless two-minute run (seed 7) with and without writing
# the last frame as a PNG, the two in turn, each from a new save (target: the run with the
# screenshot within 10 % of the run without). Pin it to one core: taskset -c N bench/screenshot.sh
# Usage: bench/screenshot.sh path/to/grove [runs]
set -euo pipefail
grove=${1:?path to the grove binary}
runs=${2:-15}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run() {  # prints the wall milliseconds of one run; $1 is the save folder, the rest extra flags
    local dir=$1
    shift
    local start end
    start=$(date +%s%N)
    "$grove" --headless --seconds 120 --seed 7 --start-time "2026-03-14 10:00:00" --data-dir "$dir" "$@" \
        >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
plain=() shot=()
run "$tmp/warm" >/dev/null
for i in $(seq "$runs"); do
    plain+=("$(run "$tmp/p$i")")
    shot+=("$(run "$tmp/s$i" --screenshot "$tmp/shot$i.png")")
    [ -s "$tmp/shot$i.png" ] || { echo "run $i wrote no screenshot"; exit 1; }
done
p=$(printf '%s\n' "${plain[@]}" | median)
s=$(printf '%s\n' "${shot[@]}" | median)
range() { printf '%s\n' "$@" | sort -n | sed -n '1p;$p' | paste -sd- -; }
echo "headless 120 s: median ${p} ms without a screenshot ($(range "${plain[@]}")), ${s} ms with one" \
    "($(range "${shot[@]}")) over ${runs} runs; ratio $(awk -v a="$s" -v b="$p" 'BEGIN {printf "%.2f", a / b}')" \
    "(target <= 1.10)"
