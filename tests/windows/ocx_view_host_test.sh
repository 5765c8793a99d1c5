#!/usr/bin/env bash
# pushcam-view.exe --ocx under Wine: the registered Pushcam.ocx created by its ProgID, a web
# page's <object> element loaded into its property bag, activated in place at the page's size,
# pictures from the Linux simulated unit in what it draws.
# Usage: ocx_view_host_test.sh PUSHCAM_OCX PUSHCAM_VIEW_EXE
source "$(dirname "$0")/unit_fixture.sh"
ocx_path="$(run_windows winepath -w "$1" | tr -d '\r')"
view_exe="$2"
run_windows regsvr32 /s "$ocx_path" || fail "regsvr32 failed"
start_unit
cat > page.html <<PAGE
<html><body>
<object classid="clsid:F806E7BB-289B-4C3A-90B4-8C377267B4DB" width="480" height="360">
  <param name="URL" value="127.0.0.1">
  <param name="WebPort" value="$http_port">
</object>
</body></html>
PAGE
run_windows "$view_exe" --ocx --page page.html --seconds 4 2>&1 | tr -d '\r' > view.out ||
  fail "pushcam-view.exe --ocx failed: $(cat view.out)"
grep -qx "pushcam-view: control 480x360 in a 480x360 window" view.out ||
  fail "the control did not take the window's client area: $(cat view.out)"
colours="$(sed -n 's/^pushcam-view: drawn colours \([0-9]*\)$/\1/p' view.out)"
[ -n "$colours" ] && [ "$colours" -gt 50 ] || fail "the control drew no picture: $(cat view.out)"
echo "pushcam-view.exe hosted Pushcam.ocx in place: $(grep status view.out)"
