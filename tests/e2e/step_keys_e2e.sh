#!/usr/bin/env bash
# End-to-end: the keys of the real program on a virtual X server. Each run
# starts the program afresh on an animation and presses a sequence of keys
# that ends with End (Home, Left, End: Left on frame 1 asks for a frame
# before the first); the caption must name the last frame, paused, and a
# screenshot must show exactly the last frame as --export-frames writes it.
#
#   step_keys_e2e.sh PLAYER WORKDIR FILE...
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"

player=$1 work=$2
shift 2
e2e_need_tools xdotool compare identify
mkdir -p "$work"
e2e_start_xvfb "$work" 1024x768

fail() { echo "FAIL: $*"; exit 1; }

# run FILE FRAMES_DIR KEY...: one program, the keys, the check.
run() {
    local file=$1 frames_dir=$2
    shift 2
    local last width height name caption expected attempt
    last=$(find "$frames_dir" -name 'frame-*.png' | wc -l)
    read -r width height < <(identify -format '%w %h\n' "$frames_dir/frame-00001.png")
    name="$(basename "$file") after $*"

    "$player" "$file" >"$work/player.log" 2>&1 &
    player_pid=$!
    e2e_fitted_window "$width"
    # Without a window manager nothing gives the window the keyboard.
    xdotool windowfocus --sync "$window"
    # A program that starts playing is paused first: the keys step from a
    # still picture.
    [[ "$(xdotool getwindowname "$window")" != *"(Play)" ]] || xdotool key space
    xdotool key --delay 150 "$@"

    for attempt in $(seq 1 20); do
        caption=$(xdotool getwindowname "$window")
        [[ "$caption" == *"(Pause, Frm:$last/$last)" ]] && break
        sleep 0.25
    done
    [[ "$caption" == *"(Pause, Frm:$last/$last)" ]] || fail "$name: the caption does not name the last frame: $caption"

    expected=$(printf '%s/frame-%05d.png' "$frames_dir" "$last")
    e2e_window_shows "$work" "$width" "$height" "$expected" ||
        fail "$name: the screen does not show frame $last ($differing pixels differ): $work/shot.png against $expected"
    echo "$name: frame $last of $last on the screen"
    kill "$player_pid"
    wait "$player_pid" 2>/dev/null || true
    player_pid=
}

for file in "$@"; do
    frames_dir="$work/frames-$(basename "$file")"
    rm -rf "$frames_dir"
    "$player" --export-frames "$frames_dir" "$file" >/dev/null
    run "$file" "$frames_dir" Home Left End
    run "$file" "$frames_dir" Right Home Left End
done
