#!/usr/bin/env bash
# Pushcam.ocx under Wine's regsvr32: every registry entry of the control read back value by
# value, the short path form for a module in a folder with a space, unregistration (class and
# ProgID keys gone, the type library still registered) and registration again.
# Usage: ocx_registration_test.sh PUSHCAM_OCX
source "$(dirname "$0")/unit_fixture.sh"
source "$here/control_registry.sh"
ocx="$1"

register() {
  local status=0
  run_windows regsvr32 /s "$@" || status=$?
  [ $status -eq 0 ] || fail "regsvr32 $* failed with exit code $status"
}

mkdir plain "with space"
cp "$ocx" plain/Pushcam.ocx
cp "$ocx" "with space/Pushcam.ocx"
# windows_path FILE: its Windows form, or a failure that says so (a plain assignment would end
# the script without a word).
windows_path() {
  local path status=0
  path="$(run_windows winepath -w "$1")" || status=$?
  [ $status -eq 0 ] && [ -n "$path" ] || fail "winepath $1 failed with exit code $status: '$path'"
  printf '%s\n' "$path" | tr -d '\r'
}
plain_path="$(windows_path "$work/plain/Pushcam.ocx")"
spaced_path="$(windows_path "$work/with space/Pushcam.ocx")"

register "$plain_path"
check_entries "$plain_path"
echo "registered with every entry"

register "$spaced_path"
registered="$(registered_short_path "$work/with space/Pushcam.ocx")"
check_entries "$registered"
echo "a folder with a space is registered by its short form $registered"

register /u "$spaced_path"
check_unregistered
register /u "$spaced_path"  # keys already gone: not an error
echo "unregistered, the type library kept"

register "$plain_path"
check_entries "$plain_path"
echo "registered again"
