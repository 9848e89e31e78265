#!/usr/bin/env bash
# exifdump against exiv2 and exiftool on the fixtures:
#  - every well-formed JPEG: the same tag numbers as the two tools list for IFD0, Exif, GPS
#    and Interoperability (exiv2 leaves out some Exif-directory tags, exiftool the maker
#    notes it decodes, so a tag counts as often as the tool that lists it more often says);
#  - every JPEG, BMP and GIF the probe reads: fitted into a box of its own size (from
#    exiftool, or ImageMagick for bitmaps) the picture keeps that size.
# Usage: exif_oracle.sh BUILD_DIR
set -euo pipefail
build=$1
dump=$build/tests/exifdump
data=$(cd "$(dirname "$0")/../data/exif" && pwd)
[ -x "$dump" ] || { echo "no $dump" >&2; exit 1; }
for tool in exiv2 exiftool identify; do
    command -v $tool >/dev/null || { echo "$tool is not installed (see scripts/setup.sh)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- tags
jpegs=()
for f in "$data"/real/*.jpg "$data"/gen/*.jpg; do
    case "$(basename "$f")" in corrupt_* | gen_bad_* | *trunc*) continue ;; esac
    [ "$("$dump" "$f" 2>/dev/null | head -n 1)" = True ] && jpegs+=("$f")
done
# One run of each tool for all files, as "FILE GROUP TAG" lines.
exiv2 -q -u -PExg "${jpegs[@]}" 2>/dev/null | awk '
    { f = $1; t = $2; g = $3
      g = g == "Image" ? "IFD0" : g == "Photo" ? "Exif" : g == "GPSInfo" ? "GPS" : g == "Iop" ? "Interop" : "" }
    g != "" && !((g == "IFD0" || g == "Exif") && (t == "0x8769" || t == "0x8825" || t == "0xa005")) { print f, g, t }' \
    >"$work/exiv2"
exiftool -a -u -G1 -H -s "${jpegs[@]}" 2>/dev/null | awk '
    /^======== / { f = $2; next }
    { g = $1 == "[IFD0]" ? "IFD0" : $1 == "[ExifIFD]" ? "Exif" : $1 == "[GPS]" ? "GPS" : $1 == "[InteropIFD]" ? "Interop" : "" }
    g != "" && $2 ~ /^0x/ { print f, g, $2 }' >"$work/exiftool"

failures=0
tagfiles=0
for f in "${jpegs[@]}"; do
    ours=$("$dump" "$f" 2>/dev/null | grep -P '^0x[0-9a-f]{4}\t.* = ' | cut -f1 | sort)
    theirs=$( { awk -v f="$f" '$1 == f { print "A", $2, $3 }' "$work/exiv2"
                awk -v f="$f" '$1 == f { print "B", $2, $3 }' "$work/exiftool"; } |
        awk '{ n[$1 " " $2 " " $3]++; k[$2 " " $3] = 1 }
             END { for (key in k) { a = n["A " key]; b = n["B " key]; m = a > b ? a : b
                                    split(key, p, " "); for (i = 0; i < m; i++) print p[2] } }' | sort)
    [ -n "$theirs" ] || continue # neither tool reads a block without a picture; the gtest splices those
    tagfiles=$((tagfiles + 1))
    if [ "$ours" != "$theirs" ]; then
        echo "FAIL tags of $(basename "$f"):"
        diff <(echo "$ours") <(echo "$theirs") || true
        failures=$((failures + 1))
    fi
done

# --- sizes, as "FILE W H" lines
bitmaps=("$data"/real/*.bmp "$data"/gen/*.bmp)
others=("$data"/real/*.jpg "$data"/gen/*.jpg "$data"/real/*.gif "$data"/gen/*.gif)
{
    identify -format '%d/%f %w %h\n' "${bitmaps[@]}" 2>/dev/null || true
    exiftool -q -q -m -f -n -p '$Directory/$FileName $ImageWidth $ImageHeight' "${others[@]}" 2>/dev/null || true
} >"$work/sizes"
sizes=0
while read -r f w h; do
    case "$f" in *.jpg) type=0 ;; *.bmp) type=1 ;; *) type=2 ;; esac
    [[ "$w" =~ ^[0-9]+$ && "$h" =~ ^[0-9]+$ ]] && [ "$w" -gt 0 ] && [ "$h" -gt 0 ] && [ "$h" -lt 2147483647 ] || continue
    out=$("$dump" --fit "$h" "$w" $type "$f" 2>/dev/null)
    [ "$(head -n 1 <<<"$out")" = True ] || continue
    sizes=$((sizes + 1))
    if [ "$out" != "$(printf 'True\nheight\t%s\nwidth\t%s' "$h" "$w")" ]; then
        echo "FAIL size of $(basename "$f"): expected $w x $h, got: $(tr '\n\t' '  ' <<<"$out")"
        failures=$((failures + 1))
    fi
done <"$work/sizes"

echo "compared tags of $tagfiles files, sizes of $sizes files, $failures failures"
[ $tagfiles -ge 15 ] && [ $sizes -ge 30 ] && [ $failures -eq 0 ]
