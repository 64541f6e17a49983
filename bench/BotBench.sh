#!/usr/bin/env bash
# The bot plays a game-time hour headless at full speed on one core: game seconds simulated per
# wall second (target: at least 1000) and the peak memory of the run (target: at most 32 MB).
# Needs GNU time (Debian package "time") for the peak memory.
# Usage: [BOT_CORE=n] bench/BotBench.sh path/to/grove [game seconds]   (BOT_CORE: the core, 0 by default)
set -euo pipefail
grove=${1:?path to the grove binary}
seconds=${2:-3600}
command -v /usr/bin/time >/dev/null || { echo "BotBench: /usr/bin/time is missing (Debian package \"time\")"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
taskset -c "${BOT_CORE:-0}" /usr/bin/time -v -o "$tmp/time" "$grove" --headless --autoplay --seconds "$seconds" --seed 7 \
    --start-time "2026-03-14 10:00:00" --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/log"
summary=$(tail -1 "$tmp/out")
peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$tmp/time")
python3 - "$summary" "$peak_kb" <<'PY'
import json, sys
s = json.loads(sys.argv[1])
peak_mb = int(sys.argv[2]) / 1024
rate = s["game_seconds"] / s["wall_seconds"]
hours = s["game_seconds"] / 3600
print(f"bot: {s['game_seconds']:.0f} game s in {s['wall_seconds']:.1f} wall s = {rate:.0f}x real time "
      f"(target >= 1000x); peak memory {peak_mb:.1f} MB (target <= 32 MB)")
print(f"bot: level {s['level']}, {s['orders']} orders ({s['orders'] / hours:.0f} per game hour), "
      f"{s['harvested']} trees harvested, gold {s['gold']}")
PY
