#!/usr/bin/env bash
# The window's CPU share while nobody touches it, under a virtual X server (Mesa's software GL):
# focused, unfocused and hidden (unmapped; a bare X server has no window manager to minimise
# with, and both reach the game as the window no longer being shown). Each figure is the share
# of one core over a measuring window, after the state has settled.
# Needs xvfb and xdotool: GROVE_WITH_XVFB=1 scripts/install-deps
# Usage: bench/WindowCpu.sh path/to/grove [seconds per state] [core]
set -euo pipefail
grove=${1:?path to the grove binary}
measure=${2:-10}
core=${3:-0}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "WindowCpu: $tool is missing (GROVE_WITH_XVFB=1 scripts/install-deps)"; exit 1; }
done
tmp=$(mktemp -d)
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

taskset -c "$core" "$grove" --data-dir "$tmp/data" --seed 3 --seconds 600 >"$tmp/out" 2>"$tmp/log" &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -1 || true)
[ -n "$window" ] || { echo "WindowCpu: the game's window did not show within 30 s"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
share() {
    local a b
    a=$(ticks)
    sleep "$measure"
    b=$(ticks)
    python3 -c "print(f'{100.0 * ($b - $a) / $hz / $measure:.1f}')"
}
# Start-up and the first calm-down are not measured.
sleep 8
focused=$(share)
# The focus goes to the root window.
xdotool windowfocus 0 >/dev/null 2>&1 || true
sleep 2
unfocused=$(share)
xdotool windowunmap --sync "$window"
sleep 2
hidden=$(share)
xdotool windowmap --sync "$window"
echo "window CPU untouched (share of one core over ${measure} s): focused ${focused} %, unfocused ${unfocused} %, hidden ${hidden} % (targets <= 15 % focused, <= 1 % hidden)"
grep -m1 'Window renderer' "$tmp/log" || true
