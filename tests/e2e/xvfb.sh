# Shared by the end-to-end scripts: the tools they need, and a virtual X
# server for the rest of the script, ended with the player (player_pid)
# when the script ends. Sourced, not run.

# e2e_need_tools [TOOL...]: exits 77 (skipped) when Xvfb, ImageMagick's import
# or one of the TOOLs the script also needs is missing.
e2e_need_tools() {
    local tool
    for tool in Xvfb import "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

player_pid=
e2e_cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
    kill "$e2e_xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}

# e2e_start_xvfb WORKDIR [SIZE]: a screen of SIZE (default 800x600); sets
# DISPLAY and QT_QPA_PLATFORM.
e2e_start_xvfb() {
    local work=$1 size=${2:-800x600} displayfd display
    # Xvfb picks a free display itself and writes its number to the pipe.
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    e2e_xvfb=$!
    trap e2e_cleanup EXIT
    read -r -t 10 -u "$displayfd" display || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}

# e2e_fitted_window WIDTH: waits for the program's window (caption "Tarvo
# Play ...") to be fitted to a picture WIDTH wide; sets window and, from
# xdotool, X, Y, WIDTH and HEIGHT. Exits 1 when it never is.
e2e_fitted_window() {
    local width=$1 attempt
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarvo Play' | head -n 1)
    for attempt in $(seq 1 40); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH" -eq $((width + 4)) ] && return 0
        sleep 0.25
    done
    echo "the window was never fitted: ${WIDTH}x$HEIGHT"
    exit 1
}

# e2e_window_shows WORKDIR WIDTH HEIGHT EXPECTED.png: whether the picture in
# the fitted window (just inside its bottom-left border) is EXPECTED, pixel
# for pixel, within a few screenshots; sets differing to the pixels that
# differ in the last one, kept as WORKDIR/shot.png.
e2e_window_shows() {
    local work=$1 width=$2 height=$3 expected=$4 attempt
    for attempt in $(seq 1 10); do
        import -window "$window" "$work/window.png"
        convert "$work/window.png" -crop "${width}x${height}+2+$((HEIGHT - 2 - height))" +repage "$work/shot.png"
        differing=$(compare -metric AE "$work/shot.png" "$expected" null: 2>&1 || true)
        [ "$differing" = 0 ] && return 0
        sleep 0.3
    done
    return 1
}
