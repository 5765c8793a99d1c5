#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUSHCAM_BUILD_DIR:-$root/build}"
"$root/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
cd "$root"
# Each fuzzing target for a few seconds; tools/fuzz.sh SECONDS runs them longer.
"$root/tools/fuzz.sh" "${PUSHCAM_FUZZ_SECONDS:-5}"
