#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks the desktop files there: the menu entry
# validates, the file type database builds and maps *.vela to the workbook type, and the icons are
# in the icon theme. Exit 77 (skipped) when the desktop tools are absent.
# check-install.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in desktop-file-validate update-mime-database; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
for file in bin/vela bin/velacli share/applications/vela.desktop share/mime/packages/vela.xml \
            share/icons/hicolor/scalable/apps/vela.svg share/icons/hicolor/scalable/mimetypes/application-x-vela.svg; do
  [ -e "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done

desktop-file-validate "$share/applications/vela.desktop"
grep -qx 'Exec=vela %f' "$share/applications/vela.desktop"
grep -qx 'MimeType=application/x-vela;application/vnd.ms-excel;' "$share/applications/vela.desktop"

update-mime-database "$share/mime"
grep -q '^application/x-vela:\*\.vela$' "$share/mime/globs"
[ -e "$share/mime/application/x-vela.xml" ]
echo "install tree ok"
