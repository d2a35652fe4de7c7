#!/usr/bin/env bash
# How late frames reach the screen in a real window: plays FILE in the plain
# player on a virtual X server for SECONDS, with the frame log on, and
# prints the distribution of lateness against each frame's due time and
# the player's CPU use.
#
#   frame_lateness.sh PLAYER FILE [SECONDS [PLAYER OPTIONS...]]
#
# PLAYER is tests/e2e's tarvo_plain_player. "shown" is when the tick moved
# the frame to the surface and painted it; "on screen" is when the window
# was next repainted with it.
set -euo pipefail

source "$(dirname "$0")/common.sh"
player=$1 file=$2 seconds=${3:-60}
shift $(($# < 3 ? $# : 3))
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
work=$(mktemp -d)
bench_xvfb=
trap '[ -n "$bench_xvfb" ] && kill $bench_xvfb 2>/dev/null; rm -rf "$work"' EXIT

bench_start_xvfb
QT_QPA_PLATFORM=xcb TARVO_FRAME_LOG="$work/frames.log" \
    "$player" "$file" --quit-after $((seconds * 1000)) "$@" 2>/dev/null

# "median ..., 99th percentile ..., max ... (N frames)" of sorted lateness.
stats() {
    bench_ranks | awk '$4 == 0 { print "no frames"; next }
        { printf "median %d ms, 99th percentile %d ms, max %d ms (%d frames)\n", $1, $2, $3, $4 }'
}

grep '^# cpu_ms' "$work/frames.log" | awk '{ printf "CPU: %d ms in %d ms of playback = %.1f %% of one core\n", $3, $5, 100 * $3 / $5 }'
echo -n "shown, after due:     "
bench_lateness "$work/frames.log" 3 | stats
echo -n "on screen, after due: "
bench_lateness "$work/frames.log" 4 | stats
echo "never on screen: $(grep -v '^#' "$work/frames.log" | awk '$4 == "-"' | wc -l) frames"
