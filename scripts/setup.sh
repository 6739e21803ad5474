#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, non-interactively and only
# the ones that are missing, then the local realtime database the payout tests write to (npm,
# inside the build folder given as the first argument, `build` by default). Safe to run again:
# with everything present it does nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-build}"

packages=(
  cmake ninja-build g++ clang-14 libclang-rt-14-dev pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev libzip-dev libssl-dev
  nlohmann-json3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool x11-xkb-utils
)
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

if [ ${#missing[@]} -eq 0 ]; then
  install_database_peer
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! { "${sudo_cmd[@]}" apt-get update -qq && \
       "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log"
  echo "setup: installing packages failed (see above)"
  exit 1
fi
rm -f "$log"
install_database_peer
echo "setup: done"
