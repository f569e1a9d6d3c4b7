# Thin wrapper over the CMake presets; every target sets up the machine first.
.PHONY: setup build test run clean

setup:
	bash scripts/setup

build: setup
	cmake --preset dev
	cmake --build --preset dev

test: build
	ctest --preset dev
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

run: build
	./build/dev/cli/kelvanectl --help

clean:
	rm -rf build
