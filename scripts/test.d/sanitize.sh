#!/usr/bin/env bash
# The tests of the readers of untrusted bytes under AddressSanitizer and
# UndefinedBehaviorSanitizer, built with only the sources they test (fuzz/CMakeLists.txt): the
# EXIF reader's tests and the fixture checks of its dump tool; the tests of the JPEG segments,
# what follows a JPEG's picture (gain maps, stereo partners, their index and XMP container),
# the GIF frames and writer, the CMYK colours and the camera data carried, with the inputs
# the fuzz runs found.
# Usage: sanitize.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/hostile-build.bash"
hostile_build exif_tests_sanitized exifdump image_tests_sanitized
"$build/fuzz/exif_tests_sanitized" --gtest_brief=1
bash "$top/tests/scripts/exif_oracle.sh" "$build"
"$build/fuzz/image_tests_sanitized" --gtest_brief=1
