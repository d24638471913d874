#!/usr/bin/env bash
# Builds Harmonaut, lays out a demo program folder (demo/) whose directories.txt points at
# generated sample music of all four kinds, and starts the player under Wine: on your display
# when DISPLAY is set, else on its own Xvfb. Stop it with its menu's 終了(&X) or Ctrl-C.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${BUILD_DIR:-build}
demo=${DEMO_DIR:-demo}

bash tools/install-deps.sh
cmake -S . -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw64.cmake \
  -DCMAKE_BUILD_TYPE=Release >"$build/win64-configure.log" 2>&1 || { cat "$build/win64-configure.log"; exit 1; }
cmake --build "$build/win64" -j"$(nproc)" --target Harmonaut >"$build/win64-build.log" 2>&1 ||
  { cat "$build/win64-build.log"; exit 1; }

mkdir -p "$demo"
demo=$(cd "$demo" && pwd)
cp "$build/win64/program/"* "$demo/"
bash tools/make-music.sh "$demo/music" 20
win_music="Z:${demo//\//\\}\\music"
# A folder list and an extension filter of the player's own formats: one folder, all kinds on.
[ -f "$demo/directories.txt" ] || printf '%s\r\n' "$win_music" >"$demo/directories.txt"
[ -f "$demo/types.dat" ] || printf '\x01\x01\x01\x01' >"$demo/types.dat"

# shellcheck source=tools/wine-env.sh
source tools/wine-env.sh
wine_env_start "$build/wine" use-display
echo "Harmonaut runs on display $DISPLAY with the program folder $demo"
[ -n "${_wine_started_xvfb:-}" ] && echo "(no display was set: it runs on its own Xvfb; Ctrl-C stops it)"
status=0
# In the background and waited for, so that Ctrl-C reaches the trap that stops the services.
wine64 "$demo/Harmonaut.exe" </dev/null &
wait $! || status=$?
wine_env_stop
exit "$status"
