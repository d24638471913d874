#!/usr/bin/env bash
# Builds Harmonaut, lays out a demo program folder (demo/) whose directories.txt points at
# generated sample music of all four kinds, and starts the player under Wine: on your display
# when DISPLAY is set, else on its own Xvfb. Stop it with its menu's 終了(&X) or Ctrl-C.
#
#   tools/run-demo.sh --check   does the same on its own Xvfb with a fresh demo folder under the
#                               build folder, waits until a track plays, quits the player
#                               through its pop-up menu as a user would (right click, X), and
#                               fails unless it exited with 0 and left no process behind.
#                               It runs in a Wine state folder of its own (build/wine-check:
#                               prefix, Xvfb, PulseAudio), so it stops and counts only its own
#                               processes, never those of a demo or a test run beside it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
check=""
case ${1:-} in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
build=${BUILD_DIR:-build}
demo=${DEMO_DIR:-demo}

bash tools/install-deps.sh
# shellcheck source=tools/windows-build.sh
source tools/windows-build.sh
restart_for_new_locale "$root/tools/run-demo.sh" "$@"
windows_build win64 "$build/win64" Harmonaut || exit 1
build=$(cd "$build" && pwd)

if [ -n "$check" ]; then
  demo="$build/demo-check"
  rm -rf "$demo"
fi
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
if [ -n "$check" ]; then
  wine_env_start "$build/wine-check"
else
  wine_env_start "$build/wine" use-display
  echo "Harmonaut runs on display $DISPLAY with the program folder $demo"
  [ -n "${_wine_started_xvfb:-}" ] && echo "(no display was set: it runs on its own Xvfb; Ctrl-C stops it)"
fi
status=0
# In the background and waited for, so that Ctrl-C reaches the trap that stops the services.
wine64 "$demo/Harmonaut.exe" </dev/null &
player=$!
if [ -z "$check" ]; then
  wait $player || status=$?
  wine_env_stop
  exit "$status"
fi

# The check: what a newcomer would see and do.
fail() {
  echo "demo check: $*" >&2
  kill "$player" 2>/dev/null || true
  exit 1
}
# The X window of the player's status window, once its title names a playing track.
window=""
deadline=$((SECONDS + 90))
until window=$(xdotool search --onlyvisible --name '^Lumeharp 6:.+\.(wav|mp3|wma|mid)$' 2>/dev/null | head -n1) &&
    [ -n "$window" ]; do
  kill -0 "$player" 2>/dev/null || fail "the player ended before its window showed a playing track"
  [ $SECONDS -lt $deadline ] || fail "no window with a playing track within 90 s"
  sleep 0.2
done
echo "demo check: the player shows \"$(xdotool getwindowname "$window")\""
# Its pop-up menu opens on a right click in the window's panel (below the caption); 終了(&X)
# quits.
eval "$(xdotool getwindowgeometry --shell "$window")"
deadline=$((SECONDS + 30))
while kill -0 "$player" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "the player did not quit through its menu within 30 s"
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 2 / 3)) click 3 2>/dev/null || true
  sleep 0.5
  xdotool key x 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$player" 2>/dev/null || break; sleep 0.1; done
done
wait "$player" || status=$?
[ "$status" -eq 0 ] || fail "the player exited with $status"
# Wine's processes of the check's own prefix: the player's must be gone now, and the rest once
# Wine is stopped.
prefix_processes() {
  local p exe
  for p in /proc/[0-9]*; do
    exe=$(readlink "$p/exe" 2>/dev/null) || continue
    case $exe in "$WINE_BIN_DIR"/*) ;; *) continue ;; esac
    { tr '\0' '\n' <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX"; } 2>/dev/null || continue
    echo "${p#/proc/} $(tr '\0' ' ' <"$p/cmdline" 2>/dev/null)"
  done
  return 0
}
left=$(prefix_processes)
left=$(grep -aiF 'harmonaut.exe' <<<"$left" || true)
[ -z "$left" ] || fail "the player left processes behind: $left"
wine_env_stop
sleep 1
left=$(prefix_processes)
[ -z "$left" ] || fail "processes of the Wine prefix left behind: $left"
echo "demo check: the player showed a playing track, quit through its menu and exited with 0"
