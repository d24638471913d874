# Sourced by the scripts that build the Windows programs, so that the programs the tests run,
# the demo and the release packages are configured one way and built with the same flags.

# windows_build ARCH FOLDER [TARGET]: configures FOLDER for ARCH (win64 or win32) and builds
# TARGET (everything when none is given). Logs go to FOLDER-configure.log and FOLDER-build.log,
# and are shown on failure. The tests' Wine prefix (for ctest) is the folder wine beside FOLDER.
windows_build() {
  local arch=$1 dir=$2 target=${3:-}
  local toolchain
  case $arch in
    win64) toolchain=cmake/mingw64.cmake ;;
    win32) toolchain=cmake/mingw32.cmake ;;
    *) echo "windows_build: unknown architecture $arch" >&2; return 2 ;;
  esac
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DHARMONAUT_WINE_STATE="$(dirname "$dir")/wine" >"$dir-configure.log" 2>&1 ||
    { cat "$dir-configure.log"; return 1; }
  local targets=()
  [ -n "$target" ] && targets=(--target "$target")
  cmake --build "$dir" -j"$(nproc)" "${targets[@]}" >"$dir-build.log" 2>&1 ||
    { cat "$dir-build.log"; return 1; }
}

# After install-deps.sh has generated the Japanese locale, a shell that was already running
# cannot switch to it (the C library looked for it once, at the first setlocale) and warns
# on every assignment of LC_ALL: such a shell runs its script again in a fresh one.
#   restart_for_new_locale "$0" "$@"
restart_for_new_locale() {
  if [ -z "${HARMONAUT_FRESH_SHELL:-}" ] && (export LC_ALL=ja_JP.UTF-8) 2>&1 | grep -q setlocale; then
    exec env HARMONAUT_FRESH_SHELL=1 bash "$@"
  fi
}
