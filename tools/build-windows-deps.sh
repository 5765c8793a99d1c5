#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links: libjpeg-turbo from Debian's own source
# package and GoogleTest from the sources of Debian's googletest package.
# Usage: build-windows-deps.sh ARCH DIR   (ARCH: i686 or x86_64)
# Installs into DIR/install and keeps a stamp there, so a second run rebuilds nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
arch="$1"
dir="$(mkdir -p "$2" && cd "$2" && pwd)"
toolchain="$root/cmake/toolchains/mingw-w64-$arch.cmake"
prefix="$dir/install"
jobs="${PUSHCAM_JOBS:-$(nproc)}"
[ -f "$toolchain" ] || { echo "build-windows-deps: no toolchain for '$arch'" >&2; exit 1; }

gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
stamp="$prefix/.built-$arch-googletest-$gtest_version"
jpeg_stamp_glob="$prefix/.built-$arch-libjpeg-turbo-*"

# Debian's source package through a private apt configuration: the machine's own package
# sources and lists stay untouched.
fetch_jpeg_source() {
  local apt="$dir/apt"
  mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$apt/sources/debian.sources"
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt/sources/debian.list"
  fi
  local options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  echo "build-windows-deps: fetching Debian's libjpeg-turbo source package"
  apt-get "${options[@]}" -q update >/dev/null
  rm -rf "$dir/source" && mkdir -p "$dir/source"
  (cd "$dir/source" && apt-get "${options[@]}" -q source --download-only libjpeg-turbo >/dev/null &&
   dpkg-source -x ./libjpeg-turbo_*.dsc libjpeg-turbo >/dev/null 2>&1)
}

build_jpeg() {
  fetch_jpeg_source
  local version
  version="$(basename "$(ls "$dir"/source/libjpeg-turbo_*.dsc)" .dsc)"
  version="${version#libjpeg-turbo_}"
  echo "build-windows-deps: cross-building libjpeg-turbo $version for $arch"
  cmake -S "$dir/source/libjpeg-turbo" -B "$dir/build-jpeg" -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
  cmake --build "$dir/build-jpeg" -j "$jobs" --target install >/dev/null
  touch "$prefix/.built-$arch-libjpeg-turbo-$version"
}

build_gtest() {
  echo "build-windows-deps: cross-building GoogleTest $gtest_version (/usr/src/googletest) for $arch"
  cmake -S /usr/src/googletest -B "$dir/build-gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$dir/build-gtest" -j "$jobs" --target install >/dev/null
  touch "$stamp"
}

mkdir -p "$prefix"
if compgen -G "$jpeg_stamp_glob" >/dev/null; then
  echo "build-windows-deps: libjpeg-turbo for $arch already built in $prefix"
else
  build_jpeg
fi
# The decoder's internal header, which Debian's development package installs as well.
[ -f "$prefix/include/jpegint.h" ] || cp "$dir/source/libjpeg-turbo/jpegint.h" "$prefix/include/"
if [ -f "$stamp" ]; then
  echo "build-windows-deps: GoogleTest for $arch already built in $prefix"
else
  build_gtest
fi
