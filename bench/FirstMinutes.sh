#!/usr/bin/env bash
# The first minutes of a new player, played by the perfect bot (--autoplay) and by the bot with a
# person's limits (--autoplay=human) from new saves: seconds from the first step to the first
# order, to level 2 and to the first thing bought with gold (targets for a person: 60, 180, 300).
# Usage: bench/FirstMinutes.sh path/to/grove [seeds] [game seconds]
set -euo pipefail
grove=${1:?path to the grove binary}
seeds=${2:-8}
seconds=${3:-420}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for mode in perfect human; do
    for seed in $(seq "$seeds"); do
        "$grove" --headless --autoplay="$mode" --seconds "$seconds" --seed "$seed" \
            --start-time "2026-03-14 10:00:00" --data-dir "$tmp/$mode$seed" 2>/dev/null | tail -1 >"$tmp/$mode$seed.json" &
    done
    wait
    python3 - "$mode" "$tmp" "$seeds" <<'PY'
import json, statistics, sys
mode, tmp, seeds = sys.argv[1], sys.argv[2], int(sys.argv[3])
runs = [json.load(open(f"{tmp}/{mode}{s}.json")) for s in range(1, seeds + 1)]
parts = []
for key, name in (("first_order_s", "first order"), ("level2_s", "level 2"), ("first_upgrade_s", "first upgrade")):
    since = [r[key] - r["first_move_s"] for r in runs if r.get(key) is not None and r.get("first_move_s") is not None]
    if len(since) < len(runs):
        parts.append(f"{name}: reached in {len(since)}/{len(runs)} runs")
    if since:
        parts.append(f"{name} median {statistics.median(since):.0f} s (max {max(since):.0f})")
print(f"pacing {mode:7s}: " + "; ".join(parts))
PY
done
