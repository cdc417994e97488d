# The two commands a new player or developer needs: `make run` and `make test`.
# Both install what is missing (Debian packages), configure and build first.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build build-clang bench bench-ui format clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

build-clang: deps
	@cmake --preset clang >/dev/null
	@cmake --build build/clang -j $(JOBS)

# Builds the game and opens its window.
run: build
	@build/bin/tumblewick

# Every test through CTest, built with gcc and with clang.
test: build build-clang
	@ctest --test-dir build --output-on-failure -j $(JOBS)
	@ctest --test-dir build/clang --output-on-failure -j $(JOBS)

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@build/release/bin/tumblewick-bench --benchmark_counters_tabular=true

# The game window's cold start and the board's paints, on Qt's offscreen platform.
bench-ui: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS) --target tumblewick-bench-ui
	@build/release/bin/tumblewick-bench-ui --benchmark_counters_tabular=true

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	@rm -rf build
