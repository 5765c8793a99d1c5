#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test offscreen; then the
# Windows suite (tools/run-windows-tests.sh), which installs its own toolchain when missing.
# PUSHCAM_SKIP_WINDOWS=1 runs the Linux suite only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUSHCAM_BUILD_DIR:-$root/build}"
"$root/tools/build.sh"
linux_status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300) || linux_status=$?
# Each fuzzing target for a few seconds; tools/fuzz.sh SECONDS runs them longer.
fuzz_status=0
"$root/tools/fuzz.sh" "${PUSHCAM_FUZZ_SECONDS:-5}" || fuzz_status=$?
windows_status=0
if [ "${PUSHCAM_SKIP_WINDOWS:-0}" != 1 ]; then
  echo "run-tests: the Windows suite (cross-built, under Wine)"
  "$root/tools/run-windows-tests.sh" || windows_status=$?
fi
echo "run-tests: Linux suite $([ $linux_status -eq 0 ] && echo passed || echo FAILED)," \
  "fuzzing $([ $fuzz_status -eq 0 ] && echo passed || echo FAILED)," \
  "Windows suite $([ "${PUSHCAM_SKIP_WINDOWS:-0}" = 1 ] && echo skipped || { [ $windows_status -eq 0 ] && echo passed || echo FAILED; })"
[ $linux_status -eq 0 ] && [ $fuzz_status -eq 0 ] && [ $windows_status -eq 0 ]
