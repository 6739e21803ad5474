#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, non-interactively and only
# the ones that are missing, then the local realtime database the payout tests write to (npm,
# inside the build folder given as the first argument, `build` by default). With `web` as the
# second argument it also sets up the browser build: its packages, the source entry of Debian's
# archive that `apt-get source` needs, and the browser driver of its tests (npm). Safe to run
# again: with everything present it does nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-build}"

packages=(
  cmake ninja-build g++ clang-14 libclang-rt-14-dev pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev libzip-dev libssl-dev libjpeg-dev
  nlohmann-json3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool x11-xkb-utils zip curl
)
# The browser build (scripts/setup.sh build-web web): Emscripten, the tools that unpack and
# prepare Debian's source packages, the browser its tests drive, and SQLite's shell (a test
# gives a store the coins of a withdrawal).
if [ "${2:-}" = web ]; then
  packages+=(emscripten dpkg-dev tcl chromium sqlite3)
fi
# Node.js may come from elsewhere with its own npm; the Debian packages only when npm is missing.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

install_database_peer() {
  local peer="$build_dir/rtdb"
  if [ -x "$peer/node_modules/.bin/firebase-server" ] &&
     cmp -s "$root/tools/rtdb/package-lock.json" "$peer/package-lock.json"; then
    return 0
  fi
  echo "setup: installing the local realtime database into $peer"
  mkdir -p "$peer"
  cp "$root/tools/rtdb/package.json" "$root/tools/rtdb/package-lock.json" "$peer/"
  local npm_log
  npm_log=$(mktemp)
  if ! (cd "$peer" && npm ci --ignore-scripts --no-audit --no-fund) >"$npm_log" 2>&1; then
    cat "$npm_log"
    echo "setup: installing the local realtime database failed (see above)"
    exit 1
  fi
  rm -f "$npm_log"
}

# apt-get source needs a deb-src entry; one for each archive the machine installs from is
# added when none answers.
add_source_entries() {
  if apt-cache showsrc zlib 2>/dev/null | grep -q '^Version:'; then
    return 0
  fi
  echo "setup: adding the source entries of Debian's archive"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -q '^Types:.*\bdeb\b' "$file" || continue
    grep -q 'debian' "$file" || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$file" | "${sudo_cmd[@]}" tee \
      "/etc/apt/sources.list.d/$(basename "$file" .sources)-src.sources" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n -e 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list | "${sudo_cmd[@]}" tee \
      /etc/apt/sources.list.d/toontiles-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
}

install_browser_driver() {
  local driver="$build_dir/web-test"
  if [ -d "$driver/node_modules/playwright-core" ] &&
     cmp -s "$root/tests/web/package-lock.json" "$driver/package-lock.json"; then
    return 0
  fi
  echo "setup: installing the browser driver into $driver"
  mkdir -p "$driver"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$driver/"
  if ! (cd "$driver" && npm ci --ignore-scripts --no-audit --no-fund) >"$driver/npm.log" 2>&1; then
    cat "$driver/npm.log"
    echo "setup: installing the browser driver failed (see above)"
    exit 1
  fi
}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

finish() {
  if [ "${2:-}" = web ]; then
    add_source_entries
    install_browser_driver
  else
    install_database_peer
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  finish "$@"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! { "${sudo_cmd[@]}" apt-get update -qq && \
       "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log"
  echo "setup: installing packages failed (see above)"
  exit 1
fi
rm -f "$log"
finish "$@"
echo "setup: done"
