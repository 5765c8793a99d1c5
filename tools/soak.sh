#!/usr/bin/env bash
# The soak test at full size: PICTURES pictures (default 100000) through the full, quad and
# sixteen-pane layouts and every fault mode of the simulated unit, after a warm-up of each,
# holding resident memory (read with the allocator's free pages given back) within 2 MB between
# phases, the heap in use within 2 MB within each phase, and each Disconnect within 500 ms. The
# suite runs it small.
#   tools/soak.sh [PICTURES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUSHCAM_BUILD_DIR:-$root/build}"
"$root/tools/build.sh"
PUSHCAM_SOAK_PICTURES="${1:-100000}" PUSHCAM_SOAK_STRICT=1 QT_QPA_PLATFORM=offscreen \
  "$build/tests/soak/soak_tests"
