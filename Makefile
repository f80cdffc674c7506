# The two commands of the README: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=
CTEST_ARGS ?=

.PHONY: deps configure build run test test-fast monkey-long bench asan format clean fuzz fuzz-build fuzz-smoke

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

# The whole suite, then again under AddressSanitizer and UBSan, then a short fuzzing run.
test: build asan
	ctest --test-dir build --output-on-failure -j $(JOBS) $(CTEST_ARGS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) $(CTEST_ARGS)
	@$(MAKE) --no-print-directory fuzz-smoke

# libFuzzer targets (clang): the more-apps catalogue parser and icon decoder. `make test` runs
# each for a bounded number of inputs; `make fuzz` runs a million (FUZZ_RUNS to change it).
FUZZ_RUNS ?= 1000000
FUZZ_DIR = build-fuzz/moreapps
fuzz-build: deps
	@cmake -S tests/fuzz/moreapps -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@mkdir -p $(FUZZ_DIR)/work && cp tests/fuzz/moreapps/corpus/* $(FUZZ_DIR)/work/

fuzz-smoke: fuzz-build
	$(FUZZ_DIR)/fuzz_moreapps -runs=20000 -max_len=16384 -max_total_time=120 $(FUZZ_DIR)/work

fuzz: fuzz-build
	$(FUZZ_DIR)/fuzz_moreapps -runs=$(FUZZ_RUNS) -max_len=16384 -print_final_stats=1 $(FUZZ_DIR)/work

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
