#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUSHCAM_BUILD_DIR:-$root/build}"
"$root/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
