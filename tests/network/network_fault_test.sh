#!/usr/bin/env bash
# The viewer and the loader against the simulated unit over a path of its own with 50 ms
# +/- 20 ms each way (tests/network/network_path.sh), one fault per run:
#   delay      the live view keeps showing whole pictures
#   loss       10 % of packets dropped both ways: fewer pictures, never a broken one
#   partition  the path drops everything for 2 s and heals: pictures come again on the same
#              connection, which the read timeout (10 s by default) leaves alone
#   reconnect  a partition of 4 s: the read timeout of 1 s ends the channel in "Connection Lost",
#              and the viewer's reconnection brings the pictures back once it heals
#   unit-lost  the unit goes away during a partition: the channel ends (and "Connection Lost"
#              is drawn) once the path heals and the unit's close gets through
#   unit-unreachable  the route to the unit goes after pictures came: the viewer says the unit
#              cannot be reached
#   upload     the loader's fixed upload stores identical files
#   upload-cut a partition during the upload: a clear failure and a non-zero exit code
#   network_fault_test.sh CASE UNITSIM PUSHCAM_VIEW KILN_FTP
set -euo pipefail
case_name="$1" UNITSIM="$2" PUSHCAM_VIEW="$3" KILN_FTP="$4"
source "$(dirname "$0")/network_path.sh"
require_network_tools
make_path 50 20

fail() { echo "FAILED: $*"; exit 1; }

# Reads one number or text of the viewer's JSON report: field FIELD of channel 0 or pane 0.
report_field() { grep -o "\"$2\": [^,}]*" "$1" | head -1 | cut -d' ' -f2- | tr -d '"'; }

