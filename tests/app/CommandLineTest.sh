#!/usr/bin/env bash
# The command line of the game binary: nonsense is refused with a clear message, and SIGTERM or
# SIGINT end a headless or a window run cleanly (save closed, summary printed, 128 + signal).
# Usage: CommandLineTest.sh path/to/grove
set -u
grove="$1"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Each refused argument: a non-zero exit, no run, and a message that names the option.
refused() {
    local expect="$1"
    shift
    local out rc
    out=$(timeout -k 5 20 "$grove" --headless --data-dir "$work/refused" "$@" 2>&1)
    rc=$?
    if [ "$rc" -eq 0 ] || [ "$rc" -ge 124 ]; then fail "$* was accepted (exit $rc)"; return; fi
    case "$out" in *"$expect"*) ;; *) fail "$*: the message does not say \"$expect\": $out" ;; esac
    if [ "${#out}" -gt 400 ]; then fail "$*: a message of ${#out} characters"; fi
}

refused "--seconds" --seconds -1
refused "--seconds" --seconds nan
refused "--seconds" --seconds inf
refused "--seconds" --seconds 1e308
refused "--frames" --frames -5
refused "leave it out to run as fast as possible" --speed 0
refused "--language" --language klingon
refused "--autoplay" --autoplay=robot
refused "1970 to 2200" --start-time "9999-01-01 00:00:00"
refused "1970 to 2200" --start-time "1969-12-31 23:00:00"

# A run with no end of its own, stopped by a signal once it has played a while.
stopped() {
    local signal="$1" code="$2"
    shift 2
    local dir="$work/run-$signal-$#"
    "$grove" --data-dir "$dir" --autoplay "$@" >"$dir.out" 2>"$dir.err" &
    local pid=$!
    # A game that ignores the signal is killed after a while, and fails.
    (sleep 120 && kill -KILL "$pid") >/dev/null 2>&1 &
    local watchdog=$!
    # Once the start scene runs, the game has its handlers; then it plays a moment.
    for _ in $(seq 1 900); do
        grep -q "DelayStartGame Start" "$dir.err" 2>/dev/null && break
        sleep 0.1
    done
    sleep 1
    kill "-$signal" "$pid"
    wait "$pid"
    local rc=$?
    kill "$watchdog" 2>/dev/null
    [ "$rc" -eq "$code" ] || fail "$signal $*: exit $rc, not $code"
    grep -q '"frames":' "$dir.out" || fail "$signal $*: no summary: $(cat "$dir.out")"
    [ -e "$dir/prefs.sqlite-wal" ] && fail "$signal $*: the save was not closed"
    [ -s "$dir/prefs.sqlite" ] || fail "$signal $*: nothing saved"
}

stopped TERM 143 --headless
stopped INT 130 --headless
stopped TERM 143
stopped INT 130

if [ "$failures" -gt 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "command line: all cases pass"
