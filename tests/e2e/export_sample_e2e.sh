#!/usr/bin/env bash
# End to end: the program exports the bundled sample as an animated GIF and
# as PNG frames, and ImageMagick -- a reader of its own -- must see in the
# GIF, composed image over image, exactly the PNG frames: one per frame of
# the animation, with the delays of its speed, looping; and with
# --from/--to/--no-loop only those frames, once.
#
#   export_sample_e2e.sh PLAYER SAMPLE WORKDIR
#
# Exits 77 (skipped) when ImageMagick is missing.
set -euo pipefail

player=$1 sample=$2 work=$3
for tool in identify convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*"; exit 1; }

# Every frame as 24-bit pixels, one file of them all, for cmp.
gif_pixels() { convert "$1" -coalesce rgb:"$2"; }
png_pixels() { convert "$@"; }

"$player" --export "$work/sample.gif" "$sample" 2>"$work/err.txt"
"$player" --export "$work/frames" "$sample"
frames=$(find "$work/frames" -name 'frame-*.png' | wc -l)
[ "$(identify "$work/sample.gif" | wc -l)" -eq "$frames" ] || fail "the GIF does not hold one image per frame ($frames)"
gif_pixels "$work/sample.gif" "$work/gif.rgb"
png_pixels "$work/frames/frame-*.png" rgb:"$work/png.rgb"
cmp -s "$work/gif.rgb" "$work/png.rgb" || fail "the GIF's frames differ from the PNG frames"
# The sample runs at 50 ms a frame.
[ "$(identify -format '%T\n' "$work/sample.gif" | sort -u)" = 5 ] || fail "delays other than 5 hundredths"
# (Read whole, not through grep -q: an early end of the pipe would fail it.)
iterations() { identify -verbose "$1[0]" | sed -n 's/^ *Iterations: //p'; }
[ "$(iterations "$work/sample.gif")" = 0 ] || fail "the GIF does not loop"

"$player" --export "$work/part.gif" "$sample" --from 3 --to 5 --no-loop
[ "$(identify "$work/part.gif" | wc -l)" -eq 3 ] || fail "--from 3 --to 5 did not give three images"
gif_pixels "$work/part.gif" "$work/part.rgb"
png_pixels "$work/frames/frame-0000"[345].png rgb:"$work/part-png.rgb"
cmp -s "$work/part.rgb" "$work/part-png.rgb" || fail "frames 3 to 5 differ from their PNG frames"
[ -z "$(iterations "$work/part.gif")" ] || fail "--no-loop still loops"

# Standard error shows the progress only to a person at a terminal.
grep -qE "Exporting|Looking through" "$work/err.txt" 2>/dev/null && fail "progress shown to a file"
if command -v script >/dev/null; then
    script -qec "'$player' --export '$work/tty.gif' '$sample'" /dev/null >"$work/tty.txt"
    grep -qE "(Looking through|Exporting) frame 1 of $frames" "$work/tty.txt" || fail "no progress line on a terminal"
fi

# A range past the end writes nothing and says so.
if "$player" --export "$work/none.gif" "$sample" --from 1 --to $((frames + 1)) 2>"$work/err.txt"; then
    fail "a range past the end succeeded"
fi
[ ! -e "$work/none.gif" ] || fail "a range past the end left a file"
grep -q "there is no frame $((frames + 1))" "$work/err.txt" || fail "no reason given: $(cat "$work/err.txt")"
echo "the GIF of $frames frames shows exactly the PNG frames"
