#!/usr/bin/env bash
# The same quad layout rendered by pushcam-view.exe under Wine and by the Linux pushcam-view,
# both against the Linux simulated unit: the screenshots agree in geometry (where the pictures
# and the caption strips lie), whatever the fonts draw inside the strips.
# Usage: screenshot_geometry_test.sh PUSHCAM_VIEW_EXE LINUX_PUSHCAM_VIEW
source "$(dirname "$0")/unit_fixture.sh"
view_exe="$1"
linux_view="$2"

start_unit --cameras 4
options=(--url 127.0.0.1 --port "$http_port" --quad --size 640x480 --seconds 2)
QT_QPA_PLATFORM=offscreen timeout 60 "$linux_view" "${options[@]}" --screenshot linux.png > linux.out 2>&1 ||
  fail "pushcam-view failed: $(cat linux.out)"
run_windows "$view_exe" "${options[@]}" --screenshot windows.png > windows.out 2>&1 ||
  fail "pushcam-view.exe failed: $(cat windows.out)"
python3 "$here/compare_layout_geometry.py" linux.png windows.png 480
echo "the Windows and Linux screenshots share their geometry"
