# Thin wrapper over the CMake presets. `make play` and `make test` do all the set-up.
PRESET ?= default
BUILD_DIR = $(if $(filter default,$(PRESET)),build,build-$(PRESET))

.PHONY: setup configure build play test bench trials fuzz format format-check asan clang tsan clean web web-test play-web web-bench

setup:
	@bash scripts/setup.sh $(BUILD_DIR)

configure: setup
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build --preset $(PRESET)

play: build
	@bash scripts/play.sh $(BUILD_DIR)

# CTEST_ARGS passes more to ctest, e.g. CTEST_ARGS="--label-exclude window".
test: build
	@ctest --preset $(PRESET) $(CTEST_ARGS)

asan:
	@$(MAKE) test PRESET=asan

clang:
	@$(MAKE) test PRESET=clang

# The engine's and the scenarios' tests under ThreadSanitizer: the network, picture and store
# checkpoint threads share data with the main thread.
tsan:
	@$(MAKE) test PRESET=tsan

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	@bash bench/window_bench.sh $(BUILD_DIR)

trials: build
	@bash tests/trials/run_trials.sh $(BUILD_DIR)

fuzz: setup
	@bash tests/fuzz/run_fuzz.sh

# The game as a browser page in build-web/web/ (Emscripten; libraries built once into a cache).
web:
	@bash scripts/web.sh

# Builds the page and serves it with the local server; prints the addresses to open.
play-web: web
	@bash scripts/play-web.sh

# The page's tests in Debian's chromium, headless (WEB_TEST=NAME runs the tests whose name holds it).
web-test: web
	@cmake --build --preset default --target toontiles devserver
	@node tests/web/run_web_tests.mjs build-web/web build-web/web-test $(WEB_TEST)

# The page measured in headless chromium: frame times of the question screen, download size,
# time to the first menu.
web-bench: web
	@node bench/web_bench.mjs build-web/web build-web/web-test

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

# Fails, naming the places, when a file is not formatted as `make format` leaves it.
format-check: setup
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run -Werror

clean:
	@rm -rf build build-asan build-clang build-tsan build-release build-fuzz build-web
