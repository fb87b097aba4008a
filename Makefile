# Front door: `make play` builds and starts the game, `make test` builds with sanitizers and runs
# every test. Both install the Debian packages they need first.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
# Sanitizers make every object large: shared libraries keep one copy of the game in the test
# build instead of one in each of its test programs (0.8 GB in place of 1.9).
TEST_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DTRIVIUM_SANITIZE=ON -DBUILD_SHARED_LIBS=ON

WEB_BUILD ?= build-web
WEB_PORT ?= 8080

.PHONY: play test test-native test-web build game setup web serve-web screenshots bench fuzz clean

setup:
	@tools/setup.sh

# Every program of the build, the tests and tools too.
build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone: what play and screenshots run.
game: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target trivium

play: game
	$(BUILD)/app/trivium $(ARGS)

test: test-native test-web

# The floors of layers.txt first: an include that runs up fails the tests before anything builds.
# Last, both fuzz targets for a few seconds each, so that they keep building and running.
test-native: setup
	@python3 tools/check_layers.py
	@cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG) > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) fuzz/run.sh 5 --brief

# The web app: libraries from Debian's sources (once), the game with emscripten, the site folder.
web: setup
	@JOBS=$(JOBS) tools/web/build_libs.sh
	@. tools/web/emenv.sh && emcmake cmake -S . -B $(WEB_BUILD)/game -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_FIND_ROOT_PATH="$$TRIVIUM_WEB_SYSROOT" -DCMAKE_PREFIX_PATH="$$TRIVIUM_WEB_SYSROOT" \
		-DBUILD_TESTING=OFF > /dev/null
	@. tools/web/emenv.sh && cmake --build $(WEB_BUILD)/game -j $(JOBS) --target trivium
	@python3 tools/site/make_site.py $(WEB_BUILD)/game/app engine/hosts/web/page $(WEB_BUILD)/site

serve-web: web
	@echo "Trivium on http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	@cd $(WEB_BUILD)/site && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

# The desktop reference shot comes from the test build's program (no second native build).
test-web: web
	@tools/web/test_deb_src.sh
	@tools/web/test_build_libs.sh
	@cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG) > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS) --target trivium
	@tools/site/test_web.sh $(WEB_BUILD)/site $(TEST_BUILD)

screenshots: game
	@tools/screenshots/run.sh $(BUILD)

bench: setup
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release > /dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The libFuzzer targets (clang's), each for FUZZ_SECONDS (60 unless given).
fuzz: setup
	@JOBS=$(JOBS) fuzz/run.sh $${FUZZ_SECONDS:-60}

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(WEB_BUILD) build-bench build-fuzz
