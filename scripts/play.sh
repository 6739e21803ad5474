#!/usr/bin/env bash
# Starts the game in a window, with the local server (build/devserver) serving the location
# packs and taking the payout's database writes (printed here as they come) for as long as the
# game runs; or explains how to run it without a display.
set -euo pipefail
build_dir=${1:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run it headless instead, e.g. $build_dir/toontiles --headless --script tests/scripts/smoke.txt"
  exit 0
fi

# The server takes a free port and says which on its first line; the game is pointed at it.
server_out=$(mktemp)
"$build_dir/devserver" --port 0 --packs "$build_dir/packs" >"$server_out" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -f "$server_out"' EXIT
base=""
for _ in $(seq 50); do
  base=$(sed -n 's/^devserver: listening on //p' "$server_out")
  [ -n "$base" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$base" ]; then
  echo "The local server did not start (the packs cannot be downloaded):"
  cat "$server_out"
  "$build_dir/toontiles" "${@:2}"
  exit $?
fi
tail -n +2 -f "$server_out" &
tail_pid=$!
trap 'kill "$server_pid" "$tail_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -f "$server_out"' EXIT
"$build_dir/toontiles" --packs-url "$base/packs" --database-url "$base/db" "${@:2}"
