#!/bin/sh
# Builds the libraries of the web build with Debian's emscripten, from Debian's
# own source packages, into a sysroot the game's CMake finds.
#
#   tools/web/build_libs.sh [--update | --check] [SYSROOT]
#
# SYSROOT defaults to build-web/sysroot. Each library has a stamp there holding
# its source version and build recipe; a library whose stamp matches is skipped,
# so a second run does nothing. --update refreshes the source index first (a
# newer Debian version then rebuilds that library and those built on it).
# --check builds nothing: it names the libraries a run would build, and fails
# if there are any. JOBS (default: the machine's cores) bounds the compilers
# running at once.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

update=0 check=0
case "${1:-}" in
    --update) update=1; shift ;;
    --check) check=1; shift ;;
esac
[ $# -le 1 ] || { echo "usage: $0 [--update | --check] [SYSROOT]" >&2; exit 2; }

work="$repo/build-web"
mkdir -p "$work"
sysroot=$(mkdir -p "${1:-$work/sysroot}" && cd "${1:-$work/sysroot}" && pwd)
export TRIVIUM_WEB_SYSROOT="$sysroot"
# shellcheck source=tools/web/emenv.sh
. "$here/emenv.sh"

srcdir="$work/src"
blddir="$work/libs"
stamps="$sysroot/.stamps"
mkdir -p "$srcdir" "$blddir" "$stamps"
jobs=${JOBS:-$(nproc)}
build_jobs=$jobs

log() { echo "web-libs: $*"; }

# The compiler in each stamp is the clang emcc runs (its configuration names it,
# Debian's clang-14), as `emcc -v` reports it.
clang_version=$(emcc -v 2>&1 | grep -m 1 'clang version') \
    || { echo "web-libs: emcc -v names no clang version" >&2; exit 1; }
emcc_version="$(emcc --version | head -n 1); $clang_version"

# --- emscripten's system libraries -------------------------------------------
if [ "$check" -eq 0 ]; then
    # Debian's cache is read-only and frozen; our writable copy of it builds the
    # variants it lacks. emcc clears the copy by itself when the compiler changes.
    if [ ! -e "$EM_CACHE/.seeded" ]; then
        log "seeding emscripten's cache from Debian's prebuilt one"
        rm -rf "$EM_CACHE"
        mkdir -p "$EM_CACHE"
        # The LTO and PIC variants (600 MB of the 750) are never linked here; emcc
        # would build one itself if a flag ever asked for it.
        # One command, so that a file that fails to copy stops the script (sh has no pipefail).
        variants=./sysroot/lib/wasm32-emscripten
        (cd /usr/share/emscripten/cache && find . \( -path "$variants/lto" -o -path "$variants/lto-pic" \
            -o -path "$variants/pic" \) -prune -o ! -type d -exec cp -a --parents -t "$EM_CACHE" {} +)
        chmod -R u+w "$EM_CACHE"
        touch "$EM_CACHE/.seeded"
    fi
    # The port's SDL2 config (it links -sUSE_SDL=2, which downloads) must never
    # be found in place of ours.
    rm -rf "$EM_CACHE/sysroot/lib/cmake/SDL2"
    # ccache keys on the emcc wrapper, not on the clang behind it: a compiler
    # update could bring back stale objects, and these builds run once anyway.
    unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
    # One real compile runs emcc's own check (which clears the cache after a
    # compiler change); the hundreds of calls CMake's checks make then skip it.
    printf 'int main(void) { return 0; }\n' > "$work/sanity.c"
    emcc -c "$work/sanity.c" -o "$work/sanity.o"
    export EMCC_SKIP_SANITY_CHECK=1
fi

# --- Debian sources through a private apt configuration ----------------------
# deb-src entries are derived from the machine's own deb entries at run time;
# the machine's apt configuration and state are never written.
aptdir="$work/apt"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "web-libs: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }

apt_opts="-o Dir::Etc::SourceList=$aptdir/sources/sources.list
 -o Dir::Etc::SourceParts=$aptdir/sources/sources.list.d
 -o Dir::State::Lists=$aptdir/lists
 -o Dir::Cache=$aptdir/cache"
[ "$(id -u)" -eq 0 ] && apt_opts="$apt_opts -o APT::Sandbox::User=root"

# The index is fetched when asked, when missing, or when the machine's sources
# changed since; otherwise a run needs no network. A check reads it as it is.
if [ "$check" -eq 1 ]; then
    ls "$aptdir/lists" 2>/dev/null | grep -q Sources \
        || { log "no source index yet: a run fetches it and builds every library"; exit 1; }
else
    rm -rf "$aptdir/new"
    "$here/deb_src.sh" /etc/apt "$codename" "$aptdir/new"
    if [ "$update" -eq 1 ] || ! ls "$aptdir/lists" 2>/dev/null | grep -q Sources \
        || ! diff -r "$aptdir/new" "$aptdir/sources" > /dev/null 2>&1; then
        log "fetching the source index"
        rm -rf "$aptdir/sources" "$aptdir/lists"
        mv "$aptdir/new" "$aptdir/sources"
        mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
        # shellcheck disable=SC2086
        apt-get $apt_opts -q update
    else
        rm -rf "$aptdir/new"
    fi
fi

# Newest version of a source package in the private index.
source_version() {
    # shellcheck disable=SC2086
    best=""
    for v in $(apt-cache $apt_opts showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }'); do
        if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
    done
    [ -n "$best" ] || { echo "web-libs: source package $1 not in the index (try --update)" >&2; exit 1; }
    echo "$best"
}

# Unpacked source tree of PACKAGE at VERSION (fetched once); prints its path.
source_tree() {
    dest="$srcdir/$1_$2"
    if [ ! -e "$dest/.unpacked" ]; then
        rm -rf "$dest"
        mkdir -p "$dest"
        # shellcheck disable=SC2086
        (cd "$dest" && apt-get $apt_opts -q source "$1=$2" >&2)
        touch "$dest/.unpacked"
    fi
    for d in "$dest"/*/; do
        [ -d "$d" ] && { echo "${d%/}"; return; }
    done
    echo "web-libs: nothing unpacked for $1 $2" >&2
    exit 1
}

# cmake_lib NAME SOURCE_PACKAGE DEPENDENCIES -- CMAKE_OPTIONS...
# Configures, builds and installs one library unless its stamp is current.
# $steps narrows it: "fetch" only fetches its source, "configure" stops after
# configuring, "build" goes on from there. A check only compares the stamp.
steps=all
stale=""
cmake_lib() {
    name=$1 pkg=$2 deps=$3
    shift 4
    version=$(source_version "$pkg")
    # The recipe: source, options, compiler and what it was built on.
    want="$pkg $version | $* | $emcc_version"
    for d in $deps; do
        case " $stale " in *" $d "*) want="$want | $d: (rebuilt)"; continue ;; esac
        want="$want | $d: $(cat "$stamps/$d")"
    done
    if [ -f "$stamps/$name" ] && [ "$(cat "$stamps/$name")" = "$want" ]; then
        case "$steps" in all | configure) log "$name $version is up to date" ;; esac
        return 0
    fi
    if [ "$check" -eq 1 ]; then
        case "$steps" in all | configure) log "$name $version would be built"; stale="$stale $name" ;; esac
        return 0
    fi
    if [ "$steps" != build ]; then
        tree=$(source_tree "$pkg" "$version")
        [ "$steps" != fetch ] || return 0
        log "building $name $version"
        rm -rf "${blddir:?}/$name"
        emcmake cmake -S "$tree" -B "$blddir/$name" -Wno-dev \
            -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$sysroot" \
            -DCMAKE_FIND_ROOT_PATH="$sysroot" \
            -DCMAKE_PREFIX_PATH="$sysroot" \
            -DBUILD_SHARED_LIBS=OFF \
            "$@" > "$blddir/$name.configure.log" 2>&1 \
            || { tail -n 40 "$blddir/$name.configure.log" >&2; exit 1; }
        [ "$steps" != configure ] || return 0
    fi
    cmake --build "$blddir/$name" -j "$build_jobs" > "$blddir/$name.build.log" 2>&1 \
        || { tail -n 40 "$blddir/$name.build.log" >&2; exit 1; }
    cmake --install "$blddir/$name" > "$blddir/$name.install.log" 2>&1 \
        || { tail -n 40 "$blddir/$name.install.log" >&2; exit 1; }
    if command -v "after_$name" > /dev/null; then "after_$name"; fi
    echo "$want" > "$stamps/$name"
}

# SDL's own JS code calls two emscripten helpers that are linked only on
# request (emscripten's SDL port asks the same way), so the imported target
# asks. The names start with "$", which no generator passes through intact:
# emcc reads them from a file instead.
after_sdl2() {
    printf '%s\n' '$autoResumeAudioContext' '$dynCall' > "$sysroot/lib/cmake/SDL2/js-library-funcs.txt"
    cat >> "$sysroot/lib/cmake/SDL2/SDL2Config.cmake" <<'EOF_CMAKE'

# Added by the web build: JS helpers SDL's JS code calls.
if(TARGET SDL2::SDL2-static)
  set_property(TARGET SDL2::SDL2-static APPEND PROPERTY INTERFACE_LINK_OPTIONS
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/js-library-funcs.txt")
endif()
EOF_CMAKE
}

sdl2_options="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF"
# SDL2's configure step (hundreds of checks, one after another) takes most of
# the time: the libraries that do not need SDL2 build meanwhile, with one job
# fewer, and SDL2 itself builds after them. Its source is fetched first so
# that only one apt-get runs at a time.
steps=fetch
# shellcheck disable=SC2086
cmake_lib sdl2 libsdl2 "" -- $sdl2_options
steps=configure
sdl2_job=""
if [ "$jobs" -gt 1 ] && [ "$check" -eq 0 ]; then
    # shellcheck disable=SC2086
    (cmake_lib sdl2 libsdl2 "" -- $sdl2_options) &
    sdl2_job=$!
    trap 'kill "$sdl2_job" 2>/dev/null || true' EXIT
    build_jobs=$((jobs - 1))
else
    # shellcheck disable=SC2086
    cmake_lib sdl2 libsdl2 "" -- $sdl2_options
fi
steps=all

cmake_lib freetype freetype "" -- \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_lib utf8proc utf8proc "" -- \
    -DUTF8PROC_ENABLE_TESTING=OFF

cmake_lib simdjson simdjson "" -- \
    -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF

if [ -n "$sdl2_job" ]; then
    wait "$sdl2_job" || { echo "web-libs: SDL2 failed (build-web/libs/sdl2.*.log)" >&2; exit 1; }
    trap - EXIT
fi
build_jobs=$jobs
steps=build
# shellcheck disable=SC2086
cmake_lib sdl2 libsdl2 "" -- $sdl2_options
steps=all

# SDL2_image's installed config asks for libjpeg and libpng even when its own
# stb code decodes them, so no consumer could find it here.
after_sdl2_image() {
    config="$sysroot/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
    sed -i -e 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED /&AND NOT SDL2IMAGE_BACKEND_STB /' "$config"
    [ "$(grep -c 'AND NOT SDL2IMAGE_BACKEND_STB' "$config")" -eq 2 ] \
        || { echo "web-libs: SDL2_image's config file has changed; check its JPEG/PNG lookup" >&2; exit 1; }
}

cmake_lib sdl2_image libsdl2-image "sdl2" -- \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

cmake_lib sdl2_ttf libsdl2-ttf "sdl2 freetype" -- \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# WAV is all the game plays: every other codec off.
cmake_lib sdl2_mixer libsdl2-mixer "sdl2" -- \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF

if [ "$check" -eq 1 ]; then
    [ -z "$stale" ] || { log "a run would build:$stale"; exit 1; }
    log "every library is up to date: $sysroot"
    exit 0
fi
log "done: $sysroot"
