#!/usr/bin/env bash
# Installs what is missing, builds the program and the simulated logger (not the
# tests), and starts the program with the simulated logger (second generation,
# four channels, 300 records) attached as COM33.
# QVARE_REAL_LOGGER=1 starts no simulated logger and uses the real ports.
# QVARE_SIM_CONFIG picks another settings file, QVARE_SIM_ARGS adds switches
# of the simulated logger (for example "--fault silent#3 --pace").
# Without a display it says how to run it and stops; a QT_QPA_PLATFORM of your
# own (offscreen, for example) runs the program without a window.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
run.sh: there is no display, so the window would not be visible.
Run it under a virtual display:   xvfb-run -a bash scripts/run.sh
or from a desktop session (DISPLAY or WAYLAND_DISPLAY set), for example over
ssh -X, or with DISPLAY=:0 bash scripts/run.sh.
TEXT
  exit 1
fi
QVARE_TARGETS="QVare qvare-simlogger" bash scripts/build.sh
BUILD_DIR=${QVARE_BUILD_DIR:-build}

sim_pid=""
run_dir=""
stop_sim() {
  if [ -n "$sim_pid" ]; then
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    sim_pid=""
  fi
  if [ -n "$run_dir" ]; then
    rm -rf "$run_dir"
    run_dir=""
  fi
}
trap stop_sim EXIT

if [ "${QVARE_REAL_LOGGER:-}" != "1" ]; then
  run_dir=$(mktemp -d "${TMPDIR:-/tmp}/qvare-run.XXXXXX")
  sim_log="$BUILD_DIR/simlogger-requests.log"
  # shellcheck disable=SC2086
  "$BUILD_DIR/tools/simlogger/qvare-simlogger" \
    --config "${QVARE_SIM_CONFIG:-tools/simlogger/examples/gen2-4ch.ini}" \
    --log "$sim_log" ${QVARE_SIM_ARGS:-} >"$run_dir/slave" &
  sim_pid=$!
  slave=""
  for _ in $(seq 100); do
    slave=$(head -n 1 "$run_dir/slave" 2>/dev/null || true)
    [ -n "$slave" ] && break
    if ! kill -0 "$sim_pid" 2>/dev/null; then
      echo "run.sh: the simulated logger did not start" >&2
      sim_pid=""
      exit 1
    fi
    sleep 0.1
  done
  if [ -z "$slave" ]; then
    echo "run.sh: the simulated logger gave no port" >&2
    exit 1
  fi
  echo "run.sh: simulated logger on $slave (COM33), requests in $sim_log" >&2
  export QVARE_COM_PORTS="${QVARE_COM_PORTS:-33=$slave;CH340 serial converter}"
  export QVARE_COM_PORTS_ONLY="${QVARE_COM_PORTS_ONLY:-1}"
fi

status=0
"$BUILD_DIR/QVare/QVare" "$@" || status=$?
stop_sim
exit "$status"
