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
                                   rigmem_reader acknowledged_exchange command_reader)

# The channel list readers keep only the channels and a bounded number of reports, never the
# rows: their memory stays bounded for any input.  They run under a memory limit, and each replays
# a 16 MB input (the largest file the program reads) under it too: line ends for the data file,
# and rows that are each reported for the CSV readers, the most costly kind of input.
reader_limits="-rss_limit_mb=256 -malloc_limit_mb=64"
declare -A limits=([data_file_reader]=$reader_limits [chirp_reader]=$reader_limits
                   [rigmem_reader]=$reader_limits)
large_bytes=$((16 * 1024 * 1024))
declare -A large_header=([data_file_reader]="" [chirp_reader]="Location,Frequency"
                         [rigmem_reader]="num,freq")
declare -A large_row=([data_file_reader]="" [chirp_reader]="x,146.52" [rigmem_reader]="x,1")

# A 16 MB input of the target's header and rows (empty lines when it has none).
make_large_input() {
  { [[ -n "${large_header[$1]}" ]] && echo "${large_header[$1]}"; yes "${large_row[$1]}"; } \
      2>/dev/null | head -c "$large_bytes" || true
}

for target in "${targets[@]}"; do
  binary="$build/fuzz/fuzz_$target"
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  read -r -a options <<<"${limits[$target]:-}"
  # ASan holds freed memory back for a while (its quarantine, 256 MB): under a memory limit it
  # holds only a little, so that the limit measures what the reader itself keeps.
  asan_options=${ASAN_OPTIONS:-}
  if [[ -n "${limits[$target]:-}" ]]; then
    asan_options="${asan_options:+$asan_options:}quarantine_size_mb=32"
  fi
  inputs=("fuzz/corpus/$target")
  [[ -d "fuzz/regressions/$target" ]] && inputs+=("fuzz/regressions/$target")
  echo "fuzz: $target: replaying ${inputs[*]}"
  ASAN_OPTIONS="$asan_options" "$binary" -runs=0 "${options[@]}" -artifact_prefix="$artifacts/" "${inputs[@]}" \
      2>"$build/$target.replay.log" || {
    tail -n 40 "$build/$target.replay.log" >&2
    exit 1
  }
  if [[ -v "large_header[$target]" ]]; then
    large="$build/large/$target"
    mkdir -p "$large"
    make_large_input "$target" >"$large/rows"
    echo "fuzz: $target: a $(stat -c %s "$large/rows")-byte input under ${limits[$target]}"
    ASAN_OPTIONS="$asan_options" "$binary" "${options[@]}" -artifact_prefix="$artifacts/" "$large/rows" \
        2>"$build/$target.large.log" || {
      tail -n 40 "$build/$target.large.log" >&2
      exit 1
    }
  fi
  echo "fuzz: $target: fuzzing for ${seconds}s"
  ASAN_OPTIONS="$asan_options" "$binary" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 "${options[@]}" \
      -artifact_prefix="$artifacts/" "$work" "${inputs[@]}" 2>"$build/$target.fuzz.log" || {
    tail -n 40 "$build/$target.fuzz.log" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$build/$target.fuzz.log" | sed "s/^/fuzz: $target: /"
done
