#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarvo Player on FILE (or on
# the bundled sample when no file is given).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

tarvo_install "${TARVO_BUILD_PACKAGES[@]}" libqt6gui6 libqt6widgets6 fonts-dejavu-core
tarvo_build "$TARVO_ROOT/build" -DTARVO_BUILD_APP=ON -DTARVO_BUILD_TESTS=OFF -DTARVO_BUILD_BENCH=OFF

file=${1:-$TARVO_ROOT/samples/demo.flc}
exec "$TARVO_ROOT/build/app/tarvoplayer" "$file"
