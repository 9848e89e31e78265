#!/usr/bin/env bash
# Takes the user manual's pictures of the start-up window, the folder-rename dialog, the album
# window, the full-screen viewer, the slide show, the thumbnail grid, the editor, the camera
# settings, the print settings, the about box and the web-page window. The program runs under
# Xvfb with Openbox, is driven with xdotool, and `import` takes the pictures. Its home and
# photos are where a user keeps them, /home/user with the photos in "Pictures/Holiday 2024"
# (sample photos drawn with ImageMagick, camera data written with exiftool), so the folder
# the pictures show is one a user would have: /home/user is on a tmpfs mounted on /home in a
# mount namespace of the run's own, which nothing else on the machine sees (this needs root).
# Not run by the tests: run it by hand when one of these windows changes, look at every
# picture, and commit those that changed.
#
#     tools/manual_shots.sh BUILD_DIR [OUTPUT_DIR] [DISPLAY]
#
# OUTPUT_DIR defaults to docs/manual; without DISPLAY, Xvfb takes a free display number.
# Needs Xvfb, openbox, xdotool, xwininfo, ImageMagick, exiftool, python3, unshare and the
# print service with its PDF printer, which scripts/cups-printer.sh brings up for the run.
# Clicks are placed relative to each window's top-left corner, as the windows are laid out
# with automatic screen fit off.
set -euo pipefail
build=$(cd "${1:?usage: manual_shots.sh BUILD_DIR [OUTPUT_DIR] [DISPLAY]}" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
# The print dialog needs the PDF printer: the whole run holds the print service up.
if [ "${LD_SHOTS_PRINTER_UP:-}" != 1 ]; then
    LD_SHOTS_PRINTER_UP=1 exec bash "$top/scripts/cups-printer.sh" with bash "$0" "$@"
fi
out=$(mkdir -p "${2:-$top/docs/manual}" && cd "${2:-$top/docs/manual}" && pwd)
if [ "${LD_SHOTS_HOME_UP:-}" != 1 ]; then
    LD_SHOTS_HOME_UP=1 exec unshare --mount --propagation private bash "$0" "$build" "$out" \
        "${@:3}"
fi
mount -t tmpfs -o mode=0755 lumodexel-shots /home
program=$build/lumodexel
screen_w=1280
screen_h=1024

work=$(mktemp -d /tmp/manual-shots.XXXXXX)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
    cd /
    umount /home 2>/dev/null || true
}
trap cleanup EXIT

# ---- Sample photos: plain drawn scenes, 1600 x 1200, with camera data ----
home=/home/user
photos="$home/Pictures/Holiday 2024"
mkdir -p "$photos" "$home/Pictures/Best" "$home/Pictures/Garden"
draw() { # name, then ImageMagick arguments after the canvas
    local name=$1
    shift
    convert -size 1600x1200 "$@" -quality 90 "$work/$name.jpg"
}
dots() { # count, x range, y from, y range, radius: circles spread by a small generator
    local n=$1 w=$2 y0=$3 h=$4 r=$5 seed=7 i x y out=""
    for ((i = 0; i < n; i++)); do
        seed=$(((seed * 1103515245 + 12345) % 2147483648))
        x=$((seed % w))
        seed=$(((seed * 1103515245 + 12345) % 2147483648))
        y=$((y0 + seed % h))
        out+="circle $x,$y $((x + r)),$y "
    done
    echo "$out"
}
draw meadow gradient:'#7ec8f0-#f4fbff' -fill '#3f9b3a' -draw "rectangle 0,760 1600,1200" \
    -fill '#fff6b0' -draw "circle 360,300 360,380" -fill '#2f7f2c' \
    -draw "ellipse 1200,780 700,120 180,360"
draw sunset gradient:'#2b1a4f-#ff9a4a' -fill '#ffd36b' -draw "circle 800,820 800,700" \
    -fill '#1d2a44' -draw "rectangle 0,820 1600,1200" -fill '#ffb04a' \
    -draw "rectangle 700,860 900,870" -draw "rectangle 730,900 870,908" \
    -draw "rectangle 760,940 840,946"
draw mountains gradient:'#5aa0e6-#dff0ff' -fill '#6b7280' \
    -draw "polygon 100,1000 560,300 1020,1000" -draw "polygon 700,1000 1150,420 1600,1000" \
    -fill white -draw "polygon 490,407 560,300 630,407 600,440 560,410 520,440" \
    -draw "polygon 1090,497 1150,420 1210,497 1180,520 1150,500 1120,520" \
    -fill '#4d8f3f' -draw "rectangle 0,1000 1600,1200"
