#!/usr/bin/env bash
# Serves a local realtime database on 127.0.0.1, in the foreground, until it is stopped. On PORT
# it answers as the publisher's database does, by the rules of database.rules.json: the game
# writes there with --database-url http://127.0.0.1:PORT. The database without the rules listens
# on PEER_PORT (default PORT + 1): a GET of http://127.0.0.1:PEER_PORT/.json shows the whole tree.
#   scripts/rtdb.sh PORT [PEER_PORT]
# It runs what scripts/setup.sh installed into the build folder (TT_BUILD_DIR, default build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port_pattern='^[0-9]+$'
if [ $# -lt 1 ] || [ $# -gt 2 ] || ! [[ "$1" =~ $port_pattern ]] ||
   { [ $# -eq 2 ] && ! [[ "$2" =~ $port_pattern ]]; }; then
  echo "usage: scripts/rtdb.sh PORT [PEER_PORT]" >&2
  exit 2
fi
build_dir="${TT_BUILD_DIR:-$root/build}"
modules="$build_dir/rtdb/node_modules"
if [ ! -d "$modules/firebase-server" ] || [ ! -d "$modules/targaryen" ]; then
  echo "rtdb: the local database is not installed in $build_dir; run: make build" >&2
  exit 1
fi
NODE_PATH="$modules" exec node "$root/tools/rtdb/front.js" "$1" "${2:-$(($1 + 1))}" \
  "$root/database.rules.json"
