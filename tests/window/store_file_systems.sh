#!/usr/bin/env bash
# The progress on real file systems, as a player meets them: a disk that is full at start and
# frees up during the run, and a data folder mounted read-only. Nothing saved may be lost or set
# aside. Runs headless in a mount namespace of its own, so that nothing it mounts outlives it;
# skipped where mounting is not allowed.
# Usage: store_file_systems.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
if [ -z "${TT_PRIVATE_MOUNTS:-}" ]; then
  if ! unshare --mount --propagation private true 2> /dev/null; then
    echo "SKIP: no mount namespace here (needs root or user namespaces)"
    exit 0
  fi
  exec env TT_PRIVATE_MOUNTS=1 unshare --mount --propagation private bash "$0" "$build_dir"
fi

game="$build_dir/toontiles"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
runner=""
cleanup() {
  if [ -n "$runner" ]; then kill -9 "$runner" 2> /dev/null || true; fi
  umount "$work/read_only" 2> /dev/null || true
  umount "$work/disk" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/lib/checks.sh"
source "$(dirname "$0")/lib/wait.sh"

mkdir -p "$work/disk" "$work/read_only"
mount -t tmpfs -o size=300k tmpfs "$work/disk"
data="$work/disk/data"
play() { # play NAME ARGS...: a headless run on the data folder, its output in $work/NAME.*
  local name=$1
  shift
  timeout 60 "$game" --headless --seed 3 --data-dir "$data" "$@" \
    > "$work/$name.out" 2> "$work/$name.err" || fail "$name: exit $?"
}
stored() { # stored NAME KEY VALUE: the run's --dump-store shows KEY as VALUE
  grep -qF "\"$2\": $3" "$work/$1.out" || { fail "$1: $2 is not $3"; grep -F "\"$2\"" "$work/$1.out"; }
}
store_lines() { grep -c "store: " "$work/$1.err" || true; }
fill_disk() { dd if=/dev/zero of="$work/disk/fill" bs=4k 2> /dev/null || true; }

# Some progress: Russian, and the first question of location 1 solved.
play first --script "$source_dir/tests/scripts/first_question.txt"
files=$(ls "$data")

# A full disk at start: the progress loads, nothing is moved, the problem is told once.
fill_disk
printf 'wait 1.5\nexpect-key lang rus\nexpect-key 1Loc_quest 1\n' > "$work/full.txt"
play full --script "$work/full.txt"
grep -q "store: cannot open progress.db (.*); playing with the progress read from it" "$work/full.err" \
  || { fail "full: not told"; cat "$work/full.err"; }
[ "$(store_lines full)" -eq 1 ] || fail "full: told $(store_lines full) times"
[ -z "$(ls "$data" | grep broken)" ] || fail "full: a file was set aside"

# The disk frees up during the run: the change made meanwhile reaches the file.
printf 'wait 1.5\ntap but_lang\nexpect-key lang eng\nwait 86400\n' > "$work/later.txt"
"$game" --headless --seed 3 --data-dir "$data" --script "$work/later.txt" \
  > /dev/null 2> "$work/later.err" &
runner=$!
wait_for_line "$work/later.err" "store: cannot open progress.db" ||
  fail "later: not told of the full disk"
rm "$work/disk/fill"
wait_for_line "$work/later.err" "store: progress.db takes writes again" || true
kill -9 "$runner"
wait "$runner" 2> /dev/null || true
runner=""
grep -q "takes writes again" "$work/later.err" || { fail "later: never saved"; cat "$work/later.err"; }
play freed --frames 5 --dump-store
stored freed lang '"eng"'
stored freed 1Loc_quest 1
[ "$(store_lines freed)" -eq 0 ] || { fail "freed: store lines"; cat "$work/freed.err"; }

# A read-only data folder: the progress loads and the player is warned once.
mount --bind "$data" "$work/read_only"
mount -o remount,bind,ro "$work/read_only"
data="$work/read_only"
play read_only --frames 5 --dump-store
stored read_only lang '"eng"'
stored read_only 1Loc_quest 1
grep -q "store: .*read_only.*(Read-only file system); playing from the stored progress, changes will not be kept" \
  "$work/read_only.err" || { fail "read_only: not warned"; cat "$work/read_only.err"; }
[ "$(store_lines read_only)" -eq 1 ] || fail "read_only: warned $(store_lines read_only) times"
[ "$(ls "$data")" = "$files" ] || fail "read_only: the folder holds $(ls "$data" | tr '\n' ' ')"

finish "store on file systems"
