#!/usr/bin/env bash
# The pacing of spending over a bot hour from a new save: when the first purchase comes, the share
# of the gold earned that upgrades and gains take (the gold earned is counted as that spending
# plus the gold left, so other spending only lowers it and the share is a lower bound), and the longest stretch after the first five minutes without a
# purchase or a level-up (targets: within 3 minutes, at least 70 %, at most 5 minutes). It reads
# the run's "RunStats:" log lines and its summary.
# Usage: bench/SpendingPacing.sh path/to/grove [game seconds]
set -euo pipefail
grove=${1:?path to the grove binary}
seconds=${2:-3600}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$grove" --headless --autoplay --seconds "$seconds" --seed 7 --start-time "2026-03-14 10:00:00" \
    --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/log"
python3 - "$tmp/out" "$tmp/log" <<'PY'
import json, re, sys
summary = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
events = []
for line in open(sys.argv[2], errors="replace"):
    m = re.search(r"RunStats: (purchase|level) \d+ at (\d+) s(?: for ([\d.]+) gold)?", line)
    if m:
        events.append((int(m.group(2)), m.group(1), float(m.group(3) or 0)))
events.sort()
purchases = [e for e in events if e[1] == "purchase"]
spent = sum(e[2] for e in purchases)
gold = summary["gold"]
unit = {"K": 1e3, "M": 1e6, "G": 1e9}.get(gold[-1:], 1)
left = float(gold.rstrip("KMG") or 0) * unit
earned = spent + left
end = int(summary["game_seconds"])
marks = [300] + [t for t, _, _ in events if t >= 300] + [end]
longest, since = max((b - a, a) for a, b in zip(marks, marks[1:]))
first = purchases[0][0] if purchases else None
print(f"pacing: level {summary['level']}, {len(purchases)} purchases, {spent:.0f} gold spent of at least "
      f"{earned:.0f} earned ({100 * spent / earned if earned else 0:.0f} %, target >= 70 %)")
print(f"pacing: first purchase at {first} s (target <= 180 s); longest stretch after 5 min without a "
      f"purchase or level-up: {longest} s from {since} s (target <= 300 s)")
PY
