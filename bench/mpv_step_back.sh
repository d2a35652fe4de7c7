#!/usr/bin/env bash
# For orientation: how long mpv takes to step back one frame in an FLC, on a
# virtual X server:
#
#   bench/mpv_step_back.sh [FILE]
#
# mpv starts paused (--pause --vo=x11) with its input IPC on a socket; the
# script seeks it exactly to frame FROM (default: the last), then sends
# frame-back-step STEPS times (default 10), each time waiting for the
# playback-restart event that ends the step, and prints the seconds of each
# step and their median. Compare with "step back" of
# tarvoplayer --benchmark FILE --seek (bench/seek_cost.sh).
#
# Environment: FROM, STEPS, FPS (default 25: the generator's FLC speed of
# 40 ms), TIMEOUT (seconds per step, default 120), BUILD, MAKE_SAMPLE,
# SCRATCH. Without FILE: the generator's bench-seek file. Installs Xvfb,
# mpv and python3 when they are missing.
set -euo pipefail

source "$(dirname "$0")/common.sh"
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v mpv >/dev/null || missing+=(mpv)
command -v python3 >/dev/null || missing+=(python3)
[ ${#missing[@]} -eq 0 ] || tarvo_install "${missing[@]}"

file=${1:-}
[ -n "$file" ] || file=$(bench_sample bench-seek)
steps=${STEPS:-10}
fps=${FPS:-25}
timeout=${TIMEOUT:-120}

work=$(mktemp -d)
bench_xvfb=
mpv_pid=
trap '[ -n "$mpv_pid" ] && kill $mpv_pid 2>/dev/null; [ -n "$bench_xvfb" ] && kill $bench_xvfb 2>/dev/null; rm -rf "$work"' EXIT
bench_start_xvfb

frames=$(od -An -tu2 -j6 -N2 "$file" | tr -d ' ')
from=${FROM:-$frames}
mpv --no-config --no-terminal --no-audio --pause --vo=x11 --hr-seek=yes --input-ipc-server="$work/socket" \
    "$file" >"$work/mpv.log" 2>&1 &
mpv_pid=$!

python3 - "$work/socket" "$from" "$fps" "$steps" "$timeout" <<'EOF'
import json, socket, statistics, sys, time

path, first, fps, steps, limit = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
for _ in range(100):
    try:
        ipc = socket.socket(socket.AF_UNIX)
        ipc.connect(path)
        break
    except OSError:
        time.sleep(0.1)
else:
    sys.exit("mpv's IPC socket did not appear")
stream = ipc.makefile("rwb")

def command(*args):
    stream.write(json.dumps({"command": list(args)}).encode() + b"\n")
    stream.flush()

def wait_for(event):
    ipc.settimeout(limit)
    while True:
        line = stream.readline()
        if not line:
            sys.exit("mpv closed its IPC")
        if json.loads(line).get("event") == event:
            return

# The frame on the screen, from mpv's position (its frame count of a FLIC
# file is not kept).
def frame_now():
    stream.write(b'{"command": ["get_property", "time-pos"], "request_id": 1}\n')
    stream.flush()
    while True:
        reply = json.loads(stream.readline())
        if reply.get("request_id") == 1:
            return round(reply.get("data") * fps) + 1

command("seek", (first - 1) / fps, "absolute", "exact")
wait_for("playback-restart")
print(f"at frame {frame_now()} (asked for {first})")
times = []
for _ in range(steps):
    start = time.monotonic()
    command("frame-back-step")
    wait_for("playback-restart")
    times.append(time.monotonic() - start)
    print(f"step back to frame {frame_now()}: {times[-1]:.3f} s", flush=True)
print(f"mpv frame-back-step: median {statistics.median(times):.3f} s "
      f"(min {min(times):.3f} ... max {max(times):.3f}) over {len(times)} steps")
EOF
