#!/usr/bin/env bash
# Runs every benchmark that was built, and the scripted ones in bench/, in real time, then
# repeats the headline figures (lines of the form name=value) together at the end.
set -euo pipefail
build=${1:-build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
shopt -s nullglob
for bench in "$build"/bench/*; do
  [[ -x "$bench" && -f "$bench" ]] || continue
  echo "== $(basename "$bench")" | tee -a "$log"
  "$bench" | tee -a "$log"
done
# The command-line transfers run the programs themselves, next to civsim, ser2net and Hamlib.
for script in bench/*.py; do
  echo "== $(basename "$script")" | tee -a "$log"
  python3 "$script" "$build" | tee -a "$log"
done
echo "== headline figures"
grep -E '^scan_[a-z0-9_]+=' "$log" || true
grep -E '^read99_[a-z0-9_]+=' "$log" || true
grep -E '^cli_[a-z0-9_]+=' "$log" || true
grep -E '^serve_[a-z0-9_]+=' "$log" || true
