#!/usr/bin/env bash
# The Wine side of CTest in a Windows build folder:
#   ctest-wine.sh start STATE_DIR   starts Xvfb, PulseAudio and the Wine prefix (a fixture)
#   ctest-wine.sh run STATE_DIR PROGRAM ARGS...   runs a Windows program there (the emulator)
#   ctest-wine.sh stop STATE_DIR    stops what start started (the fixture's clean-up)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/wine-env.sh
source "$root/tools/wine-env.sh"
mode=$1 state=$2
shift 2
case $mode in
  start)
    # Services a previous run left behind (a killed ctest) are stopped first.
    if [ -f "$state/ctest-env.sh" ]; then
      wine_env_load "$state/ctest-env.sh"
      wine_env_stop
      rm -f "$state/ctest-env.sh"
    fi
    wine_env_start "$state"
    wine_env_save "$state/ctest-env.sh"
    ;;
  run)
    [ -f "$state/ctest-env.sh" ] || { echo "the Wine services were not started" >&2; exit 1; }
    wine_env_load "$state/ctest-env.sh"
    # Should the server have ended since, the first process starts Wine's services again:
    # keep them off the pipes through which CTest reads the test's output.
    wine64 wineboot </dev/null >/dev/null 2>&1 || true
    exec wine64 "$@"
    ;;
  stop)
    if [ -f "$state/ctest-env.sh" ]; then
      wine_env_load "$state/ctest-env.sh"
      wine_env_stop
      rm -f "$state/ctest-env.sh"
    fi
    ;;
  *)
    echo "usage: $0 start|run|stop STATE_DIR [PROGRAM ARGS...]" >&2
    exit 2
    ;;
esac
