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
                                   rigmem_reader acknowledged_exchange)

# The data file reader keeps only the channels, never the file: its memory stays bounded for
# any input.  It runs under a memory limit, and replays a 16 MB file of line ends (the largest
# file the program reads) under it too.
declare -A limits=([data_file_reader]="-rss_limit_mb=256 -malloc_limit_mb=64")
declare -A large_input_bytes=([data_file_reader]=$((16 * 1024 * 1024)))

for target in "${targets[@]}"; do
  binary="$build/fuzz/fuzz_$target"
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  read -r -a options <<<"${limits[$target]:-}"
  inputs=("fuzz/corpus/$target")
  [[ -d "fuzz/regressions/$target" ]] && inputs+=("fuzz/regressions/$target")
  echo "fuzz: $target: replaying ${inputs[*]}"
  "$binary" -runs=0 "${options[@]}" -artifact_prefix="$artifacts/" "${inputs[@]}" \
      2>"$build/$target.replay.log" || {
    tail -n 40 "$build/$target.replay.log" >&2
    exit 1
  }
  if [[ -n "${large_input_bytes[$target]:-}" ]]; then
    large="$build/large/$target"
    mkdir -p "$large"
    head -c "${large_input_bytes[$target]}" /dev/zero | tr '\0' '\n' >"$large/line_ends"
    echo "fuzz: $target: a ${large_input_bytes[$target]}-byte input under ${limits[$target]}"
    "$binary" "${options[@]}" -artifact_prefix="$artifacts/" "$large/line_ends" \
        2>"$build/$target.large.log" || {
      tail -n 40 "$build/$target.large.log" >&2
      exit 1
    }
  fi
  echo "fuzz: $target: fuzzing for ${seconds}s"
  "$binary" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 "${options[@]}" \
      -artifact_prefix="$artifacts/" "$work" "${inputs[@]}" 2>"$build/$target.fuzz.log" || {
    tail -n 40 "$build/$target.fuzz.log" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$build/$target.fuzz.log" | sed "s/^/fuzz: $target: /"
done
