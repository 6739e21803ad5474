#!/usr/bin/env bash
# `packtool --check` on packs as publishers make them: a built pack to which a Mac added its
# files lists every picture at its question and warns about each added entry; a pack zipped as
# a folder would show "Error".
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp "$build_dir/packs/loc2.zip" "$work/pack.zip"
cd "$work"
mkdir -p __MACOSX loc2
echo "Bud1" > .DS_Store
echo "AppleDouble" > __MACOSX/._00-15.png
zip -q pack.zip .DS_Store __MACOSX/ __MACOSX/._00-15.png

fail() {
  echo "FAIL: $1"
  echo "--- packtool said:"
  cat "$work/out.txt"
  exit 1
}

"$build_dir/packtool" --check pack.zip --location 2 > out.txt || fail "a good pack was not passed"
for line in "00 00-15.png -> question 15" "49 49-39.png -> question 39" \
            "warning: .DS_Store takes no position" "warning: __MACOSX/ takes no position" \
            "warning: __MACOSX/._00-15.png takes no position" \
            "pack.zip: 50 of location 2's questions get a picture"; do
  grep -qF "$line" out.txt || fail "no line \"$line\""
done

cp "$build_dir/content/packsrc/loc2/0.png" loc2/00.png
cp "$build_dir/content/packsrc/loc2/1.png" loc2/01.png
zip -qr folder.zip loc2
if "$build_dir/packtool" --check folder.zip --location 2 > out.txt; then
  fail "a pack of a folder was passed"
fi
grep -qF "the game would show \"Error\"" out.txt || fail "a pack of a folder does not say Error"
grep -qF "loc2/00.png: a name with path parts" out.txt || fail "no reason for the folder's entries"
echo "packtool --check: passed"
