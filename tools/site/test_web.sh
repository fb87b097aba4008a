#!/bin/sh
# Runs the browser tests on the built site in chromium, firefox-esr and WebKitGTK from Debian (see
# tests/web/drivers.js), through puppeteer-core and WebKitWebDriver (puppeteer-core from npm,
# pinned in tests/web/package.json; no browser is downloaded).
#   tools/site/test_web.sh SITE_DIR NATIVE_BUILD_DIR
set -e
site=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)/app/trivium
cd "$(dirname "$0")/../../tests/web"
if [ ! -d node_modules/puppeteer-core ] || [ ! -d node_modules/pngjs ]; then
    PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error
fi
# The reference program may be a sanitizer build; SDL keeps allocations until exit.
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" TRIVIUM_SITE="$site" TRIVIUM_NATIVE="$native" \
    node --test --test-concurrency=1 .
