#!/usr/bin/env bash
# Builds and runs tests under a sanitizer, in its own build folder.
#   tools/sanitize.sh address   AddressSanitizer and UndefinedBehaviorSanitizer, the whole suite
#   tools/sanitize.sh thread    ThreadSanitizer, the viewer's control, client, display and live-view tests
# Extra arguments go to ctest (e.g. -R control_tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-}"
shift || true

case "$kind" in
  address)
    flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
    selection=()
    # The tests' allocation hook replaces operator new with malloc, so its blocks are freed with free.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:alloc_dealloc_mismatch=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"
    ;;
  thread)
    flags="-fsanitize=thread -fno-omit-frame-pointer"
    selection=(-R '^(platform_core_tests|control_tests|client_tests|display_tests|live_view_tests|captions_tests)\.')
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/tsan.supp"
    ;;
  *)
    echo "usage: tools/sanitize.sh address|thread [ctest arguments]" >&2
    exit 2
    ;;
esac

build="$root/build-$kind"
"$root/tools/install-deps.sh"
echo "sanitize: configuring $kind build in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
echo "sanitize: building"
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600 "${selection[@]}" "$@"
