#!/usr/bin/env bash
# Pushcam.ocx under Wine's regsvr32: every registry entry of the control read back value by
# value, the short path form for a module in a folder with a space, unregistration (class and
# ProgID keys gone, the type library still registered) and registration again.
# Usage: ocx_registration_test.sh PUSHCAM_OCX
source "$(dirname "$0")/unit_fixture.sh"
ocx="$1"
clsid="{F806E7BB-289B-4C3A-90B4-8C377267B4DB}"
libid="{BAB79F0C-F072-4E65-B585-18241CF4F795}"
progid="KeshSrvPushXControl1.KeshSrvPushX"
class_key="HKCR\\CLSID\\$clsid"

# reg_value KEY [NAME]: the key's default value or the named value; fails when it is missing.
reg_value() {
  local out
  if [ $# -eq 2 ]; then
    out="$(run_windows reg query "$1" /v "$2" 2>/dev/null)" || return 1
  else
    out="$(run_windows reg query "$1" /ve 2>/dev/null)" || return 1
  fi
  printf '%s\n' "$out" | tr -d '\r' | sed -n 's/^    [^ ].*    REG_SZ    \{0,1\}//p' | head -n 1
}
expect_value() {  # KEY NAME-OR-EMPTY EXPECTED
  local got
  if [ -n "$2" ]; then got="$(reg_value "$1" "$2")"; else got="$(reg_value "$1")"; fi || fail "no value $2 under $1"
  [ "$got" = "$3" ] || fail "$1 ${2:-(default)}: '$got', expected '$3'"
}
key_exists() { run_windows reg query "$1" > /dev/null 2>&1; }

check_entries() {  # REGISTERED-PATH
  expect_value "$class_key" "" "KeshSrvPushX Control"
  expect_value "$class_key\\InprocServer32" "" "$1"
  expect_value "$class_key\\InprocServer32" ThreadingModel "Apartment"
  expect_value "HKCR\\$progid" "" "KeshSrvPushX Control"
  expect_value "HKCR\\$progid\\CLSID" "" "$clsid"
  expect_value "$class_key\\ProgID" "" "$progid"
  expect_value "$class_key\\Version" "" "1.0"
  expect_value "$class_key\\Typelib" "" "$libid"
  expect_value "$class_key\\MiscStatus" "" "0"
  expect_value "$class_key\\MiscStatus\\1" "" "131473"
  expect_value "$class_key\\ToolboxBitmap32" "" "$1,1"
  expect_value "$class_key\\Control" "" ""
  expect_value "$class_key\\Verb" "" ""
  expect_value "$class_key\\Verb\\0" "" "Properties,0,2"
  key_exists "$class_key\\Implemented Categories" && fail "component categories registered"
  key_exists "HKCR\\TypeLib\\$libid\\1.0" || fail "the type library is not registered"
}

register() {
  local status=0
  run_windows regsvr32 /s "$@" || status=$?
  [ $status -eq 0 ] || fail "regsvr32 $* failed with exit code $status"
}

mkdir plain "with space"
cp "$ocx" plain/Pushcam.ocx
cp "$ocx" "with space/Pushcam.ocx"
plain_path="$(run_windows winepath -w "$work/plain/Pushcam.ocx" | tr -d '\r')"
spaced_path="$(run_windows winepath -w "$work/with space/Pushcam.ocx" | tr -d '\r')"

register "$plain_path"
check_entries "$plain_path"
echo "registered with every entry"

register "$spaced_path"
registered="$(reg_value "$class_key\\InprocServer32")"
case "$registered" in
  *" "*) fail "InprocServer32 keeps the path with its space: $registered" ;;
  *\\Pushcam.ocx) ;;
  *) fail "InprocServer32 is not the module's path: $registered" ;;
esac
[ "$registered" != "$spaced_path" ] || fail "no short form"
check_entries "$registered"
echo "a folder with a space is registered by its short form $registered"

register /u "$spaced_path"
key_exists "$class_key" && fail "the class key is left after unregistering"
key_exists "HKCR\\$progid" && fail "the ProgID key is left after unregistering"
key_exists "HKCR\\TypeLib\\$libid\\1.0" || fail "unregistering removed the type library"
register /u "$spaced_path"  # keys already gone: not an error
echo "unregistered, the type library kept"

register "$plain_path"
check_entries "$plain_path"
echo "registered again"
