# Sourced (sh, bash) before running emcc, emcmake or the web build:
#   . tools/web/emenv.sh
# Debian's emscripten needs its JS tools' node modules and a writable cache;
# the cache lives in the build folder so no root-owned folder is ever written.

_emenv_here=$(cd "$(dirname "${BASH_SOURCE:-${0}}")" 2>/dev/null && pwd)
# Sourced from a plain sh, $0 is the shell: fall back to the working folder.
case "$_emenv_here" in
    */tools/web) _emenv_repo=$(cd "$_emenv_here/../.." && pwd) ;;
    *) _emenv_repo=$(pwd) ;;
esac

# acorn and friends for emscripten's JS optimizer, as Debian installs them.
case ":${NODE_PATH:-}:" in
    *:/usr/share/nodejs:*) ;;
    *) export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs" ;;
esac

# Debian's emscripten runs on Debian's python, not on whichever python3 comes
# first in PATH (a pyenv shim there costs time on every one of emcc's calls).
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=/usr/bin/python3

# Debian ships a frozen, prebuilt cache; ours starts as a copy of it (done by
# build_libs.sh) and may build the variants the copy lacks.
export EM_CACHE="${EM_CACHE:-$_emenv_repo/build-web/emcache}"
# emcc reads the setting as a string: only an empty one means "not frozen".
export EM_FROZEN_CACHE=

# The toolchain file CMake needs (emcmake passes it by itself).
export TRIVIUM_EM_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
export TRIVIUM_WEB_SYSROOT="${TRIVIUM_WEB_SYSROOT:-$_emenv_repo/build-web/sysroot}"
# emcmake and emconfigure hide the host's .pc files and add these.
export EM_PKG_CONFIG_PATH="$TRIVIUM_WEB_SYSROOT/lib/pkgconfig:$TRIVIUM_WEB_SYSROOT/share/pkgconfig"

unset _emenv_here _emenv_repo
