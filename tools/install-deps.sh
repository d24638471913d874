#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Harmonaut need.
# Installs only what is missing; safe to run again.
set -euo pipefail

packages=(
  cmake make g++ clang libclang-rt-14-dev googletest libgtest-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine64 xvfb xauth x11-utils xdotool imagemagick pulseaudio pulseaudio-utils
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly
  gstreamer1.0-plugins-bad gstreamer1.0-libav
  locales fonts-ipafont-gothic fonts-wine fonts-nanum fonts-symbola
  sox lame ffmpeg python3
)
# The 32-bit program runs under Wine's 32-bit half, which needs the i386 architecture; its MCI
# plays mp3 and wma through the i386 GStreamer and reaches PulseAudio through the i386 client.
packages_i386=(
  wine32 gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly
  gstreamer1.0-plugins-bad gstreamer1.0-libav libpulse0
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
for p in "${packages_i386[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p:i386" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p:i386")
  fi
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Locales for Wine's ANSI code page, which follows the process's locale: Japanese gives 932, the
# program's own; English gives 1252, a Western Windows, on which the tests run the player too.
generate=0
for locale in ja_JP en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8$"; then
    if ! grep -q "^$locale.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$locale.UTF-8 UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    generate=1
  fi
done
[ "$generate" -eq 0 ] || "${sudo_cmd[@]}" locale-gen >/dev/null
