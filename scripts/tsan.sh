#!/usr/bin/env bash
# Builds the whole suite with ThreadSanitizer (clang) into ${QVARE_TSAN_BUILD_DIR:-build-tsan}
# and runs every test under it on the offscreen platform. Reports of every process, the
# program and its forked children included, land in <build>/tsan-reports/; a test with a
# report fails (the process ends with 66).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath -m "${QVARE_TSAN_BUILD_DIR:-build-tsan}")
CC=clang CXX=clang++ QVARE_BUILD_DIR="$BUILD_DIR" QVARE_CMAKE_ARGS="-DQVARE_SANITIZE=thread ${QVARE_CMAKE_ARGS:-}" \
  bash scripts/build.sh
REPORTS="$BUILD_DIR/tsan-reports"
rm -rf "$REPORTS"
mkdir -p "$REPORTS"
export QT_QPA_PLATFORM=offscreen
# die_after_fork=0: tests that fork a child of a threaded process let the child start threads.
export TSAN_OPTIONS="die_after_fork=0 suppressions=$PWD/tests/tsan.supp log_path=$REPORTS/report ${TSAN_OPTIONS:-}"
# Qt's vfork-like clone for a child process becomes a plain fork (see tests/tsan/CloneAsFork.c).
PRELOAD="$BUILD_DIR/tests/libqvare_tsan_clone_as_fork.so"
status=0
LD_PRELOAD="$PRELOAD" ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${QVARE_JOBS:-$(nproc)}" --timeout 600 ||
  status=$?
count=$(cat "$REPORTS"/report.* 2>/dev/null | grep -c -E '^(WARNING|FATAL): ThreadSanitizer|^ThreadSanitizer: CHECK' || true)
echo "ThreadSanitizer reports: $count (in $REPORTS)"
cat "$REPORTS"/report.* 2>/dev/null | grep '^SUMMARY: ThreadSanitizer' | sort | uniq -c | sort -rn | head -n 20 || true
exit "$status"