draw lake gradient:'#9ed8f7-#f0faff' -fill '#2a7bbf' -draw "rectangle 0,700 1600,1200" \
    -fill '#5fa8dc' -draw "rectangle 0,700 1600,720" -draw "rectangle 200,800 700,806" \
    -draw "rectangle 900,900 1500,906" -fill '#7a7f87' -draw "polygon 0,700 250,520 520,700" \
    -draw "polygon 1100,700 1350,560 1600,700"
draw beach gradient:'#8fd3ff-#e8f7ff' -fill '#1e88c8' -draw "rectangle 0,620 1600,860" \
    -fill '#f1d9a0' -draw "polygon 0,1200 0,860 1600,780 1600,1200" -fill white \
    -draw "polygon 900,600 900,380 1040,600" -fill '#8b4a2b' \
    -draw "polygon 850,610 1080,610 1050,650 880,650" -draw "rectangle 896,370 902,610"
draw flowers gradient:'#a8dcff-#f6fcff' -fill '#58a843' -draw "rectangle 0,640 1600,1200" \
    -fill '#ff6f91' -draw "$(dots 90 1600 680 520 14)" \
    -fill '#ffd23f' -draw "$(dots 40 1600 680 520 10)"
trees=""
for x in 80 260 430 610 790 960 1140 1320 1500; do
    trees+="polygon $((x - 110)),980 $x,$((430 + (x * 7) % 150)) $((x + 110)),980 "
done
trunks=""
for x in 80 260 430 610 790 960 1140 1320 1500; do
    trunks+="rectangle $((x - 15)),980 $((x + 15)),1060 "
done
draw forest gradient:'#bfe6ff-#fefefe' -fill '#2e6b3a' -draw "$trees" \
    -fill '#6b4a2b' -draw "$trunks" -fill '#4f8f3a' -draw "rectangle 0,1060 1600,1200"
draw balloon gradient:'#77b7f0-#dcefff' -fill '#e63946' -draw "ellipse 800,430 190,230 0,360" \
    -fill '#f1c453' -draw "polygon 620,480 800,660 980,480 800,450" \
    -fill '#8b5a2b' -draw "rectangle 760,720 840,790" -stroke '#5a3a1b' -strokewidth 4 \
    -draw "line 700,600 765,720" -draw "line 900,600 835,720" -stroke none \
    -fill '#4b9b48' -draw "rectangle 0,1060 1600,1200"
draw dunes gradient:'#ffd9a8-#ffefd6' -fill '#e9b872' \
    -draw "polygon 0,1200 0,760 400,680 800,800 1200,660 1600,760 1600,1200" \
    -fill '#d49a52' -draw "polygon 0,1200 0,960 500,860 1000,980 1600,880 1600,1200" \
    -fill '#fff3c4' -draw "circle 1250,300 1250,390"
draw night gradient:'#0b1030-#25306a' -fill '#f5f3d8' -draw "$(dots 70 1600 0 700 2)" \
    -draw "circle 1200,260 1200,340" -fill '#0b1030' -draw "circle 1235,245 1235,320" \
    -fill '#121a2e' \
    -draw "polygon 0,1200 0,900 300,820 650,930 1000,840 1300,910 1600,860 1600,1200"
number=101
minute=10
for scene in meadow sunset mountains lake beach flowers forest balloon dunes night; do
    exiftool -q -overwrite_original -EXIF:Make="Sample Camera" -EXIF:Model="SC-100" \
        -EXIF:DateTimeOriginal="2024:07:14 10:$minute:05" \
        -EXIF:CreateDate="2024:07:14 10:$minute:05" -EXIF:ExposureTime=1/250 -EXIF:FNumber=8 \
        -EXIF:ISO=100 -EXIF:FocalLength=35 -EXIF:ExposureProgram#=2 -EXIF:ExposureMode#=0 \
        -EXIF:MeteringMode#=5 -EXIF:Flash#=16 -EXIF:WhiteBalance#=0 \
        -EXIF:ExposureCompensation=0 -EXIF:BrightnessValue=7.5 -EXIF:LightSource#=1 \
        -EXIF:Contrast#=0 -EXIF:Saturation#=0 -EXIF:Sharpness#=0 -EXIF:DigitalZoomRatio=1 \
        -EXIF:SceneCaptureType#=0 -EXIF:ColorSpace#=1 -EXIF:ExifImageWidth=1600 \
        -EXIF:ExifImageHeight=1200 "$work/$scene.jpg"
    mv "$work/$scene.jpg" "$photos/IMG_$number.jpg"
    number=$((number + 1))
    minute=$((minute + 3))
done

