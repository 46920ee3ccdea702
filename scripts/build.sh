#!/usr/bin/env bash
# Installs what is missing and builds into ${QVARE_BUILD_DIR:-build}.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${QVARE_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} ${QVARE_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j "${QVARE_JOBS:-$(nproc)}" ${QVARE_TARGETS:+--target $QVARE_TARGETS}
