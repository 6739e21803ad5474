# The libraries of the browser build, built for it by scripts/web-libs.sh into one prefix
# folder, TT_WEB_LIBS; the machine's own libraries and headers are never seen.
set(TT_WEB_LIBS "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web-libs.sh)")
if(NOT IS_DIRECTORY "${TT_WEB_LIBS}/lib/pkgconfig")
  message(FATAL_ERROR "TT_WEB_LIBS (${TT_WEB_LIBS}) holds no libraries: build the page with make web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TT_WEB_LIBS}")
set(ENV{PKG_CONFIG_LIBDIR} "${TT_WEB_LIBS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# JSON is header-only: its folder alone is linked into an include root of its own, since the
# folder around it holds the machine's headers.
set(TT_WEB_JSON_ROOT "${CMAKE_BINARY_DIR}/web-json")
file(MAKE_DIRECTORY "${TT_WEB_JSON_ROOT}")
file(CREATE_LINK /usr/include/nlohmann "${TT_WEB_JSON_ROOT}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TT_WEB_JSON_ROOT}")

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng16)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
# The static SDL2_ttf, SDL2_image and SDL2_mixer install no pkg-config file; their targets are
# named here, under the names the desktop build's pkg-config gives them.
foreach(part TTF:SDL2_ttf:FREETYPE IMAGE:SDL2_image:PNG MIXER:SDL2_mixer:SDL2)
  string(REPLACE ":" ";" part "${part}")
  list(GET part 0 id)
  list(GET part 1 library)
  list(GET part 2 needs)
  add_library(PkgConfig::SDL2_${id} STATIC IMPORTED)
  set_target_properties(PkgConfig::SDL2_${id} PROPERTIES
    IMPORTED_LOCATION "${TT_WEB_LIBS}/lib/lib${library}.a"
    INTERFACE_INCLUDE_DIRECTORIES "${TT_WEB_LIBS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "PkgConfig::SDL2;PkgConfig::${needs}")
endforeach()
# libpng and libzip both inflate with zlib.
set_property(TARGET PkgConfig::SDL2_IMAGE APPEND PROPERTY INTERFACE_LINK_LIBRARIES
  PkgConfig::JPEG PkgConfig::ZLIB)

# Standard headers this Emscripten's C++ library lacks (web/compat/).
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
# Its coroutines are the draft's, which Clang 14 takes with a warning that they will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)
