#!/usr/bin/env bash
# Builds Harmonaut and runs every test tier: core (native, sanitizers), win (under Wine) and
# e2e (the program under Wine), the last two for each program that ships (win64 and win32).
# Usage: tools/test.sh [core|win|e2e|fuzz ...] (default: all). BUILD_DIR overrides the build
# folder (default: build); FUZZ_SECONDS the time per fuzzer; ARCHS the Windows programs
# (default: "win64 win32").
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
read -r -a archs <<<"${ARCHS:-win64 win32}"

bash tools/install-deps.sh
# shellcheck source=tools/windows-build.sh
source tools/windows-build.sh
restart_for_new_locale "$root/tools/test.sh" "$@"
# shellcheck source=tools/gtest-env.sh
source tools/gtest-env.sh
drop_gtest_environment

total_passed=0
total_failed=0
failed_tiers=()
# One line per tier that was meant to run, for the totals: a tier that did not run shows.
summary=()

# The folders of src/ include downwards only; a wrong include fails the run before any build.
bash tools/check-layers.sh || failed_tiers+=("layers")

# run_gtest TIER TIMEOUT COMMAND...: runs one gtest binary, counts its results.
run_gtest() {
  local tier=$1 limit=$2; shift 2
  local log="$build/${tier//\//-}.log" status=0
  echo "== tier $tier"
  local started=$SECONDS
  timeout --kill-after=15 "$limit" "$@" 2>&1 | tee "$log" || status=$?
  local passed failed
  passed=$(grep -aoE '^\[  PASSED  \] [0-9]+ test' "$log" | grep -oE '[0-9]+' | tail -n1 || true)
  failed=$( (grep -aE '^\[  FAILED  \] [A-Za-z_]' "$log" || true) | sort -u | wc -l)
  passed=${passed:-0}; failed=${failed:-0}
  echo "== tier $tier: $passed passed, $failed failed, $((SECONDS - started)) s (exit $status)"
  summary+=("$(printf '%-15s %4d passed, %d failed, %d s' "$tier" "$passed" "$failed" \
    $((SECONDS - started)))")
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ] || [ "$passed" -eq 0 ]; then
    [ "$status" -eq 124 ] && echo "== tier $tier timed out after $limit s"
    [ "$passed" -eq 0 ] && echo "== tier $tier ran no test"
    failed_tiers+=("$tier")
  fi
}

