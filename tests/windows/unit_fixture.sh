# Sourced by the end-to-end tests of the Windows programs: a folder of the test's own, the Linux
# simulated unit on free loopback ports, and the Wine command. Needs UNITSIM (the Linux
# program) and PUSHCAM_WINE (the loader and its environment, as CTest runs Windows programs).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# A name that is its own 8.3 short name: Wine then finds the folder in a short path by its name,
# without hashing the long names of everything else in the temporary folder, which other tests
# create and remove meanwhile (once, under load, a registered short path did not lead back to
# the module).
work="$(mktemp -d "${TMPDIR:-/tmp}/pcwXXXXX")"
unit_pid=""
cleanup() {
  if [ -n "$unit_pid" ]; then kill "$unit_pid" 2>/dev/null || true; wait "$unit_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_unit [unitsim options...]: sets http_port and ftp_port from the lines the unit prints.
start_unit() {
  "$UNITSIM" --bind 127.0.0.1 --http-port 0 --ftp-port 0 "$@" > unit.out 2> unit.err &
  unit_pid=$!
  for _ in $(seq 100); do
    if grep -q '^ftp ' unit.out 2>/dev/null; then break; fi
    kill -0 "$unit_pid" 2>/dev/null || fail "the simulated unit did not start: $(cat unit.err)"
    sleep 0.1
  done
  http_port="$(sed -n 's/^http 127\.0\.0\.1:\([0-9]*\)$/\1/p' unit.out)"
  ftp_port="$(sed -n 's/^ftp 127\.0\.0\.1:\([0-9]*\)$/\1/p' unit.out)"
  [ -n "$http_port" ] && [ -n "$ftp_port" ] || fail "no ports from the simulated unit: $(cat unit.out)"
}

# run_windows PROGRAM ARGS...: the Windows program under Wine, in the test's folder.
run_windows() {
  # shellcheck disable=SC2086  # PUSHCAM_WINE is a command line: env, variables, loader
  timeout 120 $PUSHCAM_WINE "$@"
}
