#!/usr/bin/env bash
# Generates short sample tracks of the four kinds into a folder (with "steps", also two tracks
# whose pitch tells the second):
#   tools/make-music.sh DIR [SECONDS] [steps]
set -euo pipefail
dir=$1
seconds=${2:-3}
steps=${3:-}
mkdir -p "$dir"
stamp="$dir/.made-$seconds"
[ -f "$stamp" ] && { [ -z "$steps" ] || [ -f "$dir/.made-steps" ]; } && exit 0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Tracks whose pitch tells the second: 300, 600 and 900 Hz, a second each, then 4 s at 1,200 Hz,
# for the tests that hear how much of a first second is played.
if [ -n "$steps" ] && [ ! -f "$dir/.made-steps" ]; then
  for hz in 300 600 900; do sox -n -r 44100 -c 2 -b 16 "$tmp/$hz.wav" synth 1 sine $hz vol 0.3; done
  sox -n -r 44100 -c 2 -b 16 "$tmp/1200.wav" synth 4 sine 1200 vol 0.3
  sox "$tmp/300.wav" "$tmp/600.wav" "$tmp/900.wav" "$tmp/1200.wav" "$dir/Steps E.wav"
  lame --quiet -b 128 "$dir/Steps E.wav" "$dir/Steps F.mp3"
  touch "$dir/.made-steps"
fi
[ -f "$stamp" ] && exit 0
sox -n -r 22050 -c 2 -b 16 "$dir/Sine A.wav" synth "$seconds" sine 440 vol 0.3
sox -n -r 22050 -c 2 -b 16 "$tmp/b.wav" synth "$seconds" sine 660 vol 0.3
lame --quiet -b 64 "$tmp/b.wav" "$dir/Sine B.mp3"
sox -n -r 22050 -c 2 -b 16 "$tmp/c.wav" synth "$seconds" sine 550 vol 0.3
ffmpeg -loglevel error -y -i "$tmp/c.wav" -c:a wmav2 -b:a 64k "$dir/Sine C.wma"
# A MIDI file: header chunk, one track with a note on, a note off and the end of the track.
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00\x0d\x00\x90\x3c\x40\x83\x60\x80\x3c\x40\x00\xff\x2f\x00' \
  >"$dir/Tune D.mid"
touch "$stamp"
