# Front door: `make play` builds and starts the game, `make test` builds with sanitizers and runs
# every test. Both install the Debian packages they need first.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test

.PHONY: play test build setup screenshots bench fuzz clean

setup:
	@tools/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/app/trivium $(ARGS)

test: setup
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTRIVIUM_SANITIZE=ON > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

screenshots: build
	@tools/screenshots/run.sh $(BUILD)

bench: setup
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release > /dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

fuzz:
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIVIUM_FUZZ=ON > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_nrbf fuzz_content
	@mkdir -p build-fuzz/corpus && build-fuzz/fuzz/fuzz_nrbf build-fuzz/corpus tests/fixtures/nrbf -max_total_time=$${FUZZ_SECONDS:-60}
	@mkdir -p build-fuzz/corpus-content && build-fuzz/fuzz/fuzz_content build-fuzz/corpus-content tests/fixtures/content \
		-dict=fuzz/json.dict -max_total_time=$${FUZZ_SECONDS:-60}

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench build-fuzz
