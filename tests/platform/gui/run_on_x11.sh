#!/usr/bin/env bash
# Runs a test program on a real X server: an Xvfb of its own on a free display number, with Qt's
# X11 platform (xcb) instead of the suite's offscreen one. Without Xvfb it says so and exits 77,
# which CTest reports as skipped (tools/install-deps.sh installs Xvfb).
#   run_on_x11.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "run_on_x11: skipped: no Xvfb on this machine (Debian package xvfb)"
  exit 77
fi
folder="$(mktemp -d)"
exec 3>"$folder/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>"$folder/xvfb.log" &
xvfb=$!
exec 3>&-
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$folder"' EXIT
for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
if [ ! -s "$folder/display" ]; then
  echo "run_on_x11: Xvfb did not start:" >&2
  cat "$folder/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(cat "$folder/display")" QT_QPA_PLATFORM=xcb
echo "run_on_x11: $DISPLAY, Qt platform xcb"
"$@"
