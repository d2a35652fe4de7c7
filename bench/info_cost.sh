#!/usr/bin/env bash
# Whole-process time of tarvoplayer --info, as text and as JSON:
#
#   bench/info_cost.sh [FILE...]
#
# For each FILE it runs, in alternation, RUNS times each,
#   tarvoplayer --info FILE                  (every frame's data decoded)
#   tarvoplayer --info FILE --json
#   tarvoplayer --info FILE --headers-only
#   ffprobe -v error -count_frames ... FILE  (FFmpeg decoding every frame; where installed)
# and prints the wall-clock and processor milliseconds from start to exit,
# median (min ... max), next to those of tarvoplayer --version (the cost of
# starting the program at all). File names must not hold spaces. Without FILE it makes the 2000-frame FLI, the 1280 x 720
# FLC, the 100 MB FLI and the two files of chunks of many types (hostile-types,
# hostile-wide) with the sample generator in $SCRATCH.
#
# Environment: BUILD (default build-perf), TARVOPLAYER, MAKE_SAMPLE,
# RUNS (default 11), SCRATCH (default $BUILD/scratch).
set -euo pipefail

source "$(dirname "$0")/common.sh"
runs=${RUNS:-11}

[ -x "$player" ] || { echo "no player at $player (set TARVOPLAYER or BUILD)" >&2; exit 1; }

# "WALL CPU" milliseconds of a program (the player, or ffprobe for a case
# that starts with "ffprobe") with the arguments given: the wall clock from
# start to exit of one run, and the processor time of another under perf
# (its task-clock; "nan" without perf). A damaged file's exit status 1 is
# no failure here.
run_ms() {
    local start end cpu=nan program=$player
    [ "$1" = ffprobe ] && { program=ffprobe; shift; }
    start=$(date +%s%N)
    "$program" "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
    end=$(date +%s%N)
    if command -v perf >/dev/null; then
        cpu=$(perf stat -x, -e task-clock -- "$program" "$@" 2>&1 >/dev/null | awk -F, '/task-clock/ { print $1 }')
    fi
    awk -v ns=$((end - start)) -v cpu="$cpu" 'BEGIN { printf "%.1f %s\n", ns / 1e6, cpu }'
}

if [ $# -eq 0 ]; then
    set -- "$(bench_sample bench-fli)" "$(bench_sample bench-hd)" "$(bench_sample bench-long)" \
        "$(bench_sample hostile-types)" "$(bench_sample hostile-wide)"
fi

declare -a cases=("--version")
ffprobe_args="-v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0"
for file in "$@"; do
    cases+=("--info $file" "--info $file --json" "--info $file --headers-only")
    command -v ffprobe >/dev/null && cases+=("ffprobe $ffprobe_args $file")
done
declare -A wall cpu
for ((run = 0; run < runs; ++run)); do
    for args in "${cases[@]}"; do
        read -r w c < <(run_ms $args)
        wall[$args]+="$w "
        cpu[$args]+="$c "
    done
done

summary() { tr ' ' '\n' <<<"$1" | grep . | bench_summary %.1f; }
echo "| command | file size | wall ms | CPU ms |"
echo "|---|---|---|---|"
for args in "${cases[@]}"; do
    file=
    for arg in $args; do [ -f "$arg" ] && file=$arg; done
    size=${file:+$(stat -c %s "$file") bytes}
    command=${args/$file/$(basename "${file:-x}")}
    [ "${args%% *}" = ffprobe ] || command="tarvoplayer $command"
    printf '| `%s` | %s | %s | %s |\n' "$command" "${size:--}" \
        "$(summary "${wall[$args]}")" "$(summary "${cpu[$args]}")"
done
