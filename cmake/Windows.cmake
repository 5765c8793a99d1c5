# The Windows cross build (a mingw-w64 toolchain file from cmake/toolchains): JPEG and
# GoogleTest cross-built from Debian's sources and cached in the build folder, and the tests
# run under Wine with a prefix of their own in the build folder.
string(REGEX MATCH "^[^-]+" pushcam_windows_arch "${PUSHCAM_MINGW_TRIPLE}")
set(PUSHCAM_WINDOWS_DEPS ${CMAKE_BINARY_DIR}/windows-deps CACHE PATH
  "Folder of the cross-built libraries (built there when missing)")
execute_process(
  COMMAND ${CMAKE_SOURCE_DIR}/tools/build-windows-deps.sh ${pushcam_windows_arch} ${PUSHCAM_WINDOWS_DEPS}
  RESULT_VARIABLE deps_result)
if(deps_result)
  message(FATAL_ERROR "Cross-building the libraries for ${pushcam_windows_arch} failed")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${PUSHCAM_WINDOWS_DEPS}/install)

add_compile_definitions(NOMINMAX _WIN32_WINNT=0x0601)

# Every test program runs under Wine, quietly, without its .NET and HTML engine installers.
# tools/run-windows-tests.sh removes the prefix before each run, so every run starts fresh.
if(pushcam_windows_arch STREQUAL "x86_64")
  find_program(PUSHCAM_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
else()
  find_program(PUSHCAM_WINE NAMES wine)
endif()
if(NOT PUSHCAM_WINE)
  message(WARNING "No Wine found: the tests cannot run until tools/install-windows-deps.sh installs it")
endif()
set(PUSHCAM_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
  /usr/bin/env WINEPREFIX=${PUSHCAM_WINEPREFIX} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=" ${PUSHCAM_WINE})
# Tests are listed when CTest runs (under Wine), so building needs no Wine at all.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
include(${CMAKE_CURRENT_LIST_DIR}/WindowsTestFilters.cmake)
