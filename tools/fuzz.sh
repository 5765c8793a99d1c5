#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz/
# and runs each for SECONDS (default 60) from its seed corpus in tests/fuzz/corpus/.
# New inputs go to build-fuzz/corpus/, never into the repository; crashes to build-fuzz/crashes/.
# PUSHCAM_FUZZ_JOBS=N runs N targets at a time (default 1).
#   tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PUSHCAM_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true

PUSHCAM_EXTRA_PACKAGES="clang libclang-rt-14-dev" "$root/tools/install-deps.sh"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
echo "fuzz: configuring in $build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPUSHCAM_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
echo "fuzz: building"
cmake --build "$build" -j "$(nproc)" --target fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
mkdir -p "$build/crashes"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs="${PUSHCAM_FUZZ_JOBS:-1}"

# Runs one target and leaves its one-line result in build-fuzz/fuzz_TARGET.result.
run_target() {
  local target="$1" corpus="$build/corpus/$1" log="$build/fuzz_$1.log" result="$build/fuzz_$1.result"
  mkdir -p "$corpus"
  if "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$target-" "$corpus" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1; then
    local summary coverage
    summary="$(grep -E '^stat::number_of_executed_units' "$log" | tail -1)"
    coverage="$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)"
    echo "fuzz: $target passed ($seconds s, ${coverage:-cov: ?}, ${summary##*: } runs)" >"$result"
  else
    echo "FAILED" >"$result"
  fi
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$target" &
done
wait
failed=0
for target in "${targets[@]}"; do
  if grep -q '^fuzz: ' "$build/fuzz_$target.result"; then
    cat "$build/fuzz_$target.result"
  else
    echo "fuzz: $target FAILED, see $build/fuzz_$target.log and $build/crashes/" >&2
    tail -30 "$build/fuzz_$target.log" >&2
    failed=1
  fi
done
exit $failed
