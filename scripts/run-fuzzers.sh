#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time. A target fuzz_NAME starts from
# the seeds in tests/fuzz/corpus/NAME/ and in BUILD/fuzz-corpus/NAME/ (written by the tests
# of the normal build), when they exist.
set -euo pipefail
build=${1:?build folder}
seconds=${2:-20}
status=0
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  work=$(mktemp -d)
  for seeds in "tests/fuzz/corpus/$name" "build/fuzz-corpus/$name" "$build/fuzz-corpus/$name"; do
    [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/ 2>/dev/null || true
  done
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
       -print_final_stats=0 "$work" > "$work.log" 2>&1; then
    echo "fuzz target $name failed:"; tail -50 "$work.log"; status=1
  fi
  rm -rf "$work" "$work.log"
done
exit $status
