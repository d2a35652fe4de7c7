#!/usr/bin/env bash
# End-to-end: the plain player in a real window on a virtual X server plays
# the scene's animation once; a screenshot must show its last frame in the
# middle of the window, the right way up and in its own colours.
#
#   plain_player_e2e.sh PLAYER SCENE WORKDIR
#
# Exits 77 (skipped) when Xvfb or ImageMagick's import is missing.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"

player=$1 scene=$2 work=$3
for tool in Xvfb import; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

mkdir -p "$work"
rm -f "$work"/shot*.png
"$scene" fixture "$work/scene.flc"

e2e_start_xvfb "$work" 800x600

# The window and placement the scene expects (see E2eSceneMain.cpp).
"$player" "$work/scene.flc" --size 240x160 --at 100,80 --pos centre --no-loop --background 204060 \
    >"$work/player.log" 2>&1 &
player_pid=$!

# The animation lasts 160 ms; allow a slow machine some seconds to get there.
for attempt in $(seq 1 20); do
    sleep 0.5
    kill -0 "$player_pid" 2>/dev/null || { echo "the player ended early"; cat "$work/player.log"; exit 1; }
    import -window root "$work/shot.png"
    if "$scene" check "$work/shot.png" >"$work/check.log"; then
        echo "last frame on screen after $attempt screenshot(s): $work/shot.png"
        exit 0
    fi
done
echo "the screen never showed the expected picture; last screenshot $work/shot.png:"
cat "$work/check.log"
exit 1
