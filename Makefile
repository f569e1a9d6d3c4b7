# Thin wrapper over the CMake presets; every target sets up the machine first.
FUZZ_SECONDS ?= 30

.PHONY: setup build test fuzz run clean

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
	$(MAKE) --no-print-directory fuzz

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
