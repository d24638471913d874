#!/usr/bin/env bash
# Builds Harmonaut and runs every test tier: core (native, sanitizers), win (under Wine) and
# e2e (the program under Wine). Usage: tools/test.sh [core|win|e2e|fuzz ...] (default: all).
# BUILD_DIR overrides the build folder (default: build); FUZZ_SECONDS the time per fuzzer.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${BUILD_DIR:-build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
tiers=("$@")
[ ${#tiers[@]} -gt 0 ] || tiers=(core win e2e fuzz)
# The Windows name of a Linux path under Wine's drive Z:.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
want() { local t; for t in "${tiers[@]}"; do [ "$t" = "$1" ] && return 0; done; return 1; }
jobs=$(nproc)

bash tools/install-deps.sh

total_passed=0
total_failed=0
failed_tiers=()

# The folders of src/ include downwards only; a wrong include fails the run before any build.
bash tools/check-layers.sh || failed_tiers+=("layers")

# run_gtest TIER TIMEOUT COMMAND...: runs one gtest binary, counts its results.
run_gtest() {
  local tier=$1 limit=$2; shift 2
  local log="$build/$tier.log" status=0
  echo "== tier $tier"
  local started=$SECONDS
  timeout --kill-after=15 "$limit" "$@" 2>&1 | tee "$log" || status=$?
  local passed failed
  passed=$(grep -aoE '^\[  PASSED  \] [0-9]+ test' "$log" | grep -oE '[0-9]+' | tail -n1 || true)
  failed=$( (grep -aE '^\[  FAILED  \] [A-Za-z_]' "$log" || true) | sort -u | wc -l)
  passed=${passed:-0}; failed=${failed:-0}
  echo "== tier $tier: $passed passed, $failed failed, $((SECONDS - started)) s (exit $status)"
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ] || [ "$passed" -eq 0 ]; then
    [ "$status" -eq 124 ] && echo "== tier $tier timed out after $limit s"
    [ "$passed" -eq 0 ] && echo "== tier $tier ran no test"
    failed_tiers+=("$tier")
  fi
}

if want core || want fuzz; then
  cmake -S . -B "$build/native" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DHARMONAUT_FUZZ=ON >"$build/native-configure.log"
  cmake --build "$build/native" -j"$jobs" >"$build/native-build.log" 2>&1 ||
    { cat "$build/native-build.log"; exit 1; }
fi
if want win || want e2e; then
  # ctest in build/win64 shares the Wine prefix of this command.
  cmake -S . -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DHARMONAUT_WINE_STATE="$build/wine" >"$build/win64-configure.log"
  cmake --build "$build/win64" -j"$jobs" >"$build/win64-build.log" 2>&1 ||
    { cat "$build/win64-build.log"; exit 1; }
  # The 32-bit program only has to compile and link, so that structure sizes stay honest.
  cmake -S . -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw32.cmake \
    -DCMAKE_BUILD_TYPE=Release -DHARMONAUT_TESTS=OFF >"$build/win32-configure.log"
  cmake --build "$build/win32" -j"$jobs" --target Harmonaut >"$build/win32-build.log" 2>&1 ||
    { cat "$build/win32-build.log"; exit 1; }
fi

if want core; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_gtest core 600 "$build/native/core_tests" --gtest_brief=1
fi

if want fuzz; then
  echo "== fuzzers"
  fuzz_seconds=${FUZZ_SECONDS:-10}
  for f in "$build"/native/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="$build/corpus/$name"; mkdir -p "$corpus"
    if ! timeout --kill-after=15 $((fuzz_seconds + 60)) "$f" -max_total_time="$fuzz_seconds" \
        -print_final_stats=0 "$corpus" >"$build/$name.log" 2>&1; then
      tail -n 40 "$build/$name.log"
      echo "== fuzzer $name found a fault"
      failed_tiers+=("fuzz:$name")
    else
      echo "== fuzzer $name: $(grep -aoE 'Done [0-9]+ runs' "$build/$name.log" | tail -n1), no finding"
    fi
  done
fi

if want win || want e2e; then
  # shellcheck source=tools/wine-env.sh
  source tools/wine-env.sh
  bash tools/make-music.sh "$build/fixtures/music"
  export HARMONAUT_MUSIC="$(windows_path "$build/fixtures/music")"
  wine_env_start "$build/wine"
  if want win; then
    run_gtest win 900 wine64 "$build/win64/win_tests.exe" --gtest_brief=1
  fi
  if want e2e; then
    HARMONAUT_EXE="$(windows_path "$build/win64/Harmonaut.exe")" \
      run_gtest e2e 1500 wine64 "$build/win64/e2e_tests.exe" --gtest_brief=1
  fi
  wine_env_stop
  # The Wine tiers run with a quiet Wine: its MIDI probe must not print ALSA's complaints.
  for log in "$build/win.log" "$build/e2e.log"; do
    if [ -f "$log" ] && grep -aq 'ALSA lib' "$log"; then
      echo "== $(basename "$log"): Wine printed ALSA lines:"
      grep -a 'ALSA lib' "$log" | sort -u | head -n 3
      failed_tiers+=("quiet-wine")
    fi
  done
fi

echo
if [ ${#failed_tiers[@]} -gt 0 ]; then
  echo "failed: ${failed_tiers[*]}"
  echo "$total_passed passed, $total_failed failed"
  exit 1
fi
echo "$total_passed passed, $total_failed failed"
