#!/bin/sh
# More fixtures beside gen_fixtures.sh's: JPEG frame kinds, an exiftool file with the coded
# tags, a long EXIF block, hand-made EXIF blocks with camera quirks, and odd BMP/GIF/PNG
# headers. Needs (Debian 12): imagemagick, libimage-exiftool-perl, python3.
# Run after gen_fixtures.sh, with the same OUT folder.
set -eu
OUT=${1:-tests/data/exif/gen}
HERE=$(dirname "$0")
C=/usr/bin/convert
ET="exiftool -q -q"
CARRIER="$OUT/gen_noexif_64x48.jpg"
[ -f "$CARRIER" ] || { echo "run gen_fixtures.sh $OUT first" >&2; exit 1; }

# --- JPEG frame kinds: CMYK, and the baseline header relabelled as extended (C1) and as
# lossless (C3); the probe reads the same fields from each.
$C -size 40x30 gradient:cyan-magenta -colorspace CMYK -quality 80 -strip "$OUT/gen_cmyk_40x30.jpg"
python3 - "$CARRIER" "$OUT" <<'EOF'
import sys
d = bytearray(open(sys.argv[1], 'rb').read())
i = d.index(b'\xff\xc0')
for marker, name in ((0xC1, 'gen_sof1_extended_64x48.jpg'), (0xC3, 'gen_sof3_lossless_64x48.jpg')):
    d[i + 1] = marker
    open(sys.argv[2] + '/' + name, 'wb').write(d)
EOF

# --- exiftool: the coded tags of the tables, little-endian
$ET -o "$OUT/gen_exif_coded_II.jpg" -ExifByteOrder=II \
  -Make="Coded Cam" -Model="C-1" -Software="fw 2.0" -YCbCrPositioning#=2 \
  -ResolutionUnit#=3 -ExposureProgram#=3 -MeteringMode#=5 -LightSource#=24 -Flash#=16 \
  -ColorSpace#=1 -SensingMethod#=2 -FileSource#=3 -SceneType#=1 -CustomRendered#=1 \
  -ExposureMode#=2 -WhiteBalance#=1 -SceneCaptureType#=3 -GainControl#=4 -Contrast#=2 \
  -Saturation#=1 -Sharpness#=1 -SubjectDistanceRange#=3 -ExifImageWidth=64 \
  -ExifImageHeight=48 -FocalLength=50 -MaxApertureValue=2.0 -BrightnessValue=-1.5 \
  -DigitalZoomRatio=2 -ExposureTime=0.0123456 -FNumber=5.6 -ISO=400 \
  -DateTimeOriginal="2006:05:14 13:05:09" -ComponentsConfiguration="1 2 3 0" \
  "$CARRIER"

# --- exiftool: an EXIF block longer than 32767 bytes, big-endian
LONGTEXT=$(python3 -c 'print("x" * 40000)')
$ET -o "$OUT/gen_exif_long_block_MM.jpg" -ExifByteOrder=MM -Make=LongCam \
  -UserComment="$LONGTEXT" -DateTimeOriginal="2010:12:31 00:10:00" "$CARRIER"

# --- hand-made EXIF blocks
for order in II MM; do
  python3 "$HERE/craft_exif.py" quirks $order "$CARRIER" "$OUT/gen_quirks_$order.jpg"
done
python3 "$HERE/craft_exif.py" selfloop II "$CARRIER" "$OUT/gen_selfloop_II.jpg"
python3 "$HERE/craft_exif.py" xmpfirst II "$CARRIER" "$OUT/gen_xmp_first_II.jpg"
python3 "$HERE/corrupt.py" bad-magic "$OUT/gen_exif_II_gps.jpg" "$OUT/gen_bad_bad-magic_II.jpg"

# --- odd headers of the other types
python3 - "$OUT" <<'EOF'
import struct, sys
out = sys.argv[1]
# BMP whose DIB header says 16 bytes (neither the 12-byte core header nor 40 or more)
dib = struct.pack('<IHHHH', 16, 5, 3, 1, 24) + b'\0' * 4
body = b'\0' * (4 * 3 * 4)
off = 14 + len(dib)
open(out + '/gen_bmp_header16.bmp', 'wb').write(
    struct.pack('<2sIHHI', b'BM', off + len(body), 0, 0, off) + dib + body)
# GIF with a version that is neither 87a nor 89a, and one with a screen width of 0
gif = open(out + '/gen_gif89a_37x21.gif', 'rb').read()
open(out + '/gen_gif_version88a.gif', 'wb').write(b'GIF88a' + gif[6:])
open(out + '/gen_gif_width0.gif', 'wb').write(gif[:6] + b'\0\0' + gif[8:])
# a GIF under a JPEG name
open(out + '/gen_gif_named_as.jpg', 'wb').write(gif)
EOF
$C -size 8x8 xc:orange "$OUT/gen_png_8x8.png"
