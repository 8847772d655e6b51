#!/usr/bin/env bash
# Removes what `make install` (cmake --install) installed: every file that the install manifest
# lists, under DESTDIR when that is set, then the program's own directories when they are empty.
set -euo pipefail
manifest=${1:?usage: uninstall.sh INSTALL_MANIFEST}
if [[ ! -f $manifest ]]; then
  echo "tarnwell: nothing to uninstall: $manifest does not exist (run make install first)" >&2
  exit 1
fi
destdir=${DESTDIR:-}
declare -A directories=()
while IFS= read -r path || [[ -n $path ]]; do  # the manifest has no final newline
  [[ -n $path ]] || continue
  target="$destdir$path"
  if [[ -e $target || -L $target ]]; then
    rm -f -- "$target"
    echo "removed $target"
  fi
  parent=$(dirname -- "$target")
  [[ $(basename -- "$parent") == tarnwell ]] && directories[$parent]=1
done <"$manifest"
for directory in "${!directories[@]}"; do
  rmdir --ignore-fail-on-non-empty -- "$directory" 2>/dev/null || true
done
rm -f -- "$manifest"
