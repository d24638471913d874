#!/usr/bin/env bash
# Builds the release packages dist/Harmonaut-<version>-win64.zip and -win32.zip, each holding
# Harmonaut.exe, ReadMe.htm and the sample skin picture skin.bmp, and prints their SHA-256. The
# same sources give the same bytes: each program is built afresh in its own folder, links
# without a time stamp, and the zip entries carry fixed dates, order and attributes. The date is
# SOURCE_DATE_EPOCH when set, else the time of the last commit. The version comes from
# project(... VERSION) in CMakeLists.txt. It fails (exit 1, no package written) unless each
# program is byte for byte one that a passing run of tools/test.sh recorded as tested.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${BUILD_DIR:-build}
dist=${DIST_DIR:-dist}

bash tools/install-deps.sh
# shellcheck source=tools/windows-build.sh
source tools/windows-build.sh
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 946684800)
fi
export SOURCE_DATE_EPOCH
mkdir -p "$dist" "$build"

# Only programs that a passing test run ran are packaged: tools/test.sh lists here the SHA-256 of
# each program whose win and e2e tiers passed.
tested="$build/tested-programs.txt"
refused=()
for arch in win64 win32; do
  # Configured as the test command configures the programs it tests (windows_build), afresh.
  out="$build/package-$arch"
  rm -rf "$out"
  windows_build "$arch" "$out" Harmonaut || exit 1
  hash=$(sha256sum "$out/Harmonaut.exe" | cut -d' ' -f1)
  if [ ! -f "$tested" ]; then
    refused+=("$arch: no passing test run is recorded ($tested does not exist)")
  elif ! grep -qx "$arch $hash" "$tested"; then
    refused+=("$arch: Harmonaut.exe $hash is not the program a passing test run recorded in $tested")
  else
    echo "$arch: Harmonaut.exe $hash is byte for byte the one a passing test run ran"
  fi
done
if [ ${#refused[@]} -gt 0 ]; then
  printf 'package: %s\n' "${refused[@]}" >&2
  echo "package: no package written; run bash tools/test.sh on these sources (the win and e2e tiers of both programs must pass), then package again" >&2
  exit 1
fi

for arch in win64 win32; do
  out="$build/package-$arch"
  version=$(tr -d '\n' <"$out/version.txt")
  zip="$dist/Harmonaut-$version-$arch.zip"
  python3 - "$zip" "$SOURCE_DATE_EPOCH" "$out/program/Harmonaut.exe" "$out/program/ReadMe.htm" \
    "$out/program/skin.bmp" <<'EOF'
import os, sys, time, zipfile
target, epoch, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
# Zip dates start in 1980 and have two-second steps.
stamp = time.gmtime(max(epoch, 315532800))
date = (stamp.tm_year, stamp.tm_mon, stamp.tm_mday, stamp.tm_hour, stamp.tm_min,
        stamp.tm_sec - stamp.tm_sec % 2)
with zipfile.ZipFile(target + ".tmp", "w") as archive:
    for path in files:
        info = zipfile.ZipInfo(path.rsplit("/", 1)[-1], date_time=date)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.create_system = 0  # MS-DOS: no Unix owner or mode bits
        info.external_attr = 0x20  # the archive attribute, as Windows sets it
        with open(path, "rb") as f:
            archive.writestr(info, f.read(), compresslevel=9)
os.replace(target + ".tmp", target)
EOF
  sha256sum "$zip"
done
