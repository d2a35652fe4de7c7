#!/usr/bin/env bash
# What playing costs, for tarvoplayer, mpv and ffplay side by side, in real
# windows on a virtual X server:
#
#   bench/playback_cost.sh [--zoom N] [FILE]
#
# For each player, RUNS times in alternation, tarvo_playback_probe starts it
# on FILE (default: the generator's 320 x 200 FLI of 2000 frames at 14
# frames/s), and measures the time from launch to the first complete picture
# (a frame whole on the screen: one of the first 16, since a player may draw
# frame 1 before its window is mapped), the CPU seconds per wall second over PLAY_SECONDS
# of playback at the file's own speed, and the peak resident memory.
# tarvoplayer plays with its default TimerInterval of 1 ms, from the start
# as the file named on its command line does; its frame log (TARVO_FRAME_LOG) gives the lateness of
# each frame shown against the tick it was due at. The other players have no
# such log. Figures are the median with min and max over the runs.
#
# With --zoom N every player shows each pixel as an N x N block (tarvoplayer
# --zoom N, mpv --window-scale=N, ffplay scaling to the nearest pixel), on a
# virtual screen large enough for the zoomed window, and a complete picture
# is a first frame zoomed so.
#
# Environment: BUILD (default build-perf), TARVOPLAYER, PROBE, MAKE_SAMPLE,
# RUNS (default 5), PLAY_SECONDS (default 20), SCRATCH (default $BUILD/scratch),
# PLAYERS (default "tarvoplayer mpv ffplay": which of them to measure; "noindex"
# is tarvoplayer without its seek index, TARVO_SEEK_INDEX_MB=0), SEEK_INDEX
# (=compare: PLAYERS="tarvoplayer noindex", playback with and without the
# seek index in each run).
# Installs Xvfb, mpv and ffmpeg (for ffplay) when they are missing. This is a
# measurement, not a test: the machine's load moves every figure.
set -euo pipefail

source "$(dirname "$0")/common.sh"
probe=${PROBE:-$build/bench/tarvo_playback_probe}
runs=${RUNS:-5}
seconds=${PLAY_SECONDS:-20}

