#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks what a desktop
# needs: every file in place, the desktop entry and the metadata valid, and
# the installed program running.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
    bin/tarvoplayer
    share/applications/tarvoplayer.desktop
    share/metainfo/com.example.TarvoPlayer.metainfo.xml
    share/mime/packages/tarvoplayer.xml
    share/man/man1/tarvoplayer.1.gz
    share/icons/hicolor/scalable/apps/tarvoplayer.svg
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/tarvoplayer.png")
done
status=0
for file in "${expected[@]}"; do
    if [ ! -s "$prefix/$file" ]; then
        echo "missing: $file"
        status=1
    fi
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/tarvoplayer.desktop" || status=1
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/com.example.TarvoPlayer.metainfo.xml" >/dev/null || status=1
fi

version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tarvoplayer" --version) || status=1
case "$version" in
    *1.0.0*) ;;
    *) echo "unexpected --version output: $version"; status=1 ;;
esac
exit $status
