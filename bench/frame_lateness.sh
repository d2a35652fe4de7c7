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

player=$1 file=$2 seconds=${3:-60}
shift $(($# < 3 ? $# : 3))
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 -u "$displayfd" display

DISPLAY=":$display" QT_QPA_PLATFORM=xcb TARVO_FRAME_LOG="$work/frames.log" \
    "$player" "$file" --quit-after $((seconds * 1000)) "$@" 2>/dev/null

# Tick counts are 32 bits and wrap: a difference is taken modulo 2^32.
diff() {
    awk -v a="$1" -v b="$2" '$a != "-" { d = $a - $b; if (d < -2147483648) d += 4294967296
                                          if (d > 2147483647) d -= 4294967296; print d }'
}

# Percentiles by rank over a sorted column: median, 99th, maximum.
stats() {
    sort -n | awk '{ v[NR] = $1 }
        END { if (NR == 0) { print "no frames"; exit }
              p99 = int(NR * 0.99 + 0.999999); if (p99 > NR) p99 = NR
              printf "median %d ms, 99th percentile %d ms, max %d ms (%d frames)\n", v[int((NR + 1) / 2)], v[p99], v[NR], NR }'
}

grep '^# cpu_ms' "$work/frames.log" | awk '{ printf "CPU: %d ms in %d ms of playback = %.1f %% of one core\n", $3, $5, 100 * $3 / $5 }'
echo -n "shown, after due:     "
grep -v '^#' "$work/frames.log" | diff 3 2 | stats
echo -n "on screen, after due: "
grep -v '^#' "$work/frames.log" | diff 4 2 | stats
echo "never on screen: $(grep -v '^#' "$work/frames.log" | awk '$4 == "-"' | wc -l) frames"
