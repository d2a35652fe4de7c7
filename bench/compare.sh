#!/usr/bin/env bash
# Decoding speed against FFmpeg, per frame, on the same files:
#
#   bench/compare.sh [FILE...]
#
# For each FILE it runs, in alternation, RUNS times each,
#   tarvoplayer --benchmark FILE --repeat PASSES
#   ffmpeg -v info -nostats -hide_banner -benchmark -stream_loop PASSES-1 -i FILE -f null -
# and compares the in-process time per frame: ours is the "seconds=" of the
# benchmark line (decoding and moving each frame into the surface), FFmpeg's
# the "rtime" of its "bench:" line (reading, decoding and handing each frame
# to the null output). Several passes over the file make each run long
# enough for FFmpeg's millisecond clock. Without FILE it makes the three
# benchmark animations with the sample generator in $SCRATCH.
#
# Environment: BUILD (default build-perf), TARVOPLAYER, MAKE_SAMPLE,
# RUNS (default 7), PASSES (default 5), SCRATCH (default $BUILD/scratch).
# Installs Debian's ffmpeg when it is missing. The machine is shared and
# noisy: the figures are medians, with min and max over the runs, and the
# ratio is taken run by run against the FFmpeg run next to it.
set -euo pipefail

source "$(dirname "$0")/common.sh"
runs=${RUNS:-7}
passes=${PASSES:-5}

command -v ffmpeg >/dev/null || tarvo_install ffmpeg
[ -x "$player" ] || { echo "no player at $player (set TARVOPLAYER or BUILD)" >&2; exit 1; }

# Microseconds per frame of one run.
ours() {
    "$player" --benchmark "$1" --repeat "$passes" |
        awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] } }
             END { if (v["frames"] > 0) printf "%.3f\n", 1e6 * v["seconds"] / v["frames"] }'
}

theirs() {
    ffmpeg -v info -nostats -hide_banner -benchmark -stream_loop $((passes - 1)) -i "$1" -f null - 2>&1 |
        awk '/^frame=/ { sub(/^frame= */, ""); frames = $1 }
             /^bench:.*rtime=/ { for (i = 1; i <= NF; ++i) if ($i ~ /^rtime=/) { t = $i; gsub(/rtime=|s/, "", t) } }
             END { if (frames > 0) printf "%.3f\n", 1e6 * t / frames }'
}

files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$(bench_sample bench-flc)" "$(bench_sample bench-hd)" "$(bench_sample bench-fli)")

echo "runs=$runs passes=$passes  $(date -u '+%F %H:%M UTC')  $(nproc) cores  $(uname -r)"
printf '%-28s %-34s %-34s %s\n' file "tarvoplayer us/frame" "ffmpeg us/frame" "ratio tarvo/ffmpeg"
for file in "${files[@]}"; do
    mine=() other=() ratios=()
    for ((run = 0; run < runs; ++run)); do
        a=$(ours "$file")
        b=$(theirs "$file")
        mine+=("$a") other+=("$b")
        ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }')")
    done
    printf '%-28s %-34s %-34s %s\n' "$(basename "$file")" \
        "$(printf '%s\n' "${mine[@]}" | bench_summary %.1f)" \
        "$(printf '%s\n' "${other[@]}" | bench_summary %.1f)" \
        "$(printf '%s\n' "${ratios[@]}" | bench_summary %.3f)"
done
