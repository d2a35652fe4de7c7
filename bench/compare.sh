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

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-perf}
player=${TARVOPLAYER:-$build/app/tarvoplayer}
make_sample=${MAKE_SAMPLE:-$build/tools/tarvo_make_sample}
runs=${RUNS:-7}
passes=${PASSES:-5}
scratch=${SCRATCH:-$build/scratch}

source "$root/scripts/common.sh"
command -v ffmpeg >/dev/null || tarvo_install ffmpeg
[ -x "$player" ] || { echo "no player at $player (set TARVOPLAYER or BUILD)" >&2; exit 1; }

# The three benchmark animations, made once.
bench_files() {
    mkdir -p "$scratch"
    local kind ext
    for kind in bench-flc bench-hd bench-fli; do
        ext=flc; [ "$kind" = bench-fli ] && ext=fli
        [ -s "$scratch/$kind.$ext" ] || "$make_sample" "$kind" "$scratch/$kind.$ext" >&2
        echo "$scratch/$kind.$ext"
    done
}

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

# "median (min ... max)" of numbers on standard input.
summary() {
    sort -g | awk -v fmt="$1" '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf fmt " (" fmt " ... " fmt ")", m, v[1], v[NR] }'
}

files=("$@")
[ ${#files[@]} -gt 0 ] || mapfile -t files < <(bench_files)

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
        "$(printf '%s\n' "${mine[@]}" | summary %.1f)" \
        "$(printf '%s\n' "${other[@]}" | summary %.1f)" \
        "$(printf '%s\n' "${ratios[@]}" | summary %.3f)"
done
