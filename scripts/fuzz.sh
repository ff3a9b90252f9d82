#!/usr/bin/env bash
# fuzz.sh TARGET SECONDS [libFuzzer flags...] — builds the fuzz targets with Clang in
# build-fuzz/, seeds TARGET's corpus from the built content (and fuzz/seeds/), and runs
# it for SECONDS. TARGET "all" runs every target: in turn (the CI smoke run), or
# TW_FUZZ_PARALLEL at a time (niced). The corpus grows in build-fuzz/fuzz/corpus/TARGET;
# a crash or a hang is written to build-fuzz/fuzz/crashes/TARGET/ and fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 2 ]; then
  echo "usage: fuzz.sh TARGET|all SECONDS [libFuzzer flags...]; targets: $(cd "$root/fuzz" && ls *_fuzz.cpp | sed 's/_fuzz.cpp//' | tr '\n' ' ')" >&2
  exit 2
fi
target="$1" seconds="$2"; shift 2
build="$root/build-fuzz"

"$root/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTW_FUZZ=ON -DTW_TESTS=OFF -DTW_BENCH=OFF -DTW_SERVER=OFF
fi
if [ "$target" = all ]; then
  targets=($(cd "$root/fuzz" && ls *_fuzz.cpp | sed 's/_fuzz.cpp//'))
else
  [ -f "$root/fuzz/${target}_fuzz.cpp" ] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
  targets=("$target")
fi
cmake --build "$build" -j "${TW_JOBS:-3}" --target tw_content "${targets[@]/#/fuzz_}"

# The value of a "// Name: value" line at the top of a target's file.
header() { sed -n "s|^// $2: ||p" "$root/fuzz/$1_fuzz.cpp" | head -1; }

seed() {  # seed TARGET CORPUS
  local pattern
  for pattern in $(header "$1" Seeds); do
    if [[ "$pattern" == @* ]]; then
      compgen -G "$root/${pattern#@}" >/dev/null && cp -n $root/${pattern#@} "$2/"
    else
      compgen -G "$build/content/$pattern" >/dev/null && cp -n $build/content/$pattern "$2/"
    fi
  done
  return 0
}

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null TW_CONTENT_DIR="$build/content"
run() {  # run TARGET [libFuzzer flags...]
  local t="$1"; shift
  local corpus="$build/fuzz/corpus/$t" crashes="$build/fuzz/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  seed "$t" "$corpus"
  # An input that takes longer than this is a hang, and fails the run like a crash.
  local flags=(-max_total_time="$seconds" -timeout=25 -print_final_stats=1 -artifact_prefix="$crashes/")
  local dict="$(header "$t" Dictionary)"
  [ -n "$dict" ] && flags+=(-dict="$root/fuzz/$dict")
  flags+=($(header "$t" Options))
  echo "fuzz: $t for ${seconds}s"
  (cd "$build" && nice "$build/fuzz/fuzz_$t" "${flags[@]}" "$@" "$corpus")
}

parallel="${TW_FUZZ_PARALLEL:-1}"
status=0
for t in "${targets[@]}"; do
  if [ "$parallel" -le 1 ]; then
    run "$t" "$@" || status=1
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || status=1; done
  run "$t" "$@" >"$build/fuzz/$t.log" 2>&1 &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || status=1; done
exit $status
