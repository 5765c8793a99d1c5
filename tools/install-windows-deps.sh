#!/usr/bin/env bash
# Installs the Debian packages the Windows build and its tests need, when they are missing:
# the mingw-w64 cross compilers, Wine (64-bit, and 32-bit after adding the i386 architecture),
# Xvfb, the sources and tools the cross-built libraries come from, and NSIS for the setup program.
set -euo pipefail

packages=(
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix  # cross compilers with std::thread
  mingw-w64-tools                                      # widl for type libraries
  nasm                                                 # libjpeg-turbo's SIMD code
  dpkg-dev googletest                                  # dpkg-source; GoogleTest's sources
  wine wine64 wine32:i386 libwine-dev                  # running the programs; Windows IDL files
  xvfb xauth                                           # a display for windows under Wine
  librsvg2-bin icoutils nsis                           # the programs' icons; the setup program
)

exec "$(dirname "$0")/apt-install-missing.sh" install-windows-deps "${packages[@]}"
