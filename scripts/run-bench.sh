#!/usr/bin/env bash
# Runs every benchmark that was built, in real time.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
for bench in "$build"/bench/*; do
  [[ -x "$bench" && -f "$bench" ]] || continue
  echo "== $(basename "$bench")"
  "$bench"
done