default_players="tarvoplayer mpv ffplay"
[ "${SEEK_INDEX:-}" = compare ] && default_players="tarvoplayer noindex"
players=${PLAYERS:-$default_players}
measures() { [[ " $players " == *" $1 "* ]]; }

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
measures mpv && ! command -v mpv >/dev/null && missing+=(mpv)
measures ffplay && ! command -v ffplay >/dev/null && missing+=(ffmpeg)
[ ${#missing[@]} -eq 0 ] || tarvo_install "${missing[@]}"
for tool in "$player" "$probe"; do
    [ -x "$tool" ] || { echo "missing $tool (build with -DTARVO_BUILD_BENCH=ON, or set BUILD)" >&2; exit 1; }
done

zoom=1
if [ "${1:-}" = --zoom ]; then
    zoom=${2:-}
    [[ "$zoom" =~ ^[1-8]$ ]] || { echo "--zoom takes 1 to 8" >&2; exit 2; }
    shift 2
fi
file=${1:-}
[ -n "$file" ] || file=$(bench_sample bench-fli)

work=$(mktemp -d)
bench_xvfb=
trap '[ -n "$bench_xvfb" ] && kill $bench_xvfb 2>/dev/null; rm -rf "$work"' EXIT

# The first frames as the player itself draws them: what a complete picture is.
"$player" --export-frames "$work/frames" "$file" >/dev/null
pictures=()
for ((frame = 1; frame <= 16; ++frame)); do
    picture=$(printf '%s/frames/frame-%05d.png' "$work" "$frame")
    [ -f "$picture" ] || continue
    # Zoomed, each pixel an exact block (-sample takes the nearest pixel).
    [ "$zoom" -eq 1 ] || convert "$picture" -sample "$((zoom * 100))%" "$picture"
    pictures+=(--picture "$picture")
done
size=$(identify -format '%wx%h' "$work/frames/frame-00001.png")

# The players run in an empty folder of their own: a program that watches
# its current folder (an open dialog kept ready does) would otherwise be
# charged for whatever else happens in the caller's.
file=$(realpath "$file") player=$(realpath "$player") probe=$(realpath "$probe")
mkdir "$work/cwd"
cd "$work/cwd"

# Room for the zoomed window, its menu, toolbar and border.
bench_start_xvfb "$(awk -F x -v w="${size%x*}" -v h="${size#*x}" 'BEGIN {
    printf "%dx%d", (w + 200 > 800 ? w + 200 : 800), (h + 200 > 600 ? h + 200 : 600) }')"

measure() {
    "$probe" "${pictures[@]}" --seconds "$seconds" -- "$@" 2>/dev/null | grep '^first_picture_s=' ||
        echo "first_picture_s=nan cpu_s_per_s=nan peak_rss_mib=nan"
}

# Lateness of shown frames: "median p99 max count" of one log.
lateness() {
    bench_lateness "$1" 3 | bench_ranks
}

# ours NAME RUN [MB]: one run of ours (with a seek index of MB MiB when
# given), its frame log's lateness in lateness-NAME-RUN.
ours() {
    local name=$1 run=$2
    TARVO_SEEK_INDEX_MB=${3:-} QT_QPA_PLATFORM=xcb TARVO_FRAME_LOG="$work/log-$name-$run" \
        measure "$player" --zoom "$zoom" "$file"
    lateness "$work/log-$name-$run" >"$work/lateness-$name-$run"
}

for ((run = 1; run <= runs; ++run)); do
    echo "run $run of $runs ..." >&2
    measures tarvoplayer && ours tarvoplayer "$run" >"$work/tarvoplayer-$run"
    measures noindex && ours noindex "$run" 0 >"$work/noindex-$run"
    measures mpv && measure mpv --no-config --no-terminal --no-audio --vo=x11 --window-scale="$zoom" "$file" \
        >"$work/mpv-$run"
    measures ffplay && measure ffplay -an -nostats -loglevel quiet -vf "scale=iw*$zoom:ih*$zoom:flags=neighbor" \
        "$file" >"$work/ffplay-$run"
done

# "median (min ... max)" of one key over a player's runs.
figure() {
    local name=$1 key=$2 format=$3
    cat "$work/$name"-* 2>/dev/null | tr ' ' '\n' | awk -F= -v k="$key" '$1 == k { print $2 }' | bench_summary "$format"
}

# The same over the runs' lateness figures of one of ours (column 1 median,
# 2 p99, 3 max).
late() {
    cat "$work"/lateness-"$1"-* | awk -v c="$2" '{ print $c }' | bench_summary %g " ms"
}

# One row: a title, then each column's figure.
row() {
    local title=$1
    shift
    printf '%-26s' "$title"
    printf ' %-30s' "$@"
    printf '\n'
}

declare -A heading=([tarvoplayer]=tarvoplayer [noindex]="without seek index" [mpv]="mpv --vo=x11" [ffplay]=ffplay)
names=() ours_names=() columns=()
for name in tarvoplayer noindex mpv ffplay; do
    measures "$name" || continue
    names+=("$name") columns+=("${heading[$name]}")
    [[ $name == tarvoplayer || $name == noindex ]] && ours_names+=("$name")
done

echo "$(basename "$file") at ${zoom}x, $runs runs of ${seconds} s each, $(date -u '+%F %H:%M UTC'), $(nproc) cores, Xvfb"
row "" "${columns[@]}"
for item in "first picture (s)|first_picture_s|%.3f" "first frame seen|first_picture|%d" "CPU s per s|cpu_s_per_s|%.4f" \
            "peak memory (MiB)|peak_rss_mib|%.1f"; do
    IFS='|' read -r title key format <<<"$item"
    figures=()
    for name in "${names[@]}"; do figures+=("$(figure "$name" "$key" "$format")"); done
    row "$title" "${figures[@]}"
done
for item in "lateness median|1" "lateness 99th percentile|2" "lateness maximum|3"; do
    IFS='|' read -r title column <<<"$item"
    figures=()
    for name in "${ours_names[@]}"; do figures+=("$(late "$name" "$column")"); done
    [ ${#figures[@]} -eq 0 ] || row "$title" "${figures[@]}"
done
echo "frames shown per run: $(for log in "$work"/log-*; do grep -vc '^#' "$log"; done | tr '\n' ' ')"
