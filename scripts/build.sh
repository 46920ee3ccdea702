#!/usr/bin/env bash
# Installs what is missing and builds into ${QVARE_BUILD_DIR:-build}.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${QVARE_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} ${QVARE_CMAKE_ARGS:-} >/dev/null
# A source added through a glob does not re-run Qt's moc scan by itself:
# drop the scan's stamp wherever its input list changed.
find "$BUILD_DIR" -path '*/CMakeFiles/*_autogen.dir/AutogenInfo.json' | while read -r info; do
  dir=$(dirname "$(dirname "$(dirname "$info")")")
  stamp="$dir/$(basename "$(dirname "$info")" .dir)/timestamp"
  if [ -f "$stamp" ] && [ "$info" -nt "$stamp" ]; then rm -f "$stamp"; fi
done
cmake --build "$BUILD_DIR" -j "${QVARE_JOBS:-$(nproc)}" ${QVARE_TARGETS:+--target $QVARE_TARGETS}
