#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${QVARE_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
bash scripts/fuzz.sh
