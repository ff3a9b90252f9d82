#!/usr/bin/env bash
# Builds the game with both compilers and runs the whole suite with each:
#   build-asan   GCC, AddressSanitizer and UndefinedBehaviorSanitizer, Debug
#   build-clang  Clang, optimised (RelWithDebInfo)
# Arguments go to both CTest runs (-L unit, -R Bot, ...). TW_JOBS caps the parallel jobs;
# TW_WERROR=ON (as in CI) makes every warning an error.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh"
jobs="${TW_JOBS:-$(nproc)}"
common=(-DTW_WERROR="${TW_WERROR:-OFF}")
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

suite() {  # suite DIR COMPILER CMAKE-OPTIONS... -- CTEST-ARGS...
  local dir="$1" compiler="$2"; shift 2
  local options=()
  while [ "$1" != "--" ]; do options+=("$1"); shift; done
  shift
  echo "=== $dir: building with $compiler"
  "$root/scripts/build.sh" "$dir" -DCMAKE_CXX_COMPILER="$compiler" "${common[@]}" "${options[@]}"
  echo "=== $dir: testing"
  (cd "$dir" && ctest --output-on-failure --timeout 600 -j "$jobs" "$@")
}

suite "$root/build-asan" g++ -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON -- "$@"
suite "$root/build-clang" clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -- "$@"
