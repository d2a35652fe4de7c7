#!/usr/bin/env bash
# Whole-process time of tarvoplayer --info, as text and as JSON:
#
#   bench/info_cost.sh [FILE...]
#
# For each FILE it runs, in alternation, RUNS times each,
#   tarvoplayer --info FILE
#   tarvoplayer --info FILE --json
# and prints the wall-clock milliseconds from start to exit, median (min ...
# max), next to those of tarvoplayer --version (the cost of starting the
# program at all). Without FILE it makes the 2000-frame FLI, the 1280 x 720
# FLC and the 100 MB FLI with the sample generator in $SCRATCH.
#
# Environment: BUILD (default build-perf), TARVOPLAYER, MAKE_SAMPLE,
# RUNS (default 11), SCRATCH (default $BUILD/scratch).
set -euo pipefail

source "$(dirname "$0")/common.sh"
runs=${RUNS:-11}

[ -x "$player" ] || { echo "no player at $player (set TARVOPLAYER or BUILD)" >&2; exit 1; }

# Milliseconds of one run of the player with the arguments given; a damaged
# file's exit status 1 is no failure here.
elapsed_ms() {
    local start end
    start=$(date +%s%N)
    "$player" "$@" >/dev/null || [ $? -eq 1 ]
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.1f\n", ns / 1e6 }'
}

if [ $# -eq 0 ]; then
    set -- "$(bench_sample bench-fli)" "$(bench_sample bench-hd)" "$(bench_sample bench-long)"
fi

start=() text=() json=()
for ((run = 0; run < runs; ++run)); do
    start+=("$(elapsed_ms --version)")
    for ((i = 1; i <= $#; ++i)); do
        text[i]+="$(elapsed_ms --info "${!i}") "
        json[i]+="$(elapsed_ms --info "${!i}" --json) "
    done
done

echo "tarvoplayer --version: $(printf '%s\n' "${start[@]}" | bench_summary %.1f ' ms')"
echo
echo "| file | size | --info | --info --json |"
echo "|---|---|---|---|"
for ((i = 1; i <= $#; ++i)); do
    printf '| %s | %s bytes | %s | %s |\n' "$(basename "${!i}")" "$(stat -c %s "${!i}")" \
        "$(tr ' ' '\n' <<<"${text[i]}" | grep . | bench_summary %.1f ' ms')" \
        "$(tr ' ' '\n' <<<"${json[i]}" | grep . | bench_summary %.1f ' ms')"
done
