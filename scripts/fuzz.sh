#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs the in-memory stream fuzzers for a bounded
# time on their seed corpora. QVARE_FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${QVARE_FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_PER_TARGET=${QVARE_FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DQVARE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(document_streams)
cmake --build "$BUILD_DIR" -j "$(nproc)" $(printf -- '--target fuzz_%s ' "${targets[@]}")
for t in "${targets[@]}"; do
  work=$(mktemp -d)
  cp tests/fuzz/corpus/"$t"/* "$work"/
  echo "fuzzing $t for ${SECONDS_PER_TARGET}s"
  "$BUILD_DIR/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD_DIR/fuzz-$t-" "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done
