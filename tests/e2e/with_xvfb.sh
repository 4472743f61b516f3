#!/usr/bin/env bash
# Runs a command on a display of its own: with_xvfb.sh [--wm] COMMAND ARGS...
source "$(dirname "$0")/lib.sh"
e2e_init with-xvfb
start_xvfb
if [ "${1:-}" = --wm ]; then
  shift
  start_window_manager
fi
"$@"
