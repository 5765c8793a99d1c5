#!/usr/bin/env bash
# The Windows suite: installs what is missing, cross-builds for 32-bit Windows into build-win32
# (or $PUSHCAM_WINDOWS_BUILD_DIR; PUSHCAM_WINDOWS_ARCH=x86_64 for the 64-bit build) and runs every
# test under Wine, in a fresh Wine prefix, with one virtual display for the whole run.
# Prints the time each step takes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
arch="${PUSHCAM_WINDOWS_ARCH:-i686}"
case "$arch" in
  i686) build="${PUSHCAM_WINDOWS_BUILD_DIR:-$root/build-win32}" ;;
  x86_64) build="${PUSHCAM_WINDOWS_BUILD_DIR:-$root/build-win64}" ;;
  *) echo "run-windows-tests: PUSHCAM_WINDOWS_ARCH must be i686 or x86_64" >&2; exit 1 ;;
esac
jobs="${PUSHCAM_JOBS:-$(nproc)}"
# The Linux build (tools/build.sh) gives the end-to-end tests their simulated unit.
linux_build="${PUSHCAM_BUILD_DIR:-$root/build}"

timed() {
  local label="$1" start status=0
  shift
  start=$(date +%s%N)
  "$@" || status=$?
  local tenths=$((($(date +%s%N) - start) / 100000000))
  echo "run-windows-tests: $label took $((tenths / 10)).$((tenths % 10)) s"
  return $status
}

timed "installing packages" bash -c '"$1/tools/install-deps.sh" && "$1/tools/install-windows-deps.sh"' _ "$root"
export PUSHCAM_JOBS="$jobs"
timed "cross-building libjpeg-turbo and GoogleTest" "$root/tools/build-windows-deps.sh" "$arch" "$build/windows-deps"
timed "configuring" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --toolchain "$root/cmake/toolchains/mingw-w64-$arch.cmake" -DPUSHCAM_LINUX_BUILD="$linux_build" --log-level=WARNING
[ -x "$linux_build/tools/unitsim/unitsim" ] ||
  echo "run-windows-tests: no Linux build in $linux_build, so the end-to-end tests are left out (tools/build.sh makes one)"
timed "building" cmake --build "$build" -j "$jobs"

export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "run-windows-tests: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"

wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
timed "creating a fresh Wine prefix" wineboot -i
# One virtual desktop for all test programs: on the bare X display, a window that one program shows
# takes the X focus, and Wine then cancels the menus and modes of every other program.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null
echo "run-windows-tests: cases that need a Linux-only peer show as disabled, label linux_only (cmake/WindowsTestFilters.cmake)"
cd "$build"
timed "running the suite under Wine" ctest --output-on-failure -j "$jobs" --timeout 300
