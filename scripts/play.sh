#!/usr/bin/env bash
# Starts the game in a window, or explains how to run it without one.
set -euo pipefail
build_dir=${1:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run it headless instead, e.g. $build_dir/toontiles --headless --script tests/scripts/smoke.txt"
  exit 0
fi
exec "$build_dir/toontiles" "${@:2}"
