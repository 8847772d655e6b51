#!/usr/bin/env bash
# Runs the libFuzzer targets built in a build directory, one after another.
#   scripts/run-fuzz.sh BUILD_DIR SECONDS [TARGET...]
# Each target first replays its seed corpus and the inputs that once found a fault
# (fuzz/corpus/TARGET, fuzz/regressions/TARGET), then fuzzes for SECONDS.  New inputs go to
# BUILD_DIR/corpus/TARGET, never into the repository; an input that fails is kept in
# BUILD_DIR/artifacts/TARGET and ends the run with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
shift 2
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(receive_pass data_file_reader typed_entry field_template chirp_reader
                                   rigmem_reader)

for target in "${targets[@]}"; do
  binary="$build/fuzz/fuzz_$target"
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  inputs=("fuzz/corpus/$target")
  [[ -d "fuzz/regressions/$target" ]] && inputs+=("fuzz/regressions/$target")
  echo "fuzz: $target: replaying ${inputs[*]}"
  "$binary" -runs=0 -artifact_prefix="$artifacts/" "${inputs[@]}" 2>"$build/$target.replay.log" || {
    tail -n 40 "$build/$target.replay.log" >&2
    exit 1
  }
  echo "fuzz: $target: fuzzing for ${seconds}s"
  "$binary" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$work" "${inputs[@]}" 2>"$build/$target.fuzz.log" || {
    tail -n 40 "$build/$target.fuzz.log" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$build/$target.fuzz.log" | sed "s/^/fuzz: $target: /"
done
