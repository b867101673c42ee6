#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build folder for FUZZ_SECONDS (30 unless set) over its corpus in
# the tree: fuzz/corpus/<name>/ feeds <name>_fuzz. The corpus in the tree is only read; new inputs
# go to FUZZ_SCRATCH (kept, so later runs build on it) or else to a temporary folder removed
# afterwards. A crash, a sanitizer report, a leak or a hang fails the run and leaves the input
# that caused it in <build folder>/fuzz-crashes/<name>_fuzz/.
set -euo pipefail
build=$(realpath -m "${1:-build-fuzz}")
seconds=${FUZZ_SECONDS:-30}
if [ -n "${FUZZ_SCRATCH:-}" ]; then
  scratch=$(realpath -m "$FUZZ_SCRATCH")
else
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/quendle-fuzz.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
fi
cd "$(dirname "$0")/.."
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

failed=()
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")_fuzz
  crashes=$build/fuzz-crashes/$target
  log=$build/fuzz-logs/$target.log
  mkdir -p "$scratch/$target" "$crashes" "$build/fuzz-logs"
  echo "--- $target, ${seconds} s over $corpus (log: $log)"
  # A reader that takes seconds over one input is hung, not slow: -timeout makes that a failure.
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$scratch/$target" "$corpus" >"$log" 2>&1; then
    grep -E '^(Done|stat::)' "$log" || true
    echo "--- $target passed"
  else
    # The report without libFuzzer's progress lines.
    grep -vE '^#[0-9]+|^\s+NEW_FUNC' "$log" || true
    echo "--- $target FAILED; the input is in $crashes/ (repeat: $build/fuzz/$target $crashes/<file>)"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing failed: ${failed[*]}" >&2
  exit 1
fi
