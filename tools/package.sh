#!/usr/bin/env bash
# Makes what users install, into dist/: the Debian packages pushcam-viewer, kiln-ftp and
# pushcam-unitsim (CPack, from a clean build with Debian's hardening flags in
# build-package/linux), and the Windows setup program pushcam-setup-VERSION.exe (NSIS, from a
# clean 32-bit build in build-package/win32). Installs the Debian packages it needs first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dist="$root/dist"
linux_build="$root/build-package/linux"
windows_build="$root/build-package/win32"
jobs="${PUSHCAM_JOBS:-$(nproc)}"

"$root/tools/install-deps.sh"
"$root/tools/install-windows-deps.sh"

echo "package: a clean Linux build in $linux_build"
rm -rf "$linux_build"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S "$root" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON --log-level=WARNING
# Only what the packages hold; the tests and benchmarks are the suite's business.
cmake --build "$linux_build" -j "$jobs" --target pushcam_packaged_files
(cd "$linux_build" && cpack -B "$linux_build/packages" > "$linux_build/cpack.log") ||
  { cat "$linux_build/cpack.log" >&2; exit 1; }

echo "package: a clean 32-bit Windows build in $windows_build"
rm -rf "$windows_build"
# The cross-built libraries are shared with the Windows suite's build.
deps="$root/build-win32/windows-deps"
PUSHCAM_JOBS="$jobs" "$root/tools/build-windows-deps.sh" i686 "$deps"
cmake -S "$root" -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --toolchain "$root/cmake/toolchains/mingw-w64-i686.cmake" -DPUSHCAM_WINDOWS_DEPS="$deps" --log-level=WARNING
cmake --build "$windows_build" -j "$jobs" --target pushcam_setup

rm -rf "$dist"
mkdir -p "$dist"
cp "$linux_build"/packages/*.deb "$windows_build"/packaging/pushcam-setup-*.exe "$dist/"
echo "package: written into $dist:"
ls -l "$dist"
