# Thin wrapper over the CMake presets; every target sets up the machine first.
FUZZ_SECONDS ?= 30

.PHONY: setup build test fuzz bench bench-smoke bench-startup run screenshots clean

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

# Start-up time, memory and idle cost of the application next to a minimal Qt Quick window.
bench-startup: setup
	cmake --preset release-bench
	cmake --build --preset release-bench --target dravolin_startup_probe
	bench/startup.sh

bench-smoke: build
	build/dev/bench/dravolin_benchmarks --benchmark_min_time=0.001

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus/settings
	build/fuzz/fuzz/settings_text_fuzz -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/settings fuzz/corpus/settings

run: build
	./build/dev/kelvane --simulate

# The main screens rendered under Xvfb (OpenGL, so the blur shows) into build/screenshots.
screenshots: build
	xvfb-run -a -s "-screen 0 1920x1200x24" build/dev/tools/screenshots/dravolin_screenshots build/screenshots

clean:
	rm -rf build
