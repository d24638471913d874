#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine: the catalogue scan, the window region, the idle
# paint pass, start-up, the gap between tracks and idle CPU of the player, what is heard of a
# track's start, a change and a natural end beside a bare MCI program, and the soak of 2,000
# track changes.
#   tools/bench.sh [scan|region|paint|player|heard|soak ...]   (default: all)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${BUILD_DIR:-build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
which=("$@")
[ ${#which[@]} -gt 0 ] || which=(scan region paint player heard soak)
want() { local t; for t in "${which[@]}"; do [ "$t" = "$1" ] && return 0; done; return 1; }
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

bash tools/install-deps.sh
# shellcheck source=tools/windows-build.sh
source tools/windows-build.sh
restart_for_new_locale "$root/tools/bench.sh" "$@"
windows_build win64 "$build/win64" || exit 1
bash tools/make-music.sh "$build/fixtures/music"
music=$(windows_path "$build/fixtures/music")
exe=$(windows_path "$build/win64/Harmonaut.exe")

# shellcheck source=tools/wine-env.sh
source tools/wine-env.sh
wine_env_start "$build/wine"
# run NAME SECONDS PROGRAM ARGS...
run() {
  echo "== $1"
  local limit=$2; shift 2
  timeout --kill-after=15 "$limit" wine64 "$@" 2>&1 | grep --line-buffered -av '^ALSA lib' || echo "== timed out or failed"
}
want scan && run scan 900 "$build/win64/scan_bench_win32.exe"
want region && run region 900 "$build/win64/region_bench_win32.exe"
want paint && run paint 900 "$build/win64/paint_idle_win32.exe"
want player && run player 900 "$build/win64/player_bench_win32.exe" "$exe" "$music" 60
if want heard; then
  bash tools/make-music.sh "$build/fixtures/music-long" 8 steps
  run heard 900 "$build/win64/heard_bench_win32.exe" "$exe" \
    "$(windows_path "$build/fixtures/music-long")" 3
fi
want soak && run soak 3600 "$build/win64/soak_bench_win32.exe" "$exe" "$music\\Sine A.wav" 2000
wine_env_stop
