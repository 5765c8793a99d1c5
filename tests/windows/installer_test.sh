#!/usr/bin/env bash
# The setup program as scripted deployment runs it, under Wine in a fresh prefix of its own on a
# display of its own: the version in its name and its version resource; a silent install into a
# folder with spaces; the control registered (short path) and created by ProgID by the suite's
# container test, showing the simulated unit's pictures; the programs started from the folder;
# a silent uninstall that leaves no file, Start menu entry, class, ProgID or uninstall key.
# Usage: installer_test.sh SETUP_PROGRAM VERSION OCX_CONTAINER_TESTS
source "$(dirname "$0")/unit_fixture.sh"
source "$here/control_registry.sh"
setup="$1"
version="$2"
container_tests="$3"

[ "$(basename "$setup")" = "pushcam-setup-$version.exe" ] || fail "the setup program is named $(basename "$setup")"
# The version resource: the fixed part's product version and the ProductVersion text.
python3 - "$setup" "$version" <<'EOF' || fail "the setup program's version resource is not $version"
import re, struct, sys
data, version = open(sys.argv[1], "rb").read(), sys.argv[2]
numbers = [int(n) for n in (version + ".0").split(".")]
fixed = data.index(struct.pack("<I", 0xFEEF04BD))
ms, ls = struct.unpack_from("<II", data, fixed + 16)
key = "ProductVersion\0".encode("utf-16-le")
at = data.index(key) + len(key)
at += -at % 4
text = data[at:data.index(b"\0\0", at) + 1].decode("utf-16-le")
sys.exit(0 if [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF] == numbers and text == version else 1)
EOF

export WINEPREFIX="$work/prefix"
PUSHCAM_WINE="$(sed "s|WINEPREFIX=[^ ]*|WINEPREFIX=$WINEPREFIX|" <<< "$PUSHCAM_WINE")"
display_file="$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$display_file")"
run_windows wineboot -i || fail "no fresh Wine prefix"

folder='C:\Pushcam Test Folder'
linux_folder="$WINEPREFIX/drive_c/Pushcam Test Folder"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pushcam"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pushcam'

# /D= comes last and unquoted, as a batch file passes it: Wine joins separate words with blanks.
read -r -a folder_words <<< "$folder"
run_windows "$setup" /S "/D=${folder_words[0]}" "${folder_words[@]:1}" || fail "the silent install failed"
[ "$(cd "$linux_folder" && LC_ALL=C ls | tr '\n' ' ')" = "Pushcam.ocx README.txt kiln_ftp.exe pushcam-view.exe uninstall.exe " ] ||
  fail "installed: $(ls "$linux_folder")"
for entry in "Pushcam Viewer" "Pushcam Viewer Demo" "Kiln FTP Download"; do
  [ -f "$menu/$entry.lnk" ] || fail "no Start menu entry $entry"
done
expect_value "$uninstall_key" DisplayVersion "$version"
expect_value "$uninstall_key" InstallLocation "$folder"
expect_value "$uninstall_key" QuietUninstallString "\"$folder\\uninstall.exe\" /S"
echo "installed silently into $folder, with its Start menu entries and uninstall entry"

registered="$(registered_short_path "$linux_folder/Pushcam.ocx")"
check_entries "$registered"
echo "the control is registered with every entry, by its short path $registered"

PUSHCAM_OCX_PROGID="$progid" run_windows "$container_tests" > container.out 2>&1 ||
  fail "the container test on the installed control failed: $(cat container.out)"
echo "the container test created the installed control by its ProgID: $(grep PASSED container.out | tr -d '\r')"

loader_version="$(run_windows "$folder\\kiln_ftp.exe" --version | tr -d '\r')"
[[ "$loader_version" == "kiln_ftp (Kiln FTP Download) $version."* ]] || fail "kiln_ftp.exe --version: $loader_version"
viewer_version="$(run_windows "$folder\\pushcam-view.exe" --version | tr -d '\r')"
[ "$viewer_version" = "pushcam-view $version" ] || fail "pushcam-view.exe --version: $viewer_version"
echo "from the folder: $loader_version; $viewer_version"

# The uninstaller runs from a copy of itself in the temporary folder, so that it can remove
# itself: the prefix's server ends once the copy is done.
run_windows "$folder\\uninstall.exe" /S || fail "the silent uninstall failed"
timeout 60 wineserver -w || fail "the uninstaller did not end"
[ ! -e "$linux_folder" ] || fail "left in the folder: $(ls -A "$linux_folder")"
[ ! -e "$menu" ] || fail "Start menu entries left: $(ls -A "$menu")"
check_unregistered
key_exists "$uninstall_key" && fail "the uninstall key is left"
echo "uninstalled silently: no file, Start menu entry, class, ProgID or uninstall key left"
left=("HKCR\\TypeLib\\$libid")
for iid in "{5BF5AE2B-15C3-47EB-BA11-F99BCE24CA58}" "{2EF6DCE0-03B2-4D1F-BFEE-F60C0B565344}"; do
  key_exists "HKCR\\Interface\\$iid" && left+=("HKCR\\Interface\\$iid")
done
echo "left registered, as the module's unregistration leaves them: ${left[*]}"
echo "left in the temporary folder by the uninstaller's copy of itself:" \
  "$(cd "$WINEPREFIX/drive_c/users" && find ./*/Temp -mindepth 1 | tr '\n' ' ')"
