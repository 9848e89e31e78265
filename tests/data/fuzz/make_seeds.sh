#!/bin/sh
# Makes the small pictures the fuzz runs start from beside the fixtures (fuzz/CMakeLists.txt
# says which folders each run reads). Needs ImageMagick, exiftool and the colour profiles of
# libgs-common. The output differs a little from run to run; the committed files are the ones
# used.
# Usage: make_seeds.sh FOLDER
set -eu
out=${1:?usage: make_seeds.sh FOLDER}
icc=/usr/share/color/icc/ghostscript
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/jpeg" "$out/gif" "$out/cmyk" "$out/metadata"

convert -size 16x12 gradient:red-blue "$tmp/rgb.png"
convert -size 8x8 xc:none -fill red -draw 'rectangle 1,1 5,5' "$tmp/a.png"
convert -size 8x8 xc:none -fill blue -draw 'circle 4,4 4,1' "$tmp/b.png"
convert -size 8x8 xc:yellow -fill green -draw 'point 3,3' "$tmp/c.png"

# JPEG: what follows the picture (a phone's video), restart markers, progressive scans, 4:4:4.
convert "$tmp/rgb.png" -quality 80 "$tmp/plain.jpg"
cat "$tmp/plain.jpg" > "$out/jpeg/trailer.jpg"
printf '\0\0\0\030ftypmp42\0\0\0\0mp42isom' >> "$out/jpeg/trailer.jpg"
convert "$tmp/rgb.png" -define jpeg:restart-interval=1 -quality 80 "$out/jpeg/restarts.jpg"
convert "$tmp/rgb.png" -interlace JPEG -quality 80 "$out/jpeg/progressive.jpg"
convert "$tmp/rgb.png" -sampling-factor 1x1 -quality 80 "$out/jpeg/full_sampling.jpg"

# GIF: an animation with transparency, each disposal and a loop count; an interlaced frame;
# frames with palettes of their own.
convert -delay 10 -loop 3 -dispose none "$tmp/a.png" -dispose background "$tmp/b.png" \
    -dispose previous "$tmp/a.png" -dispose none "$tmp/c.png" "$out/gif/animation.gif"
convert "$tmp/rgb.png" -colors 16 -interlace GIF "$out/gif/interlaced.gif"
convert -delay 5 -loop 0 "$tmp/rgb.png" "$tmp/c.png" +remap "$out/gif/local_palettes.gif"

# CMYK: with a small press profile of its own, progressive, and with none.
convert "$tmp/rgb.png" -profile "$icc/srgb.icc" -profile "$icc/ps_cmyk.icc" -quality 80 \
    "$out/cmyk/profiled.jpg"
convert "$out/cmyk/profiled.jpg" -interlace JPEG "$out/cmyk/progressive.jpg"
convert "$out/cmyk/profiled.jpg" +profile icc "$out/cmyk/bare.jpg"

# Camera data: EXIF with a thumbnail, GPS and a resolution, XMP, IPTC, a colour profile and a
# comment; and an EXIF block alone, turned.
convert -size 32x24 gradient:white-green -quality 80 "$tmp/thumb.jpg"
convert "$tmp/rgb.png" -profile "$icc/srgb.icc" -quality 80 "$out/metadata/everything.jpg"
exiftool -q -overwrite_original -Make=Seed -Model=One -Orientation#=6 -XResolution=300 \
    -YResolution=300 -ResolutionUnit=inches -GPSLatitude=51.5 -GPSLatitudeRef=N \
    -XMP-dc:Title=Seed -IPTC:Keywords=seed -Comment=seed "-ThumbnailImage<=$tmp/thumb.jpg" \
    "$out/metadata/everything.jpg"
cp "$tmp/plain.jpg" "$out/metadata/exif_only.jpg"
exiftool -q -overwrite_original -Orientation#=8 -DateTimeOriginal='2020:01:02 03:04:05' \
    "$out/metadata/exif_only.jpg"