# record_tested ARCH: once both Wine tiers of ARCH passed, notes the SHA-256 of the program they
# ran in $build/tested-programs.txt (a line "ARCH SHA-256" per program); tools/package.sh
# packages only programs noted there.
declare -A built_hash=()
record_tested() {
  local arch=$1 t hash list="$build/tested-programs.txt"
  for t in "${failed_tiers[@]}"; do
    case $t in "$arch"/*|quiet-wine) return 0 ;; esac
  done
  hash=$(sha256sum "$build/$arch/Harmonaut.exe" | cut -d' ' -f1)
  if [ "$hash" != "${built_hash[$arch]}" ]; then
    echo "== $arch: Harmonaut.exe was rebuilt while the tests ran; not recorded as tested"
    return 0
  fi
  { grep -v "^$arch " "$list" 2>/dev/null || true; echo "$arch $hash"; } >"$list.tmp"
  mv "$list.tmp" "$list"
  echo "== $arch: Harmonaut.exe $hash recorded as tested in $list"
}

if want core || want fuzz; then
  cmake -S . -B "$build/native" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DHARMONAUT_FUZZ=ON >"$build/native-configure.log"
  cmake --build "$build/native" -j"$jobs" >"$build/native-build.log" 2>&1 ||
    { cat "$build/native-build.log"; exit 1; }
fi
if want win || want e2e; then
  for arch in "${archs[@]}"; do
    windows_build "$arch" "$build/$arch" || exit 1
    built_hash[$arch]=$(sha256sum "$build/$arch/Harmonaut.exe" | cut -d' ' -f1)
    echo "== $arch: Harmonaut.exe ${built_hash[$arch]}"
  done
fi

if want core; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_gtest core 600 "$build/native/core_tests" --gtest_brief=1
fi

if want fuzz; then
  echo "== fuzzers"
  fuzz_seconds=${FUZZ_SECONDS:-10}
  fuzzers=0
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
    fuzzers=$((fuzzers + 1))
  done
  summary+=("$(printf '%-15s %4d fuzzers, %d with a finding' fuzz "$fuzzers" \
    "$(printf '%s\n' "${failed_tiers[@]}" | grep -c '^fuzz:' || true)")")
fi

if want win || want e2e; then
  # shellcheck source=tools/wine-env.sh
  source tools/wine-env.sh
  bash tools/make-music.sh "$build/fixtures/music"
  export HARMONAUT_MUSIC="$(windows_path "$build/fixtures/music")"
  # Long enough to record the middle of a track (the heard volume), and tracks whose pitch
  # tells the second (how much of a first second is heard).
  bash tools/make-music.sh "$build/fixtures/music-long" 8 steps
  export HARMONAUT_LONG_MUSIC="$(windows_path "$build/fixtures/music-long")"
  wine_env_start "$build/wine"
  for arch in "${archs[@]}"; do
    if want win; then
      run_gtest "$arch/win" 900 wine64 "$build/$arch/win_tests.exe" --gtest_brief=1 \
        --gtest_filter=-HeardVolume.*
      # What is heard, in a process of its own: after the wide-name tests' DirectShow plays,
      # Wine's PulseAudio driver can abort the process while the null sink is recorded.
      run_gtest "$arch/heard" 300 wine64 "$build/$arch/win_tests.exe" --gtest_brief=1 \
        --gtest_filter=HeardVolume.*
    fi
    if want e2e; then
      HARMONAUT_EXE="$(windows_path "$build/$arch/Harmonaut.exe")" \
        run_gtest "$arch/e2e" 1500 wine64 "$build/$arch/e2e_tests.exe" --gtest_brief=1
      # The program on a Western Windows (code page 1252: Wine takes it from the locale of the
      # processes the tests start) and with Windows' UTF-8 setting (65001: a copy of the program
      # whose manifest asks for it) must show the same texts and write the same bytes.
      if [ "$arch" = win64 ]; then
        HARMONAUT_EXE="$(windows_path "$build/$arch/Harmonaut.exe")" HARMONAUT_CODE_PAGE=1252 \
          run_gtest "$arch/e2e-1252" 1500 env LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 \
          wine64 "$build/$arch/e2e_tests.exe" --gtest_brief=1
        HARMONAUT_EXE="$(windows_path "$build/$arch/Harmonaut.exe")" HARMONAUT_CODE_PAGE=65001 \
          run_gtest "$arch/e2e-65001" 1500 wine64 "$build/$arch/e2e_tests.exe" --gtest_brief=1
      fi
    fi
  done
  wine_env_stop
  # The Wine tiers run with a quiet Wine: its MIDI probe must not print ALSA's complaints, nor
  # its volume probe of drive Z: a refused device (tools/wine-env.sh).
  noise='ALSA lib|Read access denied for device'
  for log in "$build"/win*-win.log "$build"/win*-heard.log "$build"/win*-e2e*.log; do
    if [ -f "$log" ] && grep -aqE "$noise" "$log"; then
      echo "== $(basename "$log"): Wine printed noise:"
      grep -aE "$noise" "$log" | sort -u | head -n 3
      failed_tiers+=("quiet-wine")
    fi
  done
  if want win && want e2e; then
    for arch in "${archs[@]}"; do record_tested "$arch"; done
  fi
fi

echo
for line in "${summary[@]}"; do echo "$line"; done
if [ ${#failed_tiers[@]} -gt 0 ]; then
  echo "failed: ${failed_tiers[*]}"
  echo "$total_passed passed, $total_failed failed"
  exit 1
fi
echo "$total_passed passed, $total_failed failed"
