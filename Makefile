# The two commands a new player or developer needs: `make run` and `make test`.
# Both install what is missing (Debian packages), configure and build first.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build build-clang build-asan build-release-tests lint lint-format lint-tidy bench bench-ui format clean assets fuzz soak package store-screenshots

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

build-clang: deps
	@cmake --preset clang >/dev/null
	@cmake --build build/clang -j $(JOBS)

# clang with AddressSanitizer and UndefinedBehaviorSanitizer, and the libFuzzer targets.
build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)

# The optimised tree's core tests and benchmarks, so that what `make bench` builds keeps
# building at -O3.
build-release-tests: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS) --target tumblewick_core_tests tumblewick-bench

# Builds the game (and only what it needs) and opens its window.
run: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS) --target tumblewick
	@build/bin/tumblewick

# Every C++ file of ours formatted as .clang-format says, and clang-tidy's checks
# (.clang-tidy) on our sources, in parallel, through the gcc tree's compile commands.
lint: lint-format lint-tidy

lint-format:
	@clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.hpp' '*.mm')

lint-tidy: build
	@scripts/tidy build $(JOBS)

# Every test through CTest, built with gcc, with clang, and with clang under the sanitizers
# (which also runs each fuzz target for 15 s; the preset sets the sanitizers' options); the
# optimised tree's core tests; and the whole lint (format check and clang-tidy).
test: build build-clang build-asan build-release-tests lint
	@ctest --test-dir build --output-on-failure -j $(JOBS)
	@ctest --test-dir build/clang --output-on-failure -j $(JOBS)
	@ctest --preset asan -j $(JOBS)
	@build/release/bin/tumblewick_core_tests --gtest_brief=1

# Every performance goal with the figure reached: the puzzle benchmarks, the board's paints on
# Qt's offscreen platform, and the real program's start watched on an X display (a private
# Xvfb unless DISPLAY is set), then one table of all the goals.
GOALS = build/release/bench-goals.tsv
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS) --target tumblewick-bench tumblewick-bench-ui tumblewick-bench-start
	@rm -f $(GOALS)
	@build/release/bin/tumblewick-bench --benchmark_counters_tabular=true --goals=$(GOALS)
	@build/release/bin/tumblewick-bench-ui --benchmark_counters_tabular=true --goals=$(GOALS)
	@if [ -n "$$DISPLAY" ]; then build/release/bin/tumblewick-bench-start --goals=$(GOALS); \
	else xvfb-run -a -s "-screen 0 1280x1024x24 -br" build/release/bin/tumblewick-bench-start --goals=$(GOALS); fi
	@build/release/bin/tumblewick-bench --print-goals=$(GOALS)

# The game window's cold start and the board's paints, on Qt's offscreen platform.
bench-ui: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS) --target tumblewick-bench-ui
	@build/release/bin/tumblewick-bench-ui --benchmark_counters_tabular=true

# Redraws the committed art and sounds with our own tools (tools/art, tools/sound).
assets: build
	@scripts/make-assets

# Each fuzz target for FUZZ_SECONDS (default 600) on the sanitizer build, all at once, on
# copies of fuzz/corpus under build/asan/fuzz-work.
FUZZ_SECONDS ?= 600
fuzz: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS) --target tumblewick_fuzz_targets
	@fuzz/run-all build/asan $(FUZZ_SECONDS)

# The long soak: a million random actions on the play state, on the optimised build, with
# every invariant checked after each action. SOAK_SEED replays another run.
SOAK_ACTIONS ?= 1000000
SOAK_SEED ?= 1
soak: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS) --target tumblewick-soak
	@build/release/bin/tumblewick-soak --actions $(SOAK_ACTIONS) --seed $(SOAK_SEED)

# A Debian package of the desktop game, built with CPack from the optimised tree:
# build/release/tumblewick_<version>_<arch>.deb (PACKAGE_DIR moves the tree elsewhere).
PACKAGE_DIR ?= build/release
package: deps
	@cmake --preset release -B $(PACKAGE_DIR) >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS) --target tumblewick
	@cd $(PACKAGE_DIR) && cpack -G DEB

# The software-centre screenshots of packaging/screenshots, retaken by the end-to-end test.
store-screenshots: build
	@QT_QPA_PLATFORM=offscreen build/bin/tumblewick_ui_tests --gtest_filter='EndToEndTest.*'
	@cp build/screenshots/store/home.png build/screenshots/store/gameplay.png \
	    build/screenshots/store/completion.png packaging/screenshots/

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	@rm -rf build
