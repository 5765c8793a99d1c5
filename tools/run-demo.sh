#!/usr/bin/env bash
# The main job: installs what is missing, builds, and shows the viewer on the simulated unit
# in the quad layout. With no display it runs offscreen for a few seconds and says where its
# screenshot and report are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUSHCAM_BUILD_DIR:-$root/build}"
"$root/tools/build.sh"
viewer="$build/tools/pushcam_view/pushcam-view"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" || "${QT_QPA_PLATFORM:-}" == offscreen ]]; then
  export QT_QPA_PLATFORM=offscreen
  echo "run-demo: no display; running offscreen for 5 seconds"
  "$viewer" --demo --quad --seconds 5 \
    --screenshot "$build/pushcam-view-demo.png" --report "$build/pushcam-view-demo.json" "$@"
else
  "$viewer" --demo --quad --report "$build/pushcam-view-demo.json" "$@"
fi
