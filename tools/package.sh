#!/usr/bin/env bash
# Builds the release packages dist/Harmonaut-<version>-win64.zip and -win32.zip, each holding
# Harmonaut.exe, ReadMe.htm and the sample skin picture skin.bmp, and prints their SHA-256. The
# same sources give the same bytes: each program is built afresh in its own folder, links
# without a time stamp, and the zip entries carry fixed dates, order and attributes. The date is
# SOURCE_DATE_EPOCH when set, else the time of the last commit. The version comes from
# project(... VERSION) in CMakeLists.txt.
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

for arch in win64 win32; do
  # Configured as the test command configures the programs it tests (windows_build), afresh.
  out="$build/package-$arch"
  rm -rf "$out"
  windows_build "$arch" "$out" Harmonaut || exit 1
  tested="$build/$arch/Harmonaut.exe"
  if [ -f "$tested" ]; then
    if cmp -s "$tested" "$out/Harmonaut.exe"; then
      echo "$arch: Harmonaut.exe is byte for byte the one the tests ran ($tested)"
    else
      echo "$arch: Harmonaut.exe differs from $tested: run the test command on these sources"
    fi
  fi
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
