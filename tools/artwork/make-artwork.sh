#!/usr/bin/env bash
# Regenerates the committed artwork of resources/ with the artwork generator,
# then packs the icon pictures into the .ico and .icns files with Debian's
# icoutils and icnsutils. Usage: tools/artwork/make-artwork.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
"$root/scripts/install-deps.sh" base resources

cmake --build "$build" --target zlt4_artwork
generator="$(find "$build/tools/artwork" -type f -name zlt4_artwork -perm -u+x | head -n 1)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$generator" "$root/resources" "$work"

# The 256-pixel image goes in as PNG, the smaller ones as bitmaps.
sizes=(16 24 32 48 64 96 128)
pictures() { for size in "${sizes[@]}"; do printf '%s\n' "$work/$1-$size.png"; done; }

mapfile -t maker < <(pictures maker)
mapfile -t folder < <(pictures folder)
mapfile -t product < <(pictures product)
icotool -c -o "$root/resources/common/QVIcon.ico" "${maker[@]}" -r "$work/maker-256.png"
icotool -c -o "$root/resources/common/QVFolderIcon.ico" "${folder[@]}" -r "$work/folder-256.png"
icotool -c -o "$root/resources/product/QVIcon.ico" "${product[@]}" -r "$work/product-256.png"
# The Apple set takes the sizes that its format has.
png2icns "$root/resources/product/QVIcon.icns" "$work/product-16.png" "$work/product-32.png" \
    "$work/product-48.png" "$work/product-128.png" "$work/product-256.png" >/dev/null
