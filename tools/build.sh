#!/usr/bin/env bash
# Installs missing packages, configures and builds into build/ (or $PUSHCAM_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUSHCAM_BUILD_DIR:-$root/build}"
"$root/tools/install-deps.sh"
echo "build: configuring in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
echo "build: building"
cmake --build "$build" -j "$(nproc)"
