# Thin wrapper over the CMake presets; every target sets up the machine first.
FUZZ_SECONDS ?= 30

.PHONY: setup build build-checked build-release test fuzz bench bench-smoke bench-startup bench-startup-peers bench-osd-card bench-enumeration-stall bench-hotkeys run screenshots clean \
        windows windows-test windows-release windows-package package package-check qt-windows windows-app

# The optimised build (the release preset) serves both the package and the benchmarks, which so
# measure what the package ships.
PACKAGE_TARGETS = kelvane app kelvanectl dravolin_package_files
BENCH_TARGETS = dravolin_benchmarks dravolin_startup_probe dravolin_osd_card_probe dravolin_window_watch dravolin_enumeration_stall_probe dravolin_hotkey_probe

setup:
	bash scripts/setup

build: setup
	cmake --preset dev
	cmake --build --preset dev

# Everything built once under AddressSanitizer and UndefinedBehaviorSanitizer: the application,
# kelvanectl and the runner with every test, the interface tests included.
build-checked: setup
	cmake --preset asan
	cmake --build --preset asan

# Every test once in the sanitizer build, a benchmark smoke run, a short fuzzing run, then the
# Windows builds (Qt for Windows first, once per recipe) and every suite under wine, the whole
# application from its archive included, the Debian package installed, run and purged, and the
# benchmarks built in the package's build and what `make run` and `make screenshots` run built in
# the debug build, so every preset the other targets use is built.
test: build-checked
	ctest --preset asan
	$(MAKE) --no-print-directory bench-smoke
	$(MAKE) --no-print-directory fuzz
	$(MAKE) --no-print-directory windows-test
	$(MAKE) --no-print-directory package-check
	$(MAKE) --no-print-directory build-release
	cmake --preset dev
	cmake --build --preset dev --target kelvane app dravolin_screenshots

# The package's and the benchmarks' targets, optimised.
build-release: setup
	cmake --preset release
	cmake --build --preset release --target $(PACKAGE_TARGETS) $(BENCH_TARGETS)

# Benchmarks, optimised; bench-smoke only checks that every benchmark still runs.
bench: setup
	cmake --preset release
	cmake --build --preset release --target dravolin_benchmarks
	build/release/bench/dravolin_benchmarks

# Start-up time, memory and idle cost of the application next to a minimal Qt Quick window.
bench-startup: setup
	cmake --preset release
	cmake --build --preset release --target dravolin_startup_probe
	bench/startup.sh

# Start-up as a user sees it, under Xvfb, side by side with Debian's ddcui.
bench-startup-peers: setup
	bash scripts/setup --bench-peer
	cmake --preset release
	cmake --build --preset release --target kelvane app dravolin_window_watch
	bench/startup_peers.sh

# Opening the picture tab through the views against the DDC/CI floor, and the open card's idle cost.
bench-osd-card: setup
	cmake --preset release
	cmake --build --preset release --target dravolin_osd_card_probe
	bench/osd_card.sh

# The event loop's longest stall while the Linux back-end enumerates, on the fake machine with
# connectors whose EDID takes 300 ms to read.
bench-enumeration-stall: build-checked
	cmake --preset release
	cmake --build --preset release --target dravolin_enumeration_stall_probe
	bench/enumeration_stall.sh

# A hotkey's press-to-write latency and a held key's writes, end to end under Xvfb.
bench-hotkeys: setup
	cmake --preset release
	cmake --build --preset release --target dravolin_hotkey_probe
	bench/hotkeys.sh

bench-smoke: build-checked
	build/asan/bench/dravolin_benchmarks --benchmark_min_time=0.001

# Each fuzz target with its seed corpus (target:folder under fuzz/corpus); FUZZ_SECONDS is shared
# out between them.
FUZZ_RUNS = settings_text_fuzz:settings edid_parse_fuzz:edid_parse simulated_fleet_fuzz:simulated_fleet \
            ddc_ci_reply_fuzz:ddc_ci_reply
FUZZ_TARGET_SECONDS ?= $(shell expr $(FUZZ_SECONDS) / $(words $(FUZZ_RUNS)))

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz --target $(foreach run,$(FUZZ_RUNS),$(firstword $(subst :, ,$(run))))
	for run in $(FUZZ_RUNS); do \
	  target=$${run%%:*}; corpus=$${run#*:}; \
	  mkdir -p build/fuzz/corpus/$$corpus && \
	  build/fuzz/fuzz/$$target -max_total_time=$(FUZZ_TARGET_SECONDS) build/fuzz/corpus/$$corpus fuzz/corpus/$$corpus \
	    || exit 1; \
	done

run: build
	./build/dev/kelvane --simulate

# The main screens rendered under Xvfb (OpenGL, so the blur shows) into build/screenshots.
screenshots: build
	xvfb-run -a -s "-screen 0 1920x1200x24" build/dev/tools/screenshots/dravolin_screenshots build/screenshots

# Windows, cross-compiled with mingw-w64 and tested under wine. windows: the Windows back-end and
# the Qt-free code with their tests; this test build lets the wine suites' DLLs stand in for
# system DLLs. windows-release: kelvane.exe and kelvanectl.exe as they ship (system DLLs from
# System32 only, which the suites check). windows-app: the application library against Qt for
# Windows, with the interface tests. windows-test runs every suite, the whole application from
# its archive included.
windows: setup
	cmake --preset windows
	cmake --build --preset windows

windows-release: setup
	cmake --preset windows-release
	cmake --build --preset windows-release

windows-test: windows windows-release windows-package
	tests/windows/run-wine-tests build/windows build/windows-release build/windows-app

# build/windows-app/dravolin-windows.zip, the whole application for Windows: kelvane.exe and
# kelvanectl.exe as they ship (windows-release) with data\ beside them: the application library
# app.so with the Qt DLLs, plugins and QML modules it loads and the mingw run-time
# (scripts/assemble-windows-data).
WINDOWS_PACKAGE = build/windows-app/package/dravolin
windows-package: windows-release windows-app
	rm -rf build/windows-app/package build/windows-app/dravolin-windows.zip
	scripts/assemble-windows-data build/windows-app/data/app.so "$$(scripts/build-qt-windows --print-prefix)" \
	  $(WINDOWS_PACKAGE)/data
	cp build/windows-release/kelvane.exe build/windows-release/cli/kelvanectl.exe $(WINDOWS_PACKAGE)/
	cd build/windows-app/package && zip -qr ../dravolin-windows.zip dravolin
	ls -l build/windows-app/dravolin-windows.zip

# Qt 6 for Windows (qtbase, qtshadertools, qtdeclarative) built with mingw-w64 from Debian's
# source packages into a cache outside the tree, once per recipe (scripts/build-qt-windows).
qt-windows: setup
	scripts/build-qt-windows

# The application library data\app.so for Windows against that Qt, and its interface tests.
windows-app: qt-windows
	DRAVOLIN_QT_WINDOWS_PREFIX=$$(scripts/build-qt-windows --print-prefix) cmake --preset windows-app
	cmake --build --preset windows-app

# The Debian package, from the release build: only what it ships is built.
package: setup
	cmake --preset release
	cmake --build --preset release --target $(PACKAGE_TARGETS)
	rm -f build/release/dravolin_*.deb
	cd build/release && cpack

# Validates the package, installs it, runs what it installed and purges it again (apt, sudo).
package-check: package
	scripts/check-package

clean:
	rm -rf build