# ---- A page for the web-page window, served on this machine only ----
mkdir -p "$work/site"
convert -size 480x200 gradient:'#7ec8f0-#f4fbff' -fill '#3f9b3a' \
    -draw "rectangle 0,130 480,200" -fill '#fff6b0' -draw "circle 110,60 110,88" \
    "$work/site/meadow.png"
cat >"$work/site/index.html" <<'EOF'
<!doctype html>
<html><head><meta charset="utf-8"><title>Sample Page</title>
<style>
body { font-family: "Liberation Sans", sans-serif; background: #fbfaf6; color: #223; margin: 40px; }
h1 { color: #1b4f8a; }
p { max-width: 36em; line-height: 1.5; }
</style></head>
<body>
<h1>Sample Page</h1>
<p>This page stands in for a web page in the manual's picture of the web-page window.</p>
<img src="meadow.png" alt="A meadow under a blue sky">
<p>Back, Forward, Stop and Refresh work as in any web browser; type another address in the
address box and press Enter to go there.</p>
</body></html>
EOF
port=8027 # a free port of this machine, the same each time so the pictures repeat
python3 -c "import socket; socket.socket().bind(('127.0.0.1', $port))" 2>/dev/null ||
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >/dev/null 2>&1 &
pids+=($!)

# ---- The screen, the window manager and the program ----
if [ -n "${3:-}" ]; then
    Xvfb "$3" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=$3
else
    Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp \
        3>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$work/display")
fi
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1

mkdir -p "$home/.config/LumoDexel" "$home/.cache" "$work/bin"
# The notices of this release were seen already.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" | tr -d .)
cat >"$home/.config/LumoDexel/registry.json" <<EOF
{"format": 1, "keys": {"HKEY_LOCAL_MACHINE/Software/Corvane/Lumo Dexel": [
  ["InstalledVersion", "$version"], ["FeatureMessageStatus", "111111"]]}}
EOF
# No desktop opener on PATH: the about box's link opens the program's own web-page window.
(cd "$photos" && exec env -u BROWSER -u DEFAULT_BROWSER HOME="$home" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" PATH="$work/bin" \
    QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 "$program" >"$work/program.log" 2>&1) &
pids+=($!)

window() { # title part: waits for the window, prints its id
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) && [ -n "$id" ] && break
        sleep 0.1
    done
    if [ -z "$id" ]; then
        echo "no window \"$1\"; the screen is in /tmp/manual-shots-failed.png" >&2
        import -window root /tmp/manual-shots-failed.png
        cat "$work/program.log" >&2
        exit 1
    fi
    echo "$id"
}
origin() { # window id: its client area's top-left corner on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        END {print x, y}'
}
click() { # title part, x, y[, button[, repeat]]: a click relative to the window's corner
    local id x0 y0
    id=$(window "$1")
    read -r x0 y0 < <(origin "$id")
    xdotool mousemove $((x0 + $2)) $((y0 + $3)) click --repeat "${5:-1}" --delay 90 "${4:-1}"
    sleep 0.8
}
drag() { # title part, x1, y1, x2, y2
    local id x0 y0
    id=$(window "$1")
    read -r x0 y0 < <(origin "$id")
    xdotool mousemove $((x0 + $2)) $((y0 + $3)) mousedown 1 \
        mousemove $((x0 + ($2 + $4) / 2)) $((y0 + ($3 + $5) / 2)) \
        mousemove $((x0 + $4)) $((y0 + $5)) mouseup 1
    sleep 0.5
}
optimise() { # picture in, name out, width (optional)
    local resize=()
    [ -z "${3:-}" ] || resize=(-filter Lanczos -resize "$3x")
    convert "$1" "${resize[@]}" -strip -define png:compression-level=9 \
        -define png:compression-filter=5 -define png:compression-strategy=1 \
        -define png:exclude-chunks=date,time "$out/$2"
    echo "$out/$2: $(identify -format '%wx%h' "$out/$2"), $(stat -c %s "$out/$2") bytes"
}
frame() { # window id: the window manager's frame round it, as WIDTHxHEIGHT+X+Y
    local id=$1 parent
    while parent=$(xwininfo -id "$id" -children | grep 'Parent window id:') &&
        [[ $parent != *"(the root window)"* ]]; do
        id=$(awk '{print $4}' <<<"$parent")
    done
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {printf "%dx%d+%d+%d\n", w, h, x, y}'
}
shot_window() { # title part, name: the window with its frame, as it shows on the screen
    local geometry
    geometry=$(frame "$(window "$1")")
    xdotool mousemove "$screen_w" "$screen_h"
    sleep 0.5
    import -window root -crop "$geometry" +repage "$work/shot.png"
    optimise "$work/shot.png" "$2"
}
shot_screen() { # name: the whole screen, made smaller
    import -window root "$work/shot.png"
    optimise "$work/shot.png" "$1" 800
}

# The start-up window on the photos' folder, one photo clicked for its preview.
start="Select Source Folder"
window "$start" >/dev/null
sleep 1.5
click "$start" 380 352 # IMG_103 in Available Pictures
shot_window "$start" startup-window.png

main="Main Processing"
click "$start" 214 330 # Use Folder
window "$main" >/dev/null
sleep 1

# The folder-rename dialog with a new name typed; it is left without renaming.
click "$main" 275 502 # ReName Source
window "Rename Folder" >/dev/null
sleep 0.5
xdotool type --delay 40 "summer holiday 2024"
xdotool key Return
sleep 0.5
shot_window "Rename Folder" rename-folder.png
click "Rename Folder" 107 193 # No Change & Return
sleep 0.5
# The album window: "Best" put into the first album place, then the folder list on Pictures.
click "$main" 40 22 # ASSIGN
albums="Assign Album Names"
window "$albums" >/dev/null
sleep 1
click "$albums" 132 200 1 2 # Pictures
click "$albums" 132 218 1 2 # Best
click "$albums" 372 98 # Use Album
click "$albums" 132 200 1 2 # Pictures
shot_window "$albums" album-window.png
click "$albums" 299 449 # Remove Assignment: the later pictures show no album
click "$albums" 700 448 # Return
sleep 1

# The full-screen viewer, and back.
click "$main" 159 440 # Large Picture
sleep 1.5
xdotool mousemove "$screen_w" "$screen_h"
sleep 0.3
shot_screen large-picture.png
xdotool mousemove $((screen_w / 2)) $((screen_h / 2)) click --repeat 2 --delay 90 1
sleep 1

# The slide show, paused on its second photo with the right mouse button.
click "$main" 159 328 # Slide Show
sleep 3
xdotool mousemove $((screen_w / 2)) $((screen_h / 2)) click 3
sleep 1
shot_screen slide-show.png
xdotool click --repeat 2 --delay 90 1
sleep 1

# Select Photos: two photos unticked.
click "$main" 159 416 # Select Photos
grid=$(window "Holiday 2024/")
grid=$(xdotool getwindowname "$grid")
sleep 2
click "$grid" 706 40
click "$grid" 450 152
shot_window "$grid" photo-grid.png
click "$grid" 393 273 # Return
sleep 1

# The editor on the balloon, a rectangle dragged round it.
click "$main" 69 250 # IMG_108 in the photo list
click "$main" 380 527 # Manipulate
editor="Photo Manipulation for"
sleep 1.5
click "$editor" 545 24 # Rect
drag "$editor" 321 150 461 366
shot_window "$editor" editor.png
click "$editor" 27 24 # Return
sleep 1

# The camera settings of that photo.
click "$main" 380 503 # Information
sleep 1.5
shot_window "$main" camera-settings.png
click "$main" 382 513 # CONTINUE
sleep 1

# The print settings, with the program's own tab.
click "$main" 159 464 # Print
sleep 2
click "Print" 60 160 # Options >>
sleep 1
click "Print" 179 162 # Picture
shot_window "Print" print-settings.png
click "Print" 388 477 # Cancel
sleep 1

# The about box, then its link, which opens the web-page window here.
click "$main" 642 527 # About Me
shot_window "About Lumo Dexel" about-box.png
click "About Lumo Dexel" 271 57 # the web address
sleep 1
xdotool key Return # the explanation that the page opens inside the program
# The web-page window stays on the maker's address, which this machine cannot reach; it is
# shown on the sample page instead, typed into its address box.
browser=""
for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        case $(xdotool getwindowname "$id") in
        "Lumo Dexel - Main Processing" | "About Lumo Dexel") ;;
        *) browser=$id ;;
        esac
    done
    [ -z "$browser" ] || break
    sleep 0.1
done
[ -n "$browser" ] || { echo "no web-page window" >&2; exit 1; }
sleep 3
read -r x0 y0 < <(origin "$browser")
xdotool mousemove $((x0 + 600)) $((y0 + 55)) click 1 key ctrl+a
xdotool type --delay 20 "http://127.0.0.1:$port/"
xdotool key Return
window "Sample Page" >/dev/null
sleep 3
xdotool mousemove "$screen_w" "$screen_h"
sleep 0.5
shot_screen web-page.png
width=$(xwininfo -id "$browser" | awk '/Width:/ {print $2}')
xdotool mousemove $((x0 + width - 40)) $((y0 + 15)) click 1 # Return to Lumo Dexel
sleep 1
click "About Lumo Dexel" 416 300 # OK
click "$main" 724 515 # Exit
for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$main" >/dev/null 2>&1 || break
    sleep 0.1
done
