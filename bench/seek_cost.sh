#!/usr/bin/env bash
# Random access with the seek index and without it, on the same file and the
# same frames:
#
#   bench/seek_cost.sh [FILE]
#
# RUNS times, in alternation, tarvoplayer --benchmark FILE --seek --seed SEED
# with the seek index (its default budget) and with --index-mb 0 (every seek
# decodes from the nearest earlier point: the frame on the page going
# forward, frame 1 going back). Each run reads the file once in order, then
# times 1000 seeks and 100 steps back from the last frame. Reported: the
# median, the 99th percentile and the worst seek of each run, in
# wall time and in processor time (the machine is shared: a seek's wall time
# also holds the time the system gave to other programs), the mean, the
# index's memory and the peak resident memory (which counts the file's pages
# that reading mapped in, with or without the index). Figures are the median
# with min and max over the runs. Without FILE: the generator's 10,000-frame
# 640 x 480 FLC (bench-seek, about 700 MB, made in $SCRATCH once).
#
# Environment: BUILD (default build-perf), TARVOPLAYER, MAKE_SAMPLE,
# RUNS (default 3), SEED (default 1), SCRATCH (default $BUILD/scratch).
# A run without the index takes minutes on the default file.
set -euo pipefail

source "$(dirname "$0")/common.sh"
runs=${RUNS:-3}
seed=${SEED:-1}
[ -x "$player" ] || { echo "no player at $player (set TARVOPLAYER or BUILD)" >&2; exit 1; }

file=${1:-}
[ -n "$file" ] || file=$(bench_sample bench-seek)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ((run = 1; run <= runs; ++run)); do
    echo "run $run of $runs ..." >&2
    "$player" --benchmark "$file" --seek --seed "$seed" | tr ' ' '\n' >"$work/index-$run"
    "$player" --benchmark "$file" --seek --seed "$seed" --index-mb 0 | tr ' ' '\n' >"$work/linear-$run"
done

# "median (min ... max)" of one key over the runs of one kind.
figure() {
    local kind=$1 key=$2 format=$3
    cat "$work/$kind"-* | awk -F= -v k="$key" '$1 == k { print $2 }' | bench_summary "$format"
}

echo "$(basename "$file"), seed $seed, $runs runs of 1000 seeks each, $(date -u '+%F %H:%M UTC'), $(nproc) cores"
printf '%-28s %-30s %s\n' "" "seek index" "no index"
for row in "median seek (ms)|median_ms|%.3f" "99th percentile (ms)|p99_ms|%.2f" "worst seek (ms)|worst_ms|%.2f" \
           "median seek, CPU (ms)|cpu_median_ms|%.3f" "99th percentile, CPU (ms)|cpu_p99_ms|%.2f" \
           "worst seek, CPU (ms)|cpu_worst_ms|%.2f" \
           "mean seek (ms)|per_seek_ms|%.3f" "median step back (ms)|step_back_median_ms|%.3f" \
           "worst step back (ms)|step_back_worst_ms|%.2f" "first pass (s)|pass_seconds|%.2f" \
           "snapshots|snapshots|%d" "index memory (MiB)|index_mib|%.1f" "peak resident (MiB)|peak_rss_mib|%.1f"; do
    IFS='|' read -r title key format <<<"$row"
    printf '%-28s %-30s %s\n' "$title" "$(figure index "$key" "$format")" "$(figure linear "$key" "$format")"
done
