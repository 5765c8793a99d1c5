#!/usr/bin/env bash
# pushcam-view.exe under Wine in quad against the Linux simulated unit: its report shows
# pictures in the four quad panes and in no other, each channel read from the unit.
# Usage: pushcam_view_quad_test.sh PUSHCAM_VIEW_EXE
source "$(dirname "$0")/unit_fixture.sh"
view_exe="$1"

start_unit --cameras 4
run_windows "$view_exe" --url 127.0.0.1 --port "$http_port" --quad --seconds 3 --report report.json > view.out 2>&1 ||
  fail "pushcam-view.exe failed: $(cat view.out)"
python3 "$here/check_quad_report.py" report.json
echo "pushcam-view.exe showed pictures in four panes"
