#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test in two trees: the
# whole suite built with g++, then one clang tree with AddressSanitizer and
# UndefinedBehaviorSanitizer that runs the headless suite again and fuzzes
# the player for a bounded time. Prints each phase's time at the end.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

summary=$(mktemp)
phases=()
trap 'rm -f "$summary"' EXIT

# phase NAME COMMAND...: runs COMMAND and notes how long it took.
phase() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    phases+=("$(printf '%-44s %4d s' "$name" $((SECONDS - start)))")
}

run_ctest() {
    (cd "$1" && ctest --output-on-failure -j "$(nproc)") | tee -a "$summary"
}

sanitized_ctest() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_ctest "$1"
}

phase "Installing what is missing" \
    tarvo_install "${TARVO_BUILD_PACKAGES[@]}" clang-14 libclang-rt-14-dev xvfb xauth imagemagick xdotool \
                  fonts-dejavu-core desktop-file-utils appstream

# No debug information in the g++ tree: it took a third of the build's time,
# and a failing test names its file and line without it. The clang tree keeps
# line tables, so that a sanitizer's report names the lines.
phase "Building the program, tests and benchmarks" \
    tarvo_build "$TARVO_ROOT/build" -DTARVO_BUILD_APP=ON -DTARVO_BUILD_TESTS=ON -DTARVO_BUILD_BENCH=ON \
                -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
phase "Testing" run_ctest "$TARVO_ROOT/build"

# One clang tree serves the sanitizers and the fuzzer: the libraries carry
# the fuzzer's coverage hooks, which the sanitizer runtime of the tests
# answers too.
phase "Building under the sanitizers (clang)" \
    tarvo_build "$TARVO_ROOT/build-asan" -DCMAKE_CXX_COMPILER=clang++-14 -DTARVO_SANITIZE=ON \
                -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
                -DTARVO_BUILD_APP=OFF -DTARVO_BUILD_TESTS=ON -DTARVO_BUILD_FUZZ=ON
phase "Testing the headless suite under the sanitizers" sanitized_ctest "$TARVO_ROOT/build-asan"
phase "Fuzzing the player" env FUZZ_BUILD="$TARVO_ROOT/build-asan" "$TARVO_ROOT/fuzz/run-ci.sh"

echo "== Time per phase"
printf '%s\n' "${phases[@]}"
printf '%-44s %4d s\n' "Total" "$SECONDS"

# One closing line for both suites.
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
     END { printf "Tests: %d passed, %d failed\n", total - failed, failed }' "$summary"
