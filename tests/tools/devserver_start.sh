#!/usr/bin/env bash
# The local server as a newcomer starts it: from any working folder it serves the build's own
# packs and says on its first lines what it serves where; without a packs folder it refuses to
# start. With --web it serves a browser page too, each file with the type a browser needs, and
# lets pages of other origins read and write (CORS).
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
work="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1"
  echo "--- devserver said:"
  cat "$work/out.txt" "$work/err.txt" 2>/dev/null || true
  exit 1
}

# Starts the server with the options given and waits for its first LINES lines; sets server
# and base.
start_server() {
  local lines="$1"
  shift
  "$build_dir/devserver" --port 0 --throttle 0 "$@" > out.txt 2> err.txt &
  server=$!
  for _ in $(seq 1 200); do
    [ "$(wc -l < out.txt)" -ge "$lines" ] && break
    kill -0 "$server" 2>/dev/null || fail "the server stopped"
    sleep 0.05
  done
  base="$(sed -n '1s/^devserver: listening on //p' out.txt)"
}

cd "$work"  # a folder with no packs in it
start_server 3
[ -n "$base" ] || fail "the first line gives no address"
grep -qxF "packs: $base/packs/ from $build_dir/packs" out.txt || fail "no line for the packs"
grep -qxF "database: $base/db/" out.txt || fail "no line for the database"
curl -sf "$base/packs/loc2.zip" -o loc2.zip || fail "the pack of location 2 is not served"
cmp -s loc2.zip "$build_dir/packs/loc2.zip" || fail "the served pack is not the build's"
kill "$server"
wait "$server" 2>/dev/null || true
server=""

mkdir page
echo '<!doctype html>' > page/index.html
printf '\0asm' > page/index.wasm
start_server 4 --web page
grep -qxF "page: $base/ from $work/page" out.txt || fail "no line for the page"
curl -sf "$base/" | grep -qF '<!doctype html>' || fail "/ is not the page's index.html"
answer_type() { curl -sfI "$base/$1" | tr -d '\r' | sed -n 's/^Content-Type: //Ip'; }
[ "$(answer_type index.wasm)" = application/wasm ] || fail "the wasm file is not application/wasm"
[ "$(answer_type index.html)" = "text/html; charset=utf-8" ] || fail "the page is not text/html"
curl -sfI "$base/packs/loc2.zip" | grep -qi '^Access-Control-Allow-Origin: \*' ||
  fail "a pack does not allow other origins"
preflight="$(curl -si -X OPTIONS -H 'Origin: http://elsewhere' \
  -H 'Access-Control-Request-Method: PUT' -H 'Access-Control-Request-Headers: content-type' \
  "$base/db/UsersRequests/x.json" | tr -d '\r')"
grep -q '^HTTP/1.1 204' <<<"$preflight" || fail "the preflight of a write is not answered"
grep -qi '^Access-Control-Allow-Methods: .*PUT' <<<"$preflight" || fail "the preflight allows no PUT"
grep -qi '^Access-Control-Allow-Headers: Content-Type' <<<"$preflight" ||
  fail "the preflight allows no Content-Type"
[ "$(curl -s -o /dev/null -w '%{http_code}' "$base/..%2f..%2fetc/passwd")" = 404 ] ||
  fail "an address out of the page's folder is served"
kill "$server"
wait "$server" 2>/dev/null || true
server=""

if "$build_dir/devserver" --port 0 --packs "$work/none" > out.txt 2> err.txt; then
  fail "it started without a packs folder"
fi
grep -qF "there is no packs folder $work/none" err.txt || fail "it does not say why it stopped"
echo "devserver: passed"
