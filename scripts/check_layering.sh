#!/usr/bin/env bash
# Fails when a file includes a header of a folder that stands on the same or a higher line of
# layers.txt than its own folder (an include that runs back up). Tests, scripts and benchmarks
# stand above everything and are not checked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
declare -A height=()
level=0
while read -r line; do
  line=${line%%#*}
  [ -z "${line// }" ] && continue
  level=$((level + 1))
  for folder in $line; do height[$folder]=$level; done
done < "$root/layers.txt"

status=0
cd "$root"
for folder in "${!height[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line target; do
    other=${target%%/*}
    [ "$other" = "$folder" ] && continue
    if [ -z "${height[$other]:-}" ]; then
      echo "$file:$line: includes $target from the folder '$other', which layers.txt does not list"
      status=1
    elif [ "${height[$other]}" -ge "${height[$folder]}" ]; then
      echo "$file:$line: '$folder' includes $target from '$other', which is not below it in layers.txt"
      status=1
    fi
  done < <(grep -rnoE '^#include "[a-z_]+/[^"]+"' --include='*.h' --include='*.cpp' "$folder" \
             | sed -E 's/:#include "([^"]+)"$/:\1/')
done
# A folder of code that the table does not list has no place in the house yet.
for dir in */; do
  folder=${dir%/}
  case $folder in tests|scripts|build*|db|reports) continue ;; esac
  [ -n "${height[$folder]:-}" ] && continue
  if compgen -G "$folder/*.cpp" >/dev/null || compgen -G "$folder/*.h" >/dev/null; then
    echo "$folder/: a folder of code that layers.txt does not list"
    status=1
  fi
done
[ $status -eq 0 ] && echo "Every include runs downward."
exit $status
