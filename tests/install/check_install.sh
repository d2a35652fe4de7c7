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
app_id=org.tarvoplayer.TarvoPlayer

expected=(
    bin/tarvoplayer
    share/applications/$app_id.desktop
    share/metainfo/$app_id.metainfo.xml
    share/mime/packages/tarvoplayer.xml
    share/man/man1/tarvoplayer.1.gz
    share/icons/hicolor/scalable/apps/$app_id.svg
    share/thumbnailers/tarvoplayer.thumbnailer
    share/doc/tarvoplayer/copyright
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
status=0
for file in "${expected[@]}"; do
    if [ ! -s "$prefix/$file" ]; then
        echo "missing: $file"
        status=1
    fi
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$app_id.desktop" || status=1
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null || status=1
fi

# The licence is named the same way everywhere it is stated.
grep -q '^MIT License' "$(dirname "$0")/../../LICENSE" || { echo "LICENSE is not the MIT licence"; status=1; }
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    { echo "metadata names another licence"; status=1; }
grep -q '^License: Expat' "$prefix/share/doc/tarvoplayer/copyright" || { echo "copyright names another licence"; status=1; }
# The file managers' thumbnailer runs the installed program on a FLIC file.
thumbnailer="$prefix/share/thumbnailers/tarvoplayer.thumbnailer"
grep -qx 'MimeType=video/x-flic;' "$thumbnailer" || { echo "thumbnailer: wrong MimeType"; status=1; }
grep -qx 'Exec=tarvoplayer --thumbnail %i %o %s' "$thumbnailer" || { echo "thumbnailer: wrong Exec"; status=1; }
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tarvoplayer" --thumbnail "$(dirname "$0")/../../samples/demo.flc" \
    "$prefix/demo.png" 128 && [ -s "$prefix/demo.png" ] || { echo "the installed thumbnailer drew nothing"; status=1; }

version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tarvoplayer" --version) || status=1
case "$version" in
    *1.0.0*) ;;
    *) echo "unexpected --version output: $version"; status=1 ;;
esac
exit $status
