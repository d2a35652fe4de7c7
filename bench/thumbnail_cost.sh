#!/usr/bin/env bash
# Whole-process time of the file managers' thumbnailer, tarvoplayer
# --thumbnail, on the 640 x 480 FLC of the sample generator (or on FILE):
#
#   bench/thumbnail_cost.sh [FILE]
#
# It runs, RUNS times each and in alternation,
#   tarvoplayer --thumbnail FILE OUT.png 256
#   tarvoplayer --version
# and prints the wall-clock and the processor milliseconds (user and
# system) from start to exit, median (min ... max): the thumbnail's cost
# and that of starting the program. On a busy machine the processor time
# is the steadier figure.
#
# Environment: BUILD (default build-perf), TARVOPLAYER, MAKE_SAMPLE,
# RUNS (default 21), SCRATCH (default $BUILD/scratch).
set -euo pipefail

source "$(dirname "$0")/common.sh"
runs=${RUNS:-21}

[ -x "$player" ] || { echo "no player at $player (set TARVOPLAYER or BUILD)" >&2; exit 1; }
file=${1:-$(bench_sample bench-flc)}
out=$(mktemp --suffix=.png)
trap 'rm -f "$out"' EXIT

# "WALL CPU" milliseconds of one run of the player with the arguments given.
run_ms() {
    local times
    times=$( { /usr/bin/time -f '%e %U %S' env -u DISPLAY -u WAYLAND_DISPLAY "$player" "$@" >/dev/null; } 2>&1 | tail -1)
    awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$times"
}

# "median (min ... max)" of the numbers on standard input.
summary() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%d ms (%d ... %d)\n", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

thumbs=() starts=()
for ((run = 0; run < runs; run++)); do
    thumbs+=("$(run_ms --thumbnail "$file" "$out" 256)")
    starts+=("$(run_ms --version)")
done
for column in 1 2; do
    name=$([ $column = 1 ] && echo wall || echo processor)
    echo "thumbnail of $file, $name: $(printf '%s\n' "${thumbs[@]}" | cut -d' ' -f$column | summary)"
    echo "start-up (--version), $name: $(printf '%s\n' "${starts[@]}" | cut -d' ' -f$column | summary)"
done
