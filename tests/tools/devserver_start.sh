#!/usr/bin/env bash
# The local server as a newcomer starts it: from any working folder it serves the build's own
# packs and says on its first lines what it serves where; without a packs folder it refuses to
# start.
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

cd "$work"  # a folder with no packs in it
"$build_dir/devserver" --port 0 --throttle 0 > out.txt 2> err.txt &
server=$!
for _ in $(seq 1 200); do
  [ "$(wc -l < out.txt)" -ge 3 ] && break
  kill -0 "$server" 2>/dev/null || fail "the server stopped"
  sleep 0.05
done
base="$(sed -n '1s/^devserver: listening on //p' out.txt)"
[ -n "$base" ] || fail "the first line gives no address"
grep -qxF "packs: $base/packs/ from $build_dir/packs" out.txt || fail "no line for the packs"
grep -qxF "database: $base/db/" out.txt || fail "no line for the database"
curl -sf "$base/packs/loc2.zip" -o loc2.zip || fail "the pack of location 2 is not served"
cmp -s loc2.zip "$build_dir/packs/loc2.zip" || fail "the served pack is not the build's"
kill "$server"
wait "$server" 2>/dev/null || true
server=""

if "$build_dir/devserver" --port 0 --packs "$work/none" > out.txt 2> err.txt; then
  fail "it started without a packs folder"
fi
grep -qF "there is no packs folder $work/none" err.txt || fail "it does not say why it stopped"
echo "devserver: passed"
