#!/usr/bin/env bash
# Big numbers against a JavaScript big-number library in the same run, on the same values and on
# one core: LargeNumberBench (medians of 5 repetitions) beside bench/large_number_decimal.js run
# with node. The library is not part of the project: install it with npm into a folder outside
# the repository and pass that folder, e.g.
#   (mkdir -p /tmp/bi && cd /tmp/bi && npm install break_infinity.js)
#   bench/LargeNumberVsDecimal.sh build/release/bench/LargeNumberBench /tmp/bi
# Usage: bench/LargeNumberVsDecimal.sh path/to/LargeNumberBench [folder holding node_modules] [core]
set -euo pipefail
bench=${1:?path to LargeNumberBench}
lib=${2:-${BREAK_INFINITY_DIR:-}}
core=${3:-0}
here=$(cd "$(dirname "$0")" && pwd)
module="$lib/node_modules/break_infinity.js"
if ! command -v node >/dev/null || [ -z "$lib" ] || [ ! -d "$module" ]; then
    echo "LargeNumberVsDecimal: needs node and break_infinity.js installed with npm (see the header); skipped"
    exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
taskset -c "$core" "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$tmp/cpp.json" --benchmark_out_format=json >/dev/null
taskset -c "$core" node "$here/large_number_decimal.js" "$module" >"$tmp/js.json"
python3 - "$tmp/cpp.json" "$tmp/js.json" <<'PY'
import json, sys
cpp = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        unit = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        cpp[b["run_name"].removeprefix("BM_")] = b["cpu_time"] * unit
js = json.load(open(sys.argv[2]))
print(f"{'operation':<16}{'ours ns':>10}{'js ns':>10}  ahead")
behind = 0
for name in [k for k in js if k != "sink"]:
    ours = cpp.get(name)
    if ours is None:
        continue
    ahead = ours <= js[name]
    behind += not ahead
    print(f"{name:<16}{ours:>10.1f}{js[name]:>10.1f}  {'yes' if ahead else 'NO'}")
for name in ("AddBalance", "MultiplyBalance"):
    if name in cpp:
        print(f"{name:<16}{cpp[name]:>10.1f}{'':>10}  (in place)")
sys.exit(1 if behind else 0)
PY
