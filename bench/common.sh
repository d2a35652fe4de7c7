# Shared by the measurement scripts in bench/: where the measured programs
# are, the benchmark animations, a virtual X server, and the figures.
# Sourced, not run.
#
# Environment: BUILD (default build-perf), TARVOPLAYER, MAKE_SAMPLE,
# SCRATCH (default $BUILD/scratch).

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

build=${BUILD:-$TARVO_ROOT/build-perf}
player=${TARVOPLAYER:-$build/app/tarvoplayer}
make_sample=${MAKE_SAMPLE:-$build/tools/tarvo_make_sample}
scratch=${SCRATCH:-$build/scratch}

# bench_sample KIND: the path of the generator's animation KIND (bench-flc,
# bench-hd, bench-fli, bench-long, bench-seek, hostile-types, hostile-wide) in
# $scratch, made the first time it is asked for.
bench_sample() {
    local kind=$1 ext=flc
    [ "$kind" = bench-fli ] || [ "$kind" = bench-long ] && ext=fli
    mkdir -p "$scratch"
    [ -s "$scratch/$kind.$ext" ] || "$make_sample" "$kind" "$scratch/$kind.$ext" >&2
    echo "$scratch/$kind.$ext"
}

# bench_start_xvfb [WxH]: a virtual X server of 800 x 600 (or WxH) for the
# rest of the script; sets DISPLAY, and bench_xvfb to the server's process
# (the caller ends it).
bench_start_xvfb() {
    local displayfd display
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 "${1:-800x600}x24" -br -nolisten tcp >/dev/null 2>&1 &
    bench_xvfb=$!
    read -r -t 10 -u "$displayfd" display
    export DISPLAY=":$display"
}

# bench_summary FORMAT [UNIT]: "median UNIT (min ... max)" of the numbers on
# standard input, each printed with FORMAT; "nan" is left out, and "n/a"
# printed when nothing is left.
bench_summary() {
    sort -g | awk -v f="$1" -v u="${2:-}" '$1 != "nan" { v[++n] = $1 }
        END { if (n == 0) { printf "n/a"; exit }
              m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
              printf f "%s (" f " ... " f ")", m, u, v[1], v[n] }'
}

# bench_lateness LOG COLUMN: how many milliseconds after its due time each
# frame of a frame log reached COLUMN (3 shown, 4 on the screen), sorted;
# frames that never did are left out. Tick counts are 32 bits and wrap, so
# a difference is taken modulo 2^32.
bench_lateness() {
    grep -v '^#' "$1" | awk -v c="$2" '$c != "-" { d = $c - $2; if (d < -2147483648) d += 4294967296
                                                    if (d > 2147483647) d -= 4294967296; print d }' | sort -n
}

# bench_ranks: "median p99 max count" of sorted numbers on standard input,
# by rank; "nan nan nan 0" for none.
bench_ranks() {
    awk '{ v[NR] = $1 }
        END { if (NR == 0) { print "nan nan nan 0"; exit }
              p = int(NR * 0.99 + 0.999999); if (p > NR) p = NR
              print v[int((NR + 1) / 2)], v[p], v[NR], NR }'
}

# bench_seconds DIR COMMAND...: "wall cpu", the seconds of wall time and of
# CPU time (user + system) COMMAND takes, its output dropped; DIR keeps the
# timing file.
bench_seconds() {
    local dir=$1 start=$EPOCHREALTIME
    shift
    /usr/bin/time -f '%U %S' -o "$dir/time.txt" "$@" >/dev/null 2>&1
    awk -v a="$start" -v b="$EPOCHREALTIME" '{ printf "%.3f %.2f\n", b - a, $1 + $2 }' "$dir/time.txt"
}

# bench_against_ffmpeg_gif RUNS DIR FILE COMMAND...: COMMAND and
# `ffmpeg -i FILE DIR/NAME.ffmpeg.gif` (NAME: FILE's name), RUNS times each
# in alternation; the seconds of each run in the arrays mine and other (wall)
# and mine_cpu and other_cpu (CPU), the wall ratios in ratios.
bench_against_ffmpeg_gif() {
    local runs=$1 dir=$2 file=$3 run a a_cpu b b_cpu
    shift 3
    mine=() other=() ratios=() mine_cpu=() other_cpu=()
    for ((run = 0; run < runs; ++run)); do
        read -r a a_cpu < <(bench_seconds "$dir" "$@")
        read -r b b_cpu < <(bench_seconds "$dir" ffmpeg -v error -y -i "$file" "$dir/$(basename "$file").ffmpeg.gif")
        mine+=("$a") other+=("$b") mine_cpu+=("$a_cpu") other_cpu+=("$b_cpu")
        ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }')")
    done
}
