# Shared by the end-to-end scripts: a virtual X server for the rest of the
# script, and the player the script starts on it (its process in
# player_pid), both ended when the script exits. Sourced, not run.

player_pid=

# e2e_start_xvfb WORK SIZE: an X server of SIZE (as 800x600) on a display it
# picks itself, logging to WORK/xvfb.log; sets DISPLAY, and QT_QPA_PLATFORM
# for the player.
e2e_start_xvfb() {
    local work=$1 size=$2 displayfd display
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    e2e_xvfb=$!
    trap e2e_cleanup EXIT
    read -r -t 10 -u "$displayfd" display || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}

e2e_cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
    kill "$e2e_xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
