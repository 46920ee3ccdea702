#!/bin/sh
# Runs a test under a virtual X server of its own on the X11 platform; exit code 77 (a
# skipped test) where Xvfb is not installed.
command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
