#!/usr/bin/env bash
# Serves a local realtime database with its REST interface on 127.0.0.1:PORT, in the
# foreground, until it is stopped. The game writes to it with --database-url
# http://127.0.0.1:PORT, and a GET of http://127.0.0.1:PORT/.json shows the whole tree.
#   scripts/rtdb.sh PORT [RULES]   RULES: a rules file to enforce, e.g. database.rules.json
# It runs what scripts/setup.sh installed into the build folder (TT_BUILD_DIR, default build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/rtdb.sh PORT [RULES]" >&2
  exit 2
fi
build_dir="${TT_BUILD_DIR:-$root/build}"
server="$build_dir/rtdb/node_modules/firebase-server/bin/firebase-server.js"
if [ ! -f "$server" ]; then
  echo "rtdb: the local database is not installed in $build_dir; run: make build" >&2
  exit 1
fi
args=(-e -a 127.0.0.1 -p "$1")
if [ $# -ge 2 ]; then
  args+=(-r "$2")
fi
exec node "$server" "${args[@]}"
