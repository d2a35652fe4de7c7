#!/usr/bin/env bash
# The GIF export against FFmpeg's, side by side on the same files:
#
#   bench/export_compare.sh [FILE...]
#
# For each FILE it runs, in alternation, RUNS times each,
#   tarvoplayer --export OUT.gif FILE
#   ffmpeg -v error -y -i FILE OUT.gif
# and takes the whole process's wall time and CPU time (user + system; the
# machine may be shared, and CPU time moves less). Then it gives each GIF's size
# (and ours against FFmpeg's), the size of each after Debian's lossless GIF
# optimiser (gifsicle -O3: ours is measured against what it makes of our GIF,
# and of FFmpeg's), and image count, and checks with Pillow, a
# reader of its own, that every image of our GIF, composed over the ones
# before, is exactly the player's own PNG frame (tarvoplayer --export DIR
# FILE). Without FILE it makes the three benchmark animations with the
# sample generator in $SCRATCH.
#
# Environment: BUILD (default build-perf), TARVOPLAYER, MAKE_SAMPLE,
# RUNS (default 5), SCRATCH (default $BUILD/scratch), OLD (a player whose GIF
# gifsicle optimises instead of ours, such as the build before a change to the
# GIF writer). Installs Debian's ffmpeg, gifsicle and python3-pil when they
# are missing.
set -euo pipefail

source "$(dirname "$0")/common.sh"
runs=${RUNS:-5}

command -v ffmpeg >/dev/null || tarvo_install ffmpeg
command -v gifsicle >/dev/null || tarvo_install gifsicle
/usr/bin/python3 -c 'import PIL' 2>/dev/null || tarvo_install python3-pil
[ -x "$player" ] || { echo "no player at $player (set TARVOPLAYER or BUILD)" >&2; exit 1; }

out=$scratch/export
mkdir -p "$out"

# Images in a GIF, and whether ours shows exactly the PNG frames in DIR
# (an image stands for its frame and the frames after it that change
# nothing): "N exact" or "N differs at frame K".
read_gif() {
    /usr/bin/python3 - "$@" <<'PY'
import os, sys
from PIL import Image
gif, folder = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None
def frame(number):
    name = f"{folder}/frame-{number:05d}.png"
    return Image.open(name).convert("RGB").tobytes() if os.path.exists(name) else None
image = Image.open(gif)
count = 0
number = 1
while True:
    if folder:
        shown = image.convert("RGB").tobytes()
        if shown != frame(number):
            print(f"{count + 1} differs at frame {number}")
            sys.exit(0)
        number += 1
        while frame(number) == shown:
            number += 1
    count += 1
    try:
        image.seek(count)
    except EOFError:
        break
if folder and frame(number) is not None:
    print(f"{count} differs: frame {number} and on have no image")
    sys.exit(0)
print(count, "exact" if folder else "")
PY
}

files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$(bench_sample bench-flc)" "$(bench_sample bench-hd)" "$(bench_sample bench-fli)")

echo "runs=$runs  $(date -u '+%F %H:%M UTC')  $(nproc) cores  $(uname -r)"
# The size of GIF after gifsicle -O3.
optimised() {
    gifsicle -O3 "$1" -o "$out/optimised.gif"
    stat -c %s "$out/optimised.gif"
}

printf '%-16s %9s | %-22s %-22s %-20s | %-20s %-20s | %10s %10s %-6s | %10s %10s %-6s | %s\n' file "FLIC size" \
    "tarvoplayer wall s" "ffmpeg wall s" "wall ratio" "tarvoplayer CPU s" "ffmpeg CPU s" \
    "our GIF" "ffmpeg GIF" "size" "O3 of ours" "O3 ffmpeg" "ours/O3" "images: ours / ffmpeg's"
for file in "${files[@]}"; do
    name=$(basename "$file")
    bench_against_ffmpeg_gif "$runs" "$out" "$file" "$player" --export "$out/$name.gif" "$file"
    rm -rf "$out/$name.frames"
    "$player" --export "$out/$name.frames" "$file" >/dev/null
    ours=$(stat -c %s "$out/$name.gif")
    theirs=$(stat -c %s "$out/$name.ffmpeg.gif")
    base="$out/$name.gif"
    if [ -n "${OLD:-}" ]; then
        base="$out/$name.old.gif"
        "$OLD" --export "$base" "$file" >/dev/null 2>&1
    fi
    ours_o3=$(optimised "$base")
    theirs_o3=$(optimised "$out/$name.ffmpeg.gif")
    printf '%-16s %9s | %-22s %-22s %-20s | %-20s %-20s | %10s %10s %-6s | %10s %10s %-6s | %s / %s\n' "$name" "$(stat -c %s "$file")" \
        "$(printf '%s\n' "${mine[@]}" | bench_summary %.2f)" \
        "$(printf '%s\n' "${other[@]}" | bench_summary %.2f)" \
        "$(printf '%s\n' "${ratios[@]}" | bench_summary %.2f)" \
        "$(printf '%s\n' "${mine_cpu[@]}" | bench_summary %.2f)" \
        "$(printf '%s\n' "${other_cpu[@]}" | bench_summary %.2f)" \
        "$ours" "$theirs" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')" \
        "$ours_o3" "$theirs_o3" "$(awk -v a="$ours" -v b="$ours_o3" 'BEGIN { printf "%.3f", a / b }')" \
        "$(read_gif "$out/$name.gif" "$out/$name.frames")" "$(read_gif "$out/$name.ffmpeg.gif")"
done
