# Sourced by the scripts that run Windows programs: a private Wine prefix, Xvfb on a free display
# (unless asked to use the caller's display), PulseAudio with a null sink. Everything started
# here is stopped by wine_env_stop (also installed as an EXIT trap), and only that.

WINE_BIN_DIR=/usr/lib/wine
_wine_started_xvfb=""
_wine_started_pulse=""

_wine_wait_for() {  # _wine_wait_for SECONDS COMMAND...
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

wine_env_start() {  # wine_env_start STATE_DIR [use-display]
  local state=$1 use_display=${2:-}
  mkdir -p "$state"
  state=$(cd "$state" && pwd)
  export WINEPREFIX="$state/prefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # Wine's MIDI driver (winealsa.drv, loaded beside the PulseAudio driver, which has none) opens
  # ALSA's sequencer and prints "open /dev/snd/seq failed" where there is none. Without it MCI
  # still opens a .mid and reports its length; wav, mp3 and wma play through PulseAudio.
  [ -e /dev/snd/seq ] || WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv=d"
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  export PATH="$WINE_BIN_DIR:$PATH"
  trap wine_env_stop EXIT
  trap 'wine_env_stop; exit 130' INT
  trap 'wine_env_stop; exit 143' TERM

  if [ -z "$use_display" ] || [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display itself and tells its number.
    rm -f "$state/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$state/display" \
      >"$state/xvfb.log" 2>&1 &
    _wine_started_xvfb=$!
    _wine_wait_for 20 grep -q '[0-9]' "$state/display" || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(tr -dc '0-9' <"$state/display")"
  fi

  export XDG_RUNTIME_DIR="$state/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  if ! pulseaudio --check >/dev/null 2>&1; then
    pulseaudio -D --exit-idle-time=-1 -n --log-target=file:"$state/pulse.log" \
      --load="module-null-sink sink_name=nul" --load=module-native-protocol-unix \
      >/dev/null 2>&1 || true
    if _wine_wait_for 20 pulseaudio --check; then
      _wine_started_pulse=1
    else
      echo "warning: PulseAudio did not start; MCI playback and the mixer will fail" >&2
    fi
  fi

  if [ ! -f "$state/prefix.ready" ]; then
    wine64 wineboot -i </dev/null >/dev/null 2>&1 || true
    wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    wine64 reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      </dev/null >/dev/null 2>&1
    "$WINE_BIN_DIR/wineserver64" -w
    touch "$state/prefix.ready"
  fi
  # A prefix made before Wine's 32-bit half was installed has no 32-bit system folder, and
  # 32-bit programs cannot start in it: an update adds it.
  if [ -x "$WINE_BIN_DIR/wine" ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    wine64 wineboot -u </dev/null >/dev/null 2>&1 || true
    "$WINE_BIN_DIR/wineserver64" -w
  fi
  # Wine looks for the label and serial of drive Z: on a device of its own ("z::" beside the
  # drive's link); without one the 32-bit shell's folder browser is refused the device of "/"
  # and prints "wine: Read access denied for device L"\\??\\Z:\\"..." past WINEDEBUG. A
  # character device is no disk, so Wine reads nothing from it and answers as before (same
  # drive type, volume name and serial), silently.
  local zdev="$WINEPREFIX/dosdevices/z::"
  [ -e "$zdev" ] || [ -L "$zdev" ] || ln -s /dev/null "$zdev"
  # Wine draws the caption buttons with glyphs of its Marlett font, which it looks for in the
  # prefix's Fonts folder; the fonts-wine package installs it elsewhere. Without it the close
  # button shows the letter "r".
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ ! -f "$fonts/marlett.ttf" ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
  fi
  # The dialogs are laid out in "ＭＳ Ｐゴシック". Wine's default stand-in for it is wider and cuts
  # their texts; IPAPGothic (fonts-ipafont-gothic) has about its widths.
  if [ ! -f "$state/fonts.ready" ]; then
    wine64 reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d IPAPGothic /f \
      </dev/null >/dev/null 2>&1 && touch "$state/fonts.ready"
  fi
  # Wine links no fallback font to the fonts it stands in with, so Hangul and symbols in a
  # track's name would be boxes. Under the Japanese locale the panel (a device context's own
  # font) and the tray tip (the status font, "MS Shell Dlg") come out in IPA Gothic, the dialogs
  # ("ＭＳ Ｐゴシック") in IPA PGothic, and Wine looks their links up under the full name it
  # gives the font: the Japanese one here (the English one is linked too). NanumGothic
  # (fonts-nanum) gives them Hangul, Symbola (fonts-symbola) monochrome symbols and emoji of the
  # BMP; characters beyond U+FFFF Wine 8 draws as boxes in any font.
  local faces=('IPAゴシック' 'IPAGothic' 'IPA Pゴシック' 'IPAPGothic')
  local fallbacks='NanumGothic.ttf,NanumGothic\0Symbola_hint.ttf,Symbola'
  # Under another locale (the tests run the player under an English one too) the panel's font is
  # DejaVu Sans Bold, which has no Japanese: IPA Gothic comes first in its links, as Windows links
  # a Japanese font to its Western ones.
  local westerns=('DejaVu Sans' 'DejaVu Sans Bold') westernFallbacks="ipag.ttf,IPAGothic\\0$fallbacks"
  # The marker holds what was linked, so that a prefix linked otherwise is linked again.
  local linked="${faces[*]} -> $fallbacks; ${westerns[*]} -> $westernFallbacks"
  if [ "$(cat "$state/fontlink.ready" 2>/dev/null)" != "$linked" ]; then
    local face
    for face in "${faces[@]}" "${westerns[@]}"; do
      local links=$westernFallbacks
      case $face in IPA*) links=$fallbacks ;; esac
      wine64 reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d "$links" /f </dev/null >/dev/null 2>&1 || linked=""
    done
    [ -z "$linked" ] || printf '%s\n' "$linked" >"$state/fontlink.ready"
  fi
  # The first process after the server starts launches Wine's services, which inherit its
  # standard handles: keep them off the pipes of the programs that follow.
  wine64 wineboot </dev/null >/dev/null 2>&1 || true
}

wine_env_stop() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    "$WINE_BIN_DIR/wineserver64" -k >/dev/null 2>&1 || true
  fi
  if [ -n "$_wine_started_pulse" ]; then
    pulseaudio --kill >/dev/null 2>&1 || true
    _wine_started_pulse=""
  fi
  if [ -n "$_wine_started_xvfb" ]; then
    kill "$_wine_started_xvfb" >/dev/null 2>&1 || true
    wait "$_wine_started_xvfb" 2>/dev/null || true
    _wine_started_xvfb=""
  fi
}

# For services that outlive the script that started them (the test fixtures of CTest): writes
# the environment and what was started to FILE, and reads them back in another process, after
# which wine_env_stop stops exactly that.
wine_env_save() {  # wine_env_save FILE
  trap - EXIT INT TERM
  {
    local name
    for name in WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES LANG LC_ALL PATH DISPLAY \
                XDG_RUNTIME_DIR; do
      printf 'export %s=%q\n' "$name" "${!name-}"
    done
    printf '_wine_started_xvfb=%q\n_wine_started_pulse=%q\n' "$_wine_started_xvfb" \
      "$_wine_started_pulse"
  } >"$1"
}

wine_env_load() {  # wine_env_load FILE
  # shellcheck disable=SC1090
  source "$1"
}
