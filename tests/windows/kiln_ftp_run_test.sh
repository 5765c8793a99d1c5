#!/usr/bin/env bash
# kiln_ftp.exe --run under Wine against the Linux simulated unit's FTP side: the files arrive
# byte for byte and the exit code is 0; the settings file is created in the user's
# application-data folder when none is named; a refused login ends non-zero.
# Usage: kiln_ftp_run_test.sh KILN_FTP_EXE
source "$(dirname "$0")/unit_fixture.sh"
kiln_exe="$1"

mkdir unit
start_unit --ftp-root unit
# Every byte value, and more than one 64 KiB block.
python3 -c "import sys; sys.stdout.buffer.write(bytes(range(256)) * 1000)" > payload.bin
printf 'small file\r\n' > notes.txt
printf 'CONNECT 127.0.0.1\nSTOR payload.bin\nSTOR notes.txt\n' > commands.txt

# No --config: the defaults (the unit's own login) go to %APPDATA%\kiln_ftp\settings.ini.
run_windows "$kiln_exe" --run commands.txt --port "$ftp_port" > run.out 2> run.err ||
  fail "kiln_ftp.exe exited $?: $(cat run.out run.err)"
for file in payload.bin notes.txt; do
  cmp "$file" "unit/$file" || fail "$file differs on the unit"
done
settings="$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/kiln_ftp/settings.ini 2>/dev/null | head -1)"
[ -n "$settings" ] || fail "no settings file in the application-data folder"
grep -q '^user=lantern' "$settings" || fail "unexpected settings: $(cat "$settings")"

printf '[login]\nuser=lantern\npassword=wrong\n' > refused.ini
status=0
run_windows "$kiln_exe" --run commands.txt --config refused.ini --port "$ftp_port" > refused.out 2> refused.err || status=$?
[ "$status" -ne 0 ] || fail "a refused login exited 0: $(cat refused.out)"
echo "kiln_ftp.exe stored identical files and failed on a refused login (exit $status)"
