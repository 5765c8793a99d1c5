#!/usr/bin/env bash
# Installs the Debian packages this project needs, when they are missing.
# As root it runs apt-get directly, otherwise through sudo.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config        # build
  qt6-base-dev qt6-qpa-plugins            # toolkit under the platform layer, offscreen plugin
  libjpeg62-turbo-dev                     # JPEG coding
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  fonts-dejavu-core                       # a sans-serif face for captions
  ffmpeg curl python3-pyftpdlib           # independent peers used by the tests
)
# Callers that need more (the fuzzing build, the Windows build) name it here.
read -r -a extra_packages <<< "${PUSHCAM_EXTRA_PACKAGES:-}"
packages+=("${extra_packages[@]}")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all required Debian packages are installed."
  exit 0
fi

echo "install-deps: installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
  echo "install-deps: not root, using sudo."
else
  echo "install-deps: not root and sudo is missing; install these packages as root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "install-deps: done."
