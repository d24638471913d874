#!/usr/bin/env bash
# Generates short sample tracks of the four kinds into a folder:
#   tools/make-music.sh DIR [SECONDS]
set -euo pipefail
dir=$1
seconds=${2:-3}
mkdir -p "$dir"
stamp="$dir/.made-$seconds"
[ -f "$stamp" ] && exit 0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 22050 -c 2 -b 16 "$dir/Sine A.wav" synth "$seconds" sine 440 vol 0.3
sox -n -r 22050 -c 2 -b 16 "$tmp/b.wav" synth "$seconds" sine 660 vol 0.3
lame --quiet -b 64 "$tmp/b.wav" "$dir/Sine B.mp3"
sox -n -r 22050 -c 2 -b 16 "$tmp/c.wav" synth "$seconds" sine 550 vol 0.3
ffmpeg -loglevel error -y -i "$tmp/c.wav" -c:a wmav2 -b:a 64k "$dir/Sine C.wma"
# A MIDI file: header chunk, one track with a note on, a note off and the end of the track.
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00\x0d\x00\x90\x3c\x40\x83\x60\x80\x3c\x40\x00\xff\x2f\x00' \
  >"$dir/Tune D.mid"
touch "$stamp"
