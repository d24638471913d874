#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a folder that stands above its own in
# src/layers.txt, naming the file, the line and the include.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root/src"
declare -A rank
n=0
while read -r folder; do
  case $folder in ''|'#'*) continue ;; esac
  rank[$folder]=$n
  n=$((n + 1))
done <layers.txt

status=0
for dir in */; do
  dir=${dir%/}
  if [ -z "${rank[$dir]+x}" ]; then
    echo "layers: src/$dir is not listed in src/layers.txt"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")
    [ "$target" = "$text" ] && continue
    if [ -z "${rank[$target]+x}" ]; then
      echo "layers: src/$file:$line includes from unknown folder: $text"
      status=1
    elif [ "${rank[$target]}" -gt "${rank[$dir]}" ]; then
      echo "layers: src/$file:$line: $dir/ includes from the higher $target/: $text"
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" || true)
done
[ $status -eq 0 ] && echo "layers: every include of src/ goes to its own folder or a lower one"
exit $status
