#!/usr/bin/env bash
# Serves the browser page (make web builds it) with the local server, next to the location packs
# and the database routes, on every network address of this machine, and prints the addresses
# to open: one for a browser here, one for a phone on the same network. Runs until Ctrl+C.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --build --preset default --target devserver >/dev/null
server_out=$(mktemp)
build/devserver --host 0.0.0.0 --port 0 --web build-web/web --packs build/packs >"$server_out" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -f "$server_out"' EXIT
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/^devserver: listening on http:\/\/[^:]*:\([0-9]*\)$/\1/p' "$server_out")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "The local server did not start:"
  cat "$server_out"
  exit 1
fi
# The page downloads the packs and writes the database records where it came from.
page_address() {
  echo "http://$1:$port/?packs-url=http://$1:$port/packs&database-url=http://$1:$port/db"
}
echo "Open the game in a browser here:  $(page_address 127.0.0.1)"
for address in $(hostname -I 2>/dev/null); do
  case "$address" in
    *:*) ;;  # a phone types an IPv4 address more easily
    *) echo "or on a phone on the same network: $(page_address "$address")" ;;
  esac
done
echo "(Ctrl+C stops the server; the database writes show below.)"
tail -n +2 -f "$server_out" &
tail_pid=$!
trap 'kill "$server_pid" "$tail_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -f "$server_out"' EXIT
wait "$server_pid"
