#!/usr/bin/env bash
# What playing costs, for tarvoplayer, mpv and ffplay side by side, in real
# windows on a virtual X server:
#
#   bench/playback_cost.sh [FILE]
#
# For each player, RUNS times in alternation, tarvo_playback_probe starts it
# on FILE (default: the generator's 320 x 200 FLI of 2000 frames at 14
# frames/s), and measures the time from launch to the first complete picture
# (a frame whole on the screen: one of the first 16, since a player may draw
# frame 1 before its window is mapped), the CPU seconds per wall second over PLAY_SECONDS
# of playback at the file's own speed, and the peak resident memory.
# tarvoplayer plays with its default TimerInterval of 1 ms, started by
# TARVO_AUTOPLAY=1; its frame log (TARVO_FRAME_LOG) gives the lateness of
# each frame shown against the tick it was due at. The other players have no
# such log. Figures are the median with min and max over the runs.
#
# Environment: BUILD (default build-perf), TARVOPLAYER, PROBE, MAKE_SAMPLE,
# RUNS (default 5), PLAY_SECONDS (default 20), SCRATCH (default $BUILD/scratch).
# Installs Xvfb, mpv and ffmpeg (for ffplay) when they are missing. This is a
# measurement, not a test: the machine's load moves every figure.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-perf}
player=${TARVOPLAYER:-$build/app/tarvoplayer}
probe=${PROBE:-$build/bench/tarvo_playback_probe}
make_sample=${MAKE_SAMPLE:-$build/tools/tarvo_make_sample}
runs=${RUNS:-5}
seconds=${PLAY_SECONDS:-20}
scratch=${SCRATCH:-$build/scratch}

source "$root/scripts/common.sh"
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v mpv >/dev/null || missing+=(mpv)
command -v ffplay >/dev/null || missing+=(ffmpeg)
[ ${#missing[@]} -eq 0 ] || tarvo_install "${missing[@]}"
for tool in "$player" "$probe"; do
    [ -x "$tool" ] || { echo "missing $tool (build with -DTARVO_BUILD_BENCH=ON, or set BUILD)" >&2; exit 1; }
done

file=${1:-}
if [ -z "$file" ]; then
    mkdir -p "$scratch"
    file=$scratch/bench-fli.fli
    [ -s "$file" ] || "$make_sample" bench-fli "$file" >&2
fi

work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

# The first frames as the player itself draws them: what a complete picture is.
"$player" --export-frames "$work/frames" "$file" >/dev/null
pictures=()
for ((frame = 1; frame <= 16; ++frame)); do
    picture=$(printf '%s/frames/frame-%05d.png' "$work" "$frame")
    [ -f "$picture" ] && pictures+=(--picture "$picture")
done

# The players run in an empty folder of their own: a program that watches
# its current folder (an open dialog kept ready does) would otherwise be
# charged for whatever else happens in the caller's.
file=$(realpath "$file") player=$(realpath "$player") probe=$(realpath "$probe")
mkdir "$work/cwd"
cd "$work/cwd"

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 800x600x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 -u "$displayfd" display
export DISPLAY=":$display"

measure() {
    "$probe" "${pictures[@]}" --seconds "$seconds" -- "$@" 2>/dev/null | grep '^first_picture_s=' ||
        echo "first_picture_s=nan cpu_s_per_s=nan peak_rss_mib=nan"
}

# Lateness of shown frames (shown - due, tick counts that wrap at 2^32):
# "median p99 max" of one log.
lateness() {
    grep -v '^#' "$1" | awk '{ d = $3 - $2; if (d < -2147483648) d += 4294967296
                               if (d > 2147483647) d -= 4294967296; print d }' | sort -n |
        awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan nan nan"; exit }
             p = int(NR * 0.99 + 0.999999); if (p > NR) p = NR
             print v[int((NR + 1) / 2)], v[p], v[NR] }'
}

for ((run = 1; run <= runs; ++run)); do
    echo "run $run of $runs ..." >&2
    QT_QPA_PLATFORM=xcb TARVO_AUTOPLAY=1 TARVO_FRAME_LOG="$work/log-$run" \
        measure "$player" "$file" >"$work/tarvoplayer-$run"
    lateness "$work/log-$run" >"$work/lateness-$run"
    measure mpv --no-config --no-terminal --no-audio --vo=x11 "$file" >"$work/mpv-$run"
    measure ffplay -an -nostats -loglevel quiet "$file" >"$work/ffplay-$run"
done

# "median (min ... max)" of one key over a player's runs.
figure() {
    local name=$1 key=$2 format=$3
    cat "$work/$name"-* | tr ' ' '\n' | awk -F= -v k="$key" '$1 == k { print $2 }' | sort -g |
        awk -v f="$format" '$1 != "nan" { v[++n] = $1 }
            END { if (n == 0) { printf "n/a"; exit }
                  m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
                  printf f " (" f " ... " f ")", m, v[1], v[n] }'
}

# The same over the runs' lateness figures (column 1 median, 2 p99, 3 max).
late() {
    cat "$work"/lateness-* | awk -v c="$1" '$c != "nan" { print $c }' | sort -g |
        awk '{ v[++n] = $1 } END { if (n == 0) { printf "n/a"; exit }
             m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
             printf "%g ms (%g ... %g)", m, v[1], v[n] }'
}

echo "$(basename "$file"), $runs runs of ${seconds} s each, $(date -u '+%F %H:%M UTC'), $(nproc) cores, Xvfb"
printf '%-26s %-30s %-30s %s\n' "" tarvoplayer "mpv --vo=x11" ffplay
for row in "first picture (s)|first_picture_s|%.3f" "first frame seen|first_picture|%d" "CPU s per s|cpu_s_per_s|%.4f" \
           "peak memory (MiB)|peak_rss_mib|%.1f"; do
    IFS='|' read -r title key format <<<"$row"
    printf '%-26s %-30s %-30s %s\n' "$title" "$(figure tarvoplayer "$key" "$format")" \
        "$(figure mpv "$key" "$format")" "$(figure ffplay "$key" "$format")"
done
printf '%-26s %s\n' "lateness median" "$(late 1)" "lateness 99th percentile" "$(late 2)" \
    "lateness maximum" "$(late 3)"
echo "frames shown per run: $(for log in "$work"/log-*; do grep -vc '^#' "$log"; done | tr '\n' ' ')"
