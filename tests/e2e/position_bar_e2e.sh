#!/usr/bin/env bash
# End-to-end: the position bar of the real program on a virtual X server.
# xdotool drags the slider from frame 1 far to the right and back to the
# middle, then lets go; the caption must name a frame in the middle, paused,
# and a screenshot must show exactly that frame as --export-frames writes it.
# (On an animation of some hundred frames, the way out passes snapshots of
# the seek index, and the way back goes on from one.)
#
#   position_bar_e2e.sh PLAYER FILE WORKDIR
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"

player=$1 file=$2 work=$3
e2e_need_tools xdotool compare identify

mkdir -p "$work"
rm -rf "$work/frames" "$work"/*.png
"$player" --export-frames "$work/frames" "$file" >/dev/null
frames=$(find "$work/frames" -name 'frame-*.png' | wc -l)
read -r width height < <(identify -format '%w %h\n' "$work/frames/frame-00001.png")

e2e_start_xvfb "$work" 1024x768

"$player" "$file" >"$work/player.log" 2>&1 &
player_pid=$!

# The window, once the animation is open and the window fitted to it.
e2e_fitted_window "$width"

# The window from the top: the menu bar, the 24-pixel toolbar, the animation
# panel with its 2-pixel border. The slider starts 8 pixels right of the
# fifth button (at 132) and runs up to the counter at the toolbar's right
# end, which takes less than 64 pixels.
menu=$((HEIGHT - height - 4 - 24))
y=$((Y + menu + 2 + 10))
slider_left=$((X + 132))
slider_right=$((X + WIDTH - 4 - 64))
[ "$slider_right" -gt $((slider_left + 40)) ] || { echo "the toolbar is too narrow for the slider: $WIDTH"; exit 1; }
middle=$(((slider_left + slider_right) / 2))

# (No --sync on the way: it waits for a move, and a step may land where the
# pointer already is.)
xdotool mousemove --sync "$((slider_left + 4))" "$y" mousedown 1
for x in $(seq "$((slider_left + 10))" 6 "$slider_right") $(seq "$((slider_right - 6))" -6 "$middle") "$middle"; do
    xdotool mousemove "$x" "$y"
    sleep 0.03
done
xdotool mouseup 1
sleep 0.5

# "Tarvo Play - NAME(Pause, Frm:N/FRAMES)"
caption=$(xdotool getwindowname "$window")
shown=$(sed -n 's/.*(Pause, Frm:\([0-9]*\)\/[0-9]*)$/\1/p' <<<"$caption")
[ -n "$shown" ] || { echo "the player is not paused on a frame: $caption"; exit 1; }
if [ "$shown" -lt $((frames / 4)) ] || [ "$shown" -gt $((3 * frames / 4)) ]; then
    echo "frame $shown of $frames is not in the middle: $caption"
    exit 1
fi

expected=$(printf '%s/frames/frame-%05d.png' "$work" "$shown")
if e2e_window_shows "$work" "$width" "$height" "$expected"; then
    echo "frame $shown of $frames on screen after the drag: $caption"
    exit 0
fi
echo "the screen does not show frame $shown ($differing pixels differ): $work/shot.png against $expected"
exit 1
