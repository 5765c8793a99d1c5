#!/usr/bin/env bash
# Pushcam.ocx registered with regsvr32 and driven from VBScript and JScript through Wine's
# cscript against the Linux simulated unit. cscript ends with 0 even after a script error, so
# each script's last line is a sentinel the test requires, after every expected line.
# Usage: ocx_script_test.sh PUSHCAM_OCX
source "$(dirname "$0")/unit_fixture.sh"
ocx_path="$(run_windows winepath -w "$1" | tr -d '\r')"
run_windows regsvr32 /s "$ocx_path" || fail "regsvr32 failed"
start_unit
closed_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"

expect_line() {  # OUTPUT-FILE LINE
  grep -qxF -- "$2" "$1" || fail "no line '$2' in the $1 output:
$(cat "$1")"
}

for language in vbs js; do
  cp "$here/ocx_script_test.$language" .
  run_windows cscript //nologo "ocx_script_test.$language" "$http_port" "$closed_port" 2>&1 | tr -d '\r' > "$language.out" ||
    fail "cscript failed for $language: $(cat "$language.out")"
  expect_line "$language.out" "QuadMode -1"
  expect_line "$language.out" "Resolution 1"
  expect_line "$language.out" "DisplayText Lobby"
  expect_line "$language.out" "GetMultiMode 0"
  # cscript runs no message loop, through which alone the connection moves on.
  expect_line "$language.out" "ConnectionStatus waiting for the host's message loop"
  grep -q "^Error 8.*: The playback update did not reach the unit: Connection refused (127.0.0.1:$closed_port)$" \
    "$language.out" || fail "no error description through the script's error object: $(cat "$language.out")"
done
grep -qx "Error 80020009 from KeshSrvPushXControl1.KeshSrvPushX: .*" vbs.out || fail "VBScript's Err lacks the source"
expect_line vbs.out "VBSCRIPT DONE"
expect_line js.out "JSCRIPT DONE"
echo "VBScript and JScript set, read, connected and saw the control's errors"
