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

# The command line's properties are puts on the hosted control, after the page's: the page's
# port 9 gives way to --port, and --quad lays the control out in four panes. --report holds
# the properties as gets return them, --screenshot the control's drawing.
sed "s/value=\"$http_port\"/value=\"9\"/" page.html > page9.html
run_windows "$view_exe" --ocx --page page9.html --port "$http_port" --quad --seconds 4 --report r.json \
  --screenshot s.png 2>&1 | tr -d '\r' > puts.out || fail "pushcam-view.exe --ocx with puts failed: $(cat puts.out)"
grep -q "\"WebPort\": $http_port," r.json || fail "--port was not put: $(cat r.json)"
grep -q '"QuadMode": true,' r.json || fail "--quad was not put: $(cat r.json)"
grep -q '"ConnectionStatus": "Read from host"' r.json || fail "no pictures read: $(cat r.json)"
[ "$(head -c 4 s.png | od -An -c | tr -d ' ')" = "211PNG" ] || fail "no PNG screenshot"
colours="$(sed -n 's/^pushcam-view: drawn colours \([0-9]*\)$/\1/p' puts.out)"
[ -n "$colours" ] && [ "$colours" -gt 50 ] || fail "the quad drew no picture: $(cat puts.out)"
# What needs the program's own control is refused, not left unused.
status=0
run_windows "$view_exe" --ocx --page page.html --demo --trace t.txt > refused.out 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -q -- "--demo, --trace need more of than puts" refused.out ||
  fail "--ocx --demo was not refused ($status): $(cat refused.out)"
echo "pushcam-view.exe --ocx put the command line's properties: $(grep -o '"QuadMode": true' r.json)"