# view SECONDS REPORT [RECONNECT_SECONDS [OPTIONS...]]: the viewer in the full layout on
# camera 1 for SECONDS, reconnecting after RECONNECT_SECONDS without pictures (default never).
view() {
  local seconds="$1" report="$2" reconnect="${3:-0}"
  shift $(($# < 3 ? $# : 3))
  in_view env QT_QPA_PLATFORM=offscreen "$PUSHCAM_VIEW" --url "$unit_address" --port "$http_port" \
    --camera 1 --seconds "$seconds" --report "$report" --reconnect "$reconnect" --screenshot "$work/view.png" \
    "$@" >"$work/view.out" 2>&1
}

# first_line TRACE LINE: the number of the first trace line that is LINE, or nothing.
first_line() { grep -n -x -F -m1 "$2" "$1" | cut -d: -f1; }

# Whole pictures of camera 1 only: every picture found is shown or dropped as superseded, none
# fails to decode, and the pane holds a full-size picture under camera 1's caption.
check_pictures() {
  local report="$1" least="$2" found displayed dropped undecodable
  found="$(report_field "$report" found)" displayed="$(report_field "$report" displayed)"
  dropped="$(report_field "$report" dropped)" undecodable="$(report_field "$report" undecodable)"
  echo "found $found, displayed $displayed, dropped $dropped, undecodable $undecodable," \
    "status \"$(report_field "$report" status)\", connect $(connect_ms "$http_port") ms"
  [ "$displayed" -ge "$least" ] || fail "fewer than $least pictures shown"
  [ "$undecodable" -eq 0 ] || fail "pictures that did not decode"
  [ $((displayed + dropped)) -ge $((found - 1)) ] || fail "pictures found but neither shown nor dropped"
  [ "$(report_field "$report" name)" = "Camera 1" ] || fail "the pane's caption is not camera 1's"
  [ "$(report_field "$report" heldWidth)" = 704 ] || fail "the pane does not hold a whole picture"
}

# upload TIMEOUT_MS: the loader's fixed upload of bin\zip.cof and disk.zip; sets upload_status.
upload() {
  mkdir -p "$work/unitdisk/bin" "$work/loader/bin"
  head -c 3000000 /dev/urandom >"$work/loader/disk.zip"
  head -c 700000 /dev/urandom >"$work/loader/bin/zip.cof"
  printf '[login]\nuser=lantern\npassword=mango\n[ftp]\nport=%s\ntimeout_ms=%s\n' "$ftp_port" "$1" \
    >"$work/loader/settings.ini"
  upload_status=0
  (cd "$work/loader" && in_view "$KILN_FTP" --config settings.ini --upload "$unit_address") \
    >"$work/upload.out" 2>&1 || upload_status=$?
  tail -5 "$work/upload.out"
}

case "$case_name" in
  delay)
    start_unit --fps 25
    view 4 "$work/report.json"
    check_pictures "$work/report.json" 40
    ;;
  loss)
    start_unit --fps 25
    drop_percent 10
    # TCP over a 100 ms round trip losing a tenth of its packets moves some tens of KB a second:
    # a few whole pictures, however busy the machine.
    view 6 "$work/report.json"
    check_pictures "$work/report.json" 3
    ;;
  partition)
    start_unit --fps 25
    (sleep 2; drop_all; sleep 2; heal) &
    view 8 "$work/report.json"
    wait "$!"
    # 2 s before and 4 s after the partition at 25 a second: most of them came after it.
    check_pictures "$work/report.json" 70
    [ "$(report_field "$work/report.json" status)" = "Read from host" ] || fail "a short partition ended the channel"
    ;;
  reconnect)
    start_unit --fps 25
    (sleep 2; drop_all; sleep 4; heal) &
    view 11 "$work/report.json" 2 --read-timeout 1 --trace "$work/trace.txt"
    wait "$!"
    grep -o '"reconnections": [0-9]*\|"statusLine": "[^"]*"' "$work/report.json"
    # The partition itself ends the channel, before the viewer first reconnects.
    lost="$(first_line "$work/trace.txt" "TServerPushClient::ReadTimeout 0")"
    marked="$(first_line "$work/trace.txt" "TKeshSrvPush::DisplayDisconnectMessage")"
    reconnected="$(first_line "$work/trace.txt" "TKeshSrvPush::Disconnect")"
    echo "trace lines: read timeout $lost, \"Connection Lost\" $marked, first reconnection $reconnected"
    [ -n "$lost" ] && [ -n "$marked" ] || fail "the partition did not end in \"Connection Lost\""
    [ -n "$reconnected" ] && [ "$lost" -lt "$marked" ] && [ "$marked" -lt "$reconnected" ] ||
      fail "the channel was not lost before the viewer reconnected"
    [ "$(report_field "$work/report.json" reconnections)" -ge 1 ] || fail "the viewer did not reconnect"
    # 2 s before the partition, and what the reconnection brought once it healed.
    check_pictures "$work/report.json" 70
    [ "$(report_field "$work/report.json" status)" = "Read from host" ] || fail "the channel is not streaming at the end"
    ;;
  unit-lost)
    start_unit --fps 25
    (sleep 2; drop_all; kill "$(cat "$work/unit.pid")"; sleep 1; heal) &
    view 6 "$work/report.json"
    wait "$!"
    check_pictures "$work/report.json" 10
    [ "$(report_field "$work/report.json" status)" = "Disconnecting host" ] || fail "the viewer did not see the unit go"
    ;;
  unit-unreachable)
    # The unit worked, then the route to it goes: the read timeout ends the channel and each
    # reconnection fails with "no route to host".
    start_unit --fps 25
    (sleep 2; unroute) &
    view 7 "$work/report.json" 1 --read-timeout 1
    wait "$!"
    grep -o '"reconnections": [0-9]*\|"statusLine": "[^"]*"' "$work/report.json"
    [ "$(report_field "$work/report.json" pictureShown)" = true ] || fail "no picture before the fault"
    [ "$(report_field "$work/report.json" problem)" = "the unit $unit_address:$http_port cannot be reached" ] ||
      fail "the problem is not that the unit cannot be reached"
    ;;
  upload)
    start_unit --fps 25 --ftp-root "$work/unitdisk"
    upload 5000
    [ "$upload_status" -eq 0 ] || fail "the upload failed with exit code $upload_status"
    cmp "$work/loader/disk.zip" "$work/unitdisk/disk.zip" || fail "disk.zip stored differs"
    cmp "$work/loader/bin/zip.cof" "$work/unitdisk/bin/zip.cof" || fail "bin/zip.cof stored differs"
    ;;
  upload-cut)
    start_unit --fps 25 --ftp-root "$work/unitdisk"
    (sleep 1.5; drop_all) &
    upload 2000
    wait "$!"
    [ "$upload_status" -ne 0 ] || fail "an upload cut off by a partition reported success"
    grep -qi "timed out\|error\|fail" "$work/upload.out" || fail "no clear failure message"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "PASSED: $case_name"
