# Sourced after unit_fixture.sh by the tests that read the control's registry entries under Wine:
# the keys, each value read back, and the whole set of entries that DllRegisterServer writes.
clsid="{F806E7BB-289B-4C3A-90B4-8C377267B4DB}"
libid="{BAB79F0C-F072-4E65-B585-18241CF4F795}"
progid="KeshSrvPushXControl1.KeshSrvPushX"
class_key="HKCR\\CLSID\\$clsid"

# reg_value KEY [NAME]: the key's default value or the named value; fails when it is missing.
reg_value() {
  local out
  if [ $# -eq 2 ]; then
    out="$(run_windows reg query "$1" /v "$2" 2>/dev/null)" || return 1
  else
    out="$(run_windows reg query "$1" /ve 2>/dev/null)" || return 1
  fi
  printf '%s\n' "$out" | tr -d '\r' | sed -n 's/^    [^ ].*    REG_SZ    \{0,1\}//p' | head -n 1
}
expect_value() {  # KEY NAME-OR-EMPTY EXPECTED
  local got
  if [ -n "$2" ]; then got="$(reg_value "$1" "$2")"; else got="$(reg_value "$1")"; fi || fail "no value $2 under $1"
  [ "$got" = "$3" ] || fail "$1 ${2:-(default)}: '$got', expected '$3'"
}
key_exists() { run_windows reg query "$1" > /dev/null 2>&1; }

check_entries() {  # REGISTERED-PATH
  expect_value "$class_key" "" "KeshSrvPushX Control"
  expect_value "$class_key\\InprocServer32" "" "$1"
  expect_value "$class_key\\InprocServer32" ThreadingModel "Apartment"
  expect_value "HKCR\\$progid" "" "KeshSrvPushX Control"
  expect_value "HKCR\\$progid\\CLSID" "" "$clsid"
  expect_value "$class_key\\ProgID" "" "$progid"
  expect_value "$class_key\\Version" "" "1.0"
  expect_value "$class_key\\Typelib" "" "$libid"
  expect_value "$class_key\\MiscStatus" "" "0"
  expect_value "$class_key\\MiscStatus\\1" "" "131473"
  expect_value "$class_key\\ToolboxBitmap32" "" "$1,1"
  expect_value "$class_key\\Control" "" ""
  expect_value "$class_key\\Verb" "" ""
  expect_value "$class_key\\Verb\\0" "" "Properties,0,2"
  key_exists "$class_key\\Implemented Categories" && fail "component categories registered"
  key_exists "HKCR\\TypeLib\\$libid\\1.0" || fail "the type library is not registered"
}

# registered_short_path FILE: the module path registered for FILE, a module in a folder with a
# space, which must be its short form: no space, and naming FILE itself. Prints it.
registered_short_path() {
  local registered
  registered="$(reg_value "$class_key\\InprocServer32")" || fail "no InprocServer32 entry"
  case "$registered" in
    *" "*) fail "InprocServer32 keeps the path with its space: $registered" ;;
    *\\Pushcam.ocx) ;;
    *) fail "InprocServer32 is not the module's path: $registered" ;;
  esac
  [ "$(realpath "$(run_windows winepath -u "$registered" | tr -d '\r')")" = "$(realpath "$1")" ] ||
    fail "InprocServer32 $registered is not $1"
  printf '%s\n' "$registered"
}

# The module's unregistration removes the class and ProgID keys and keeps the type library.
check_unregistered() {
  key_exists "$class_key" && fail "the class key is left after unregistering"
  key_exists "HKCR\\$progid" && fail "the ProgID key is left after unregistering"
  key_exists "HKCR\\TypeLib\\$libid\\1.0" || fail "unregistering removed the type library"
}
