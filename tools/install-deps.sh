#!/usr/bin/env bash
# Installs the Debian packages this project needs, when they are missing.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config        # build
  qt6-base-dev qt6-qpa-plugins            # toolkit under the platform layer, offscreen plugin
  libjpeg62-turbo-dev                     # JPEG coding
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  fonts-dejavu-core                       # a sans-serif face for captions
  ffmpeg curl python3-pyftpdlib           # independent peers used by the tests
  xvfb x11-utils                          # a real X server (pane tests on Qt's xcb platform) and its window list
  iproute2 nftables vde2                  # network faults: namespaces, packet drops, a delaying link
  xauth xdotool openbox                   # real input into the viewer's window under Xvfb, a window manager
  librsvg2-bin                            # the programs' icons, rendered from their SVGs
  dpkg-dev file lintian desktop-file-utils man-db  # the Debian packages: made and checked
  gdb                                     # core images of the viewer (no password left in its memory)
)
# Callers that need more (the fuzzing build, the Windows build) name it here.
read -r -a extra_packages <<< "${PUSHCAM_EXTRA_PACKAGES:-}"
packages+=("${extra_packages[@]}")

exec "$(dirname "$0")/apt-install-missing.sh" install-deps "${packages[@]}"
