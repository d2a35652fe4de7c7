#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite,
# the headless suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a bounded run of the decoder fuzz target.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT

tarvo_install "${TARVO_BUILD_PACKAGES[@]}" clang-14 libclang-rt-14-dev xvfb xauth imagemagick xdotool \
              fonts-dejavu-core desktop-file-utils appstream

echo "== Build and test"
tarvo_build "$TARVO_ROOT/build" -DTARVO_BUILD_APP=ON -DTARVO_BUILD_TESTS=ON -DTARVO_BUILD_BENCH=ON
(cd "$TARVO_ROOT/build" && ctest --output-on-failure -j "$(nproc)") | tee -a "$summary"

echo "== Headless tests under AddressSanitizer and UndefinedBehaviorSanitizer"
tarvo_build "$TARVO_ROOT/build-asan" -DTARVO_SANITIZE=ON -DTARVO_BUILD_APP=OFF
(cd "$TARVO_ROOT/build-asan" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$(nproc)") | tee -a "$summary"

echo "== Fuzzing the player for a bounded time"
"$TARVO_ROOT/fuzz/run-ci.sh"

# One closing line for both suites.
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
     END { printf "Tests: %d passed, %d failed\n", total - failed, failed }' "$summary"
