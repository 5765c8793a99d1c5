#!/usr/bin/env bash
# The Debian packages as a user meets them. CASE is one of:
#   pack   CPack packs the build into PACKAGES (the other cases read them there)
#   lint   lintian reports no error; version, copyright and changelog; Depends names the package
#          of every library a program loads directly
#   run    each package unpacked into a folder of its own, its program run from there
#   files  desktop entries valid, their programs and icons in the package; manual pages render
#          without warnings and describe every option --help lists
# Usage: debian_packages_test.sh CASE PACKAGES VERSION BUILD
set -euo pipefail
case_name="$1"
packages="$2"
version="$3"
build="$4"
# package:program, the window programs marked with a *
contents=("pushcam-viewer:pushcam-view*" "kiln-ftp:kiln_ftp*" "pushcam-unitsim:unitsim")
architecture="$(dpkg --print-architecture)"

work="$(mktemp -d "${TMPDIR:-/tmp}/pushcam-packages.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
package_file() { echo "$packages/${1}_${version}_$architecture.deb"; }
# unpack PACKAGE: its files under $work/PACKAGE, as dpkg would install them under /.
unpack() {
  mkdir -p "$work/$1"
  dpkg-deb -x "$(package_file "$1")" "$work/$1"
}

# The package that holds a library file; Debian 12 lists some under /lib, some under /usr/lib.
library_owner() {
  local path="$1"
  { dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null; } |
    head -n 1 | cut -d: -f1
}

pack() {
  rm -rf "$packages"
  cpack --config "$build/CPackConfig.cmake" -B "$packages" > "$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
  local entry
  for entry in "${contents[@]}"; do
    [ -f "$(package_file "${entry%%:*}")" ] || fail "no $(basename "$(package_file "${entry%%:*}")") in $(ls "$packages")"
  done
  ls -l "$packages"/*.deb
}

lint() {
  local files=() entry package program depends library path owner
  for entry in "${contents[@]}"; do files+=("$(package_file "${entry%%:*}")"); done
  local status=0
  lintian --fail-on error "${files[@]}" > "$work/lintian.txt" 2>&1 || status=$?
  grep -v "running with root privileges" "$work/lintian.txt" || true
  [ "$status" -eq 0 ] || fail "lintian reports errors"
  for entry in "${contents[@]}"; do
    package="${entry%%:*}"
    program="${entry#*:}"
    program="${program%\*}"
    [ "$(dpkg-deb -f "$(package_file "$package")" Version)" = "$version" ] || fail "$package is not version $version"
    unpack "$package"
    [ -s "$work/$package/usr/share/doc/$package/copyright" ] || fail "$package has no copyright file"
    zcat "$work/$package/usr/share/doc/$package/changelog.gz" | head -n 1 | grep -q "^pushcam ($version) " ||
      fail "$package's changelog does not start with version $version"
    depends=",$(dpkg-deb -f "$(package_file "$package")" Depends | sed 's/ ([^)]*)//g; s/ //g'),"
    for library in $(readelf -d "$work/$package/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      path="$(ldd "$work/$package/usr/bin/$program" | awk -v name="$library" '$1 == name { print $3 }')"
      owner="$(library_owner "$path")"
      [ -n "$owner" ] || fail "no package holds $library ($path)"
      [[ "$depends" == *",$owner,"* ]] || fail "$package loads $library of $owner, which Depends does not name: $depends"
    done
    echo "$package $version: Depends $(dpkg-deb -f "$(package_file "$package")" Depends)"
  done
}

run() {
  local entry package program
  for entry in "${contents[@]}"; do
    package="${entry%%:*}"
    program="${entry#*:}"
    program="${program%\*}"
    unpack "$package"
    "$work/$package/usr/bin/$program" --version | grep -qF " $version" || fail "$program --version names no $version"
    "$work/$package/usr/bin/$program" --help > "$work/help.txt" || fail "$program --help failed"
    [ -s "$work/help.txt" ] || fail "$program --help printed nothing"
  done
  (cd "$work" && "$work/pushcam-viewer/usr/bin/pushcam-view" --demo --seconds 2 --report report.json > /dev/null) ||
    fail "pushcam-view --demo --seconds 2 ended with $?"
  python3 - "$work/report.json" <<'PY' || fail "the demo run showed no picture"
import json, sys
report = json.load(open(sys.argv[1]))
sys.exit(0 if report["viewer"]["pictureShown"] and report["channels"][0]["displayed"] > 0 else 1)
PY
  echo "every program runs from its unpacked package; the demo showed pictures"
}

files() {
  local entry package program icon entries=0
  for entry in "${contents[@]}"; do
    package="${entry%%:*}"
    program="${entry#*:}"
    unpack "$package"
    if [[ "$program" == *\* ]]; then
      program="${program%\*}"
      for desktop in "$work/$package"/usr/share/applications/*.desktop; do
        desktop-file-validate "$desktop" || fail "$(basename "$desktop") is not valid"
        grep -q "^Exec=$program\b" "$desktop" || fail "$(basename "$desktop") does not start $program"
        icon="$(sed -n 's/^Icon=//p' "$desktop")"
        [ -f "$work/$package/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] &&
          [ -f "$work/$package/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "$package lacks the icon $icon"
        entries=$((entries + 1))
      done
    fi
  done
  [ "$entries" -eq 2 ] || fail "$entries desktop entries, expected 2"
  echo "desktop entries and icons valid"
  for entry in "${contents[@]}"; do
    package="${entry%%:*}"
    program="${entry#*:}"
    program="${program%\*}"
    manual_page "$package" "$program"
  done
}

# manual_page PACKAGE PROGRAM: the page renders without a warning, with the parts a reader looks
# for and every option that --help lists.
manual_page() {
  local page="$work/$1/usr/share/man/man1/$2.1.gz" option
  [ -f "$page" ] || fail "$1 has no manual page $2(1)"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > "$work/page.txt" 2> "$work/page.err" ||
    fail "man cannot render $2(1)"
  [ ! -s "$work/page.err" ] || fail "$2(1) renders with warnings: $(cat "$work/page.err")"
  for part in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES; do
    grep -q "^$part\$" "$work/page.txt" || fail "$2(1) has no $part"
  done
  for option in $("$work/$1/usr/bin/$2" --help | sed -n 's/^  \(-[-a-z]*\).*/\1/p'); do
    grep -q -- "^       $option\b" "$work/page.txt" || fail "$2(1) does not describe $option"
  done
  echo "$2(1) renders without warnings and describes every option"
}

"$case_name"
