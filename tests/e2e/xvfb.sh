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
