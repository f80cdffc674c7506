# The two commands of the README: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=
CTEST_ARGS ?=

.PHONY: deps configure build run test test-fast bench asan format clean

deps:
	@bash tools/deps.sh

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	./build/toyphone $(ARGS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# The whole suite, then again under AddressSanitizer and UBSan.
test: build asan
	ctest --test-dir build --output-on-failure -j $(JOBS) $(CTEST_ARGS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) $(CTEST_ARGS)

test-fast: build
	ctest --test-dir build --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-asan
