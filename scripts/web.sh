#!/usr/bin/env bash
# Builds the browser page into build-web/web/: sets the machine up (the desktop build's
# packages, whose content the page packs, and the browser build's), builds the libraries once
# (scripts/web-libs.sh, cached outside the clone), the desktop content, then the page.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh build
bash scripts/setup.sh build-web web
cmake --preset default >/dev/null
cmake --build --preset default --target content
prefix="$(bash scripts/web-libs.sh | tail -n 1)"
# Emscripten's optimiser loads Debian's acorn module, which a Node.js from elsewhere does not
# look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cmake --preset web -DTT_WEB_LIBS="$prefix" >/dev/null
cmake --build --preset web
echo "web: the page is in build-web/web/"
