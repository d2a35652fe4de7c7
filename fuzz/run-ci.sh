#!/usr/bin/env bash
# Fuzzes the player for a bounded time (FUZZ_SECONDS, 60 by default),
# seeded with the bundled sample, small files of 16-bit pixels (fuzz/seeds,
# made by `tarvo_make_sample seed-555|seed-565`) and, when it is there, the
# shared corpus of real and damaged FLIC files. Any crash, leak, hang or undefined behaviour
# fails the run. FUZZ_BUILD names a clang tree configured with
# -DTARVO_BUILD_FUZZ=ON (test.sh passes its sanitizer tree); without it the
# script configures build-fuzz itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-}
seconds=${FUZZ_SECONDS:-60}

if [ -z "$build" ]; then
    build=$root/build-fuzz
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
          -DTARVO_BUILD_FUZZ=ON -DTARVO_BUILD_APP=OFF -DTARVO_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target tarvo_fuzz_flic_player

work=$build/corpus-work
mkdir -p "$work"
seeds=("$root/samples" "$root/fuzz/seeds")
[ -d "$root/../shared/corpus" ] && seeds+=("$root/../shared/corpus")
cd "$build"
./fuzz/tarvo_fuzz_flic_player -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work" "${seeds[@]}" 2>&1 | tail -n 25
