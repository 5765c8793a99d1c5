#!/usr/bin/env bash
# Installs the Debian packages named after the label that are not installed yet, and says
# which. As root it runs apt-get directly, otherwise through sudo.
# Usage: apt-install-missing.sh LABEL PACKAGE...
set -euo pipefail
label="$1"
shift

missing=()
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "$label: all required Debian packages are installed."
  exit 0
fi

echo "$label: installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
  echo "$label: not root, using sudo."
else
  echo "$label: not root and sudo is missing; install these packages as root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Packages of another architecture (name:arch) need it known to dpkg first.
for package in "${missing[@]}"; do
  if [[ "$package" == *:* ]]; then
    architecture="${package##*:}"
    if ! { dpkg --print-architecture; dpkg --print-foreign-architectures; } | grep -qx "$architecture"; then
      echo "$label: adding the $architecture architecture to dpkg"
      "${sudo_cmd[@]}" dpkg --add-architecture "$architecture"
    fi
  fi
done
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "$label: done."
