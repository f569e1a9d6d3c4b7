# Thin wrapper over the CMake presets; every target sets up the machine first.
FUZZ_SECONDS ?= 30

.PHONY: setup build test fuzz bench bench-smoke run clean

setup:
	bash scripts/setup

build: setup
	cmake --preset dev
	cmake --build --preset dev

# Unit tests, then the Qt-free tests again under ASan/UBSan, then a short fuzzing run.
test: build
	ctest --preset dev
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan
	$(MAKE) --no-print-directory bench-smoke
	$(MAKE) --no-print-directory fuzz

# Benchmarks, optimised; bench-smoke only checks that every benchmark still runs.
bench: setup
	cmake --preset release-bench
	cmake --build --preset release-bench --target dravolin_benchmarks
	build/release-bench/bench/dravolin_benchmarks

bench-smoke: build
	build/dev/bench/dravolin_benchmarks --benchmark_min_time=0.001

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus/settings
	build/fuzz/fuzz/settings_text_fuzz -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/settings fuzz/corpus/settings

run: build
	./build/dev/cli/kelvanectl --simulate list
	./build/dev/cli/kelvanectl --simulate dump B --tab picture

clean:
	rm -rf build
