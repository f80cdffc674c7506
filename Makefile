# The two commands of the README: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=
CTEST_ARGS ?=

.PHONY: deps configure build run test test-fast monkey-long bench asan fuzz-build fuzz format clean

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

# The whole suite, then again under AddressSanitizer and UBSan, then a few seconds of each fuzz target.
test: build asan fuzz-build
	ctest --test-dir build --output-on-failure -j $(JOBS) $(CTEST_ARGS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) $(CTEST_ARGS)
	@bash tools/fuzz.sh smoke

# The parsers' fuzz targets (clang's libFuzzer), each built from only the sources it needs.
fuzz-build: deps
	@cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

# Long runs: 10^6 executions of each target (10^5 of the Ogg decoder).
fuzz: build fuzz-build
	@bash tools/fuzz.sh long

test-fast: build
	ctest --test-dir build --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The long monkey run: 200 seeds of five simulated minutes each (`make test` plays a few).
MONKEY_SEEDS ?= 1-200
MONKEY_MINUTES ?= 5
monkey-long: build
	TOYPHONE_MONKEY_SEEDS=$(MONKEY_SEEDS) TOYPHONE_MONKEY_MINUTES=$(MONKEY_MINUTES) \
		./build/tests/test_play --gtest_filter='Seeds/MonkeyPlay.*'

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-asan build-fuzz
