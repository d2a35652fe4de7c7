#!/usr/bin/env bash
# End-to-end: the program zoomed three times in a real window on a virtual X
# server plays the check's animation; screenshots must show each of its
# frames, as --export-frames writes them, with every pixel an exact 3 x 3
# block of its colour.
#
#   zoomed_player_e2e.sh PLAYER CHECK WORKDIR [hicolour]
#
# With "hicolour" the animation holds 16-bit pixels in 5-6-5.
#
# Exits 77 (skipped) when Xvfb or ImageMagick's import is missing.
set -euo pipefail

player=$1 check=$2 work=$3 kind=${4:-}
zoom=3 frames=4
source "$(dirname "$0")/xvfb.sh"
e2e_need_tools

mkdir -p "$work"
rm -rf "$work"/shot*.png "$work/frames"
"$check" fixture "$work/zoom.flc" $kind
"$player" --export-frames "$work/frames" "$work/zoom.flc" >/dev/null
exported=("$work"/frames/frame-*.png)
[ ${#exported[@]} -eq "$frames" ] || { echo "exported ${#exported[@]} frames, not $frames"; exit 1; }

e2e_start_xvfb "$work"

"$player" --zoom "$zoom" "$work/zoom.flc" >"$work/player.log" 2>&1 &
player_pid=$!

# Frames are 600 ms apart; a screenshot taken while a frame is being put on
# the screen may show none whole, but every frame must be seen.
declare -A seen=()
for attempt in $(seq 1 80); do
    sleep 0.25
    kill -0 "$player_pid" 2>/dev/null || { echo "the player ended early"; cat "$work/player.log"; exit 1; }
    import -window root "$work/shot.png"
    if frame=$("$check" check "$work/shot.png" "$zoom" "${exported[@]}"); then
        [ -n "${seen[$frame]:-}" ] || cp "$work/shot.png" "$work/shot-frame-$frame.png"
        seen[$frame]=1
    fi
    if [ ${#seen[@]} -eq "$frames" ]; then
        echo "every frame seen zoomed ${zoom}x after $attempt screenshots: $work/shot-frame-*.png"
        exit 0
    fi
done
echo "seen zoomed ${zoom}x: frames ${!seen[*]} of $frames; last screenshot $work/shot.png"
exit 1
