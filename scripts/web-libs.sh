#!/usr/bin/env bash
# Builds the libraries of the browser build with Emscripten from Debian's source packages, once:
# they live in a cache folder outside the clone, one per compiler, where each library is built
# again only when its package's version or its own build steps below change, so that a second
# run (or a second clone) reuses them. Prints that folder's prefix (include/, lib/,
# lib/pkgconfig/) as its last line. Emscripten's own library ports are not used: they download
# from elsewhere.
#   scripts/web-libs.sh            build what is missing, then print the prefix
# A log of each library's build is kept beside it (logs/NAME.log).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# The source packages, in build order (each one's dependencies come before it).
sources=(zlib libpng1.6 libjpeg-turbo freetype sqlite3 libzip libsdl2 libsdl2-ttf libsdl2-image
  libsdl2-mixer)

source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}

for package in "${sources[@]}"; do
  if [ -z "$(source_version "$package")" ]; then
    echo "web-libs: no source package $package (is there a deb-src entry? run make web)" >&2
    exit 1
  fi
done
compiler="$(emcc --version | head -n 1)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/toontiles/web-libs/$(printf '%s' "$compiler" | sha256sum | cut -c1-16)"
prefix="$cache/prefix"
mkdir -p "$cache/built" "$cache/logs" "$prefix"
printf '%s\n' "$compiler" > "$cache/compiler.txt"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# Emscripten's optimiser loads Debian's acorn module, which a Node.js from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Configure checks run their probes in Node.js. This Emscripten's output loads its code with
# fetch() wherever fetch() exists, which a newer Node.js has, but not for files; and emcmake's
# own probe runner passes a flag a newer Node.js refuses.
node_probe="$(command -v node)"
if node --no-experimental-fetch -e '' 2>/dev/null; then
  node_probe="$node_probe;--no-experimental-fetch"
fi
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DCMAKE_C_FLAGS="-O2"
  -DCMAKE_CROSSCOMPILING_EMULATOR="$node_probe")

fetch_source() {
  local package="$1"
  rm -rf "$cache/src/$package"
  mkdir -p "$cache/src/$package"
  (cd "$cache/src/$package" && apt-get source -qq "$package" >/dev/null 2>&1) || return 1
  find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

cmake_library() {
  local dir="$1"
  shift
  emcmake cmake -S "$dir" -B "$dir/web-build" "${cmake_common[@]}" "$@" &&
    cmake --build "$dir/web-build" -j "$jobs" && cmake --install "$dir/web-build"
}

build_zlib() {
  (cd "$1" && CFLAGS="-O2" emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
    emmake make install)
}

build_libpng1.6() {
  cmake_library "$1" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
}

build_libjpeg-turbo() {
  cmake_library "$1" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
}

build_freetype() {
  # With the zlib above: without it FreeType builds in a copy of its own, whose symbols clash.
  cmake_library "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
}

# SQLite's tree makes its one-file form with the machine's own compiler and tclsh first.
build_sqlite3() {
  local dir="$1"
  (cd "$dir" && ./configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$dir/sqlite3.c" -o "$dir/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$prefix/include/"
  cat > "$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: $(cat "$dir/VERSION")
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
}

build_libzip() {
  cmake_library "$1" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF -DZLIB_ROOT="$prefix"
}

build_libsdl2() {
  cmake_library "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_libsdl2-ttf() {
  cmake_library "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

# Sounds and music are WAV files: no other format is built in.
build_libsdl2-mixer() {
  cmake_library "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

build_libsdl2-image() {
  cmake_library "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

for package in "${sources[@]}"; do
  # A library is built again when its version or its build steps change.
  stamp="$package=$(source_version "$package")=$(declare -f "build_$package" | sha256sum | cut -c1-12)"
  if [ -f "$cache/built/$stamp" ]; then
    continue
  fi
  echo "web-libs: building $package" >&2
  log="$cache/logs/$package.log"
  if ! dir="$(fetch_source "$package")" || [ -z "$dir" ]; then
    echo "web-libs: apt-get source $package failed" >&2
    exit 1
  fi
  if ! "build_$package" "$dir" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web-libs: building $package failed (log: $log)" >&2
    exit 1
  fi
  rm -rf "$cache/src/$package"
  rm -f "$cache/built/$package="*
  touch "$cache/built/$stamp"
done
echo "$prefix"
