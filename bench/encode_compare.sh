#!/usr/bin/env bash
# The FLIC writer on real and generated files:
#
#   bench/encode_compare.sh [FILE...]
#
# For each FILE it runs, in alternation, RUNS times each,
#   tarvoplayer --encode OUT FILE      (OUT of the same kind as FILE's content)
#   ffmpeg -v error -y -i FILE OUT.gif
# and takes the whole process's wall time and CPU time (user + system). Then
# it gives the size of FILE and of what --encode wrote, their ratio, and
# whether the frames the player shows of both are the same
# (--export-frames, compared file by file). Without FILE it takes the corpus's
# a.fli, 2422.flc and hopper.fli (../shared/corpus, when there) and the
# generator's bench-flc and bench-fli animations.
#
# Environment: BUILD (default build-perf), TARVOPLAYER, MAKE_SAMPLE,
# RUNS (default 5), SCRATCH (default $BUILD/scratch), CORPUS. Installs
# Debian's ffmpeg when it is missing.
set -euo pipefail

source "$(dirname "$0")/common.sh"
runs=${RUNS:-5}
corpus=${CORPUS:-$TARVO_ROOT/../shared/corpus}

command -v ffmpeg >/dev/null || tarvo_install ffmpeg
[ -x "$player" ] || { echo "no player at $player (set TARVOPLAYER or BUILD)" >&2; exit 1; }

out=$scratch/encode
mkdir -p "$out"

# The target a file's content asks for: an FLC stays an FLC whatever its name.
target() {
    [ "$(od -An -tx1 -j4 -N2 "$1" | tr -d ' ')" = 11af ] && echo fli || echo flc
}

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    for name in a.fli 2422.flc hopper.fli; do
        [ -f "$corpus/$name" ] && files+=("$corpus/$name")
    done
    files+=("$(bench_sample bench-flc)" "$(bench_sample bench-fli)")
fi

echo "runs=$runs  $(date -u '+%F %H:%M UTC')  $(nproc) cores  $(uname -r)"
printf '%-16s %10s %10s %-6s | %-22s %-22s %-20s | %-20s %-20s | %s\n' file "size" "encoded" "ratio" \
    "tarvoplayer wall s" "ffmpeg GIF wall s" "wall ratio" "tarvoplayer CPU s" "ffmpeg CPU s" frames
for file in "${files[@]}"; do
    name=$(basename "$file")
    encoded="$out/${name%.*}.$(target "$file")"
    bench_against_ffmpeg_gif "$runs" "$out" "$file" "$player" --encode "$encoded" "$file"
    rm -rf "$out/before" "$out/after"
    "$player" --export-frames "$out/before" "$file" >/dev/null
    "$player" --export-frames "$out/after" "$encoded" >/dev/null
    same=$(diff -rq "$out/before" "$out/after" >/dev/null && echo same || echo DIFFER)
    size=$(stat -c %s "$file")
    written=$(stat -c %s "$encoded")
    printf '%-16s %10s %10s %-6s | %-22s %-22s %-20s | %-20s %-20s | %s\n' "$name" "$size" "$written" \
        "$(awk -v a="$written" -v b="$size" 'BEGIN { printf "%.3f", a / b }')" \
        "$(printf '%s\n' "${mine[@]}" | bench_summary %.2f)" \
        "$(printf '%s\n' "${other[@]}" | bench_summary %.2f)" \
        "$(printf '%s\n' "${ratios[@]}" | bench_summary %.2f)" \
        "$(printf '%s\n' "${mine_cpu[@]}" | bench_summary %.2f)" \
        "$(printf '%s\n' "${other_cpu[@]}" | bench_summary %.2f)" "$same"
done
