# TAVISTREL2. `make run` and `make test` install what is missing, build, and start the
# program or run every test. `make bench` runs the benchmarks.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test sanitize bench fuzz check-layers screenshots clean

all: build

setup:
	@bash scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: setup configure
	cmake --build $(BUILD) -j $(JOBS)

# An uninstalled build reads the shipped data (dictionaries, thesaurus) it made itself.
run: build
	TAVI_SHARE_DIR=$${TAVI_SHARE_DIR:-$(abspath $(BUILD))/share/tavistrel2} $(BUILD)/app/TAVISTREL2

check-layers:
	bash scripts/check-layers $(BUILD)

# check-tools: every program the tests and scripts run comes from a package that
# scripts/setup installs. ctest runs each case alone; run-tests-whole runs each test executable as one process,
# in order and shuffled, so that no test depends on another. Windowed processes each get
# an X server of their own (scripts/with-xvfb), so both run side by side.
test: build
	python3 scripts/check-tools
	bash scripts/check-layers $(BUILD)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	JOBS=$(JOBS) bash scripts/run-tests-whole $(BUILD)

# The README's pictures in screenshots/, taken by windowed tests of the build brought up
# to date, each under an X server of its own.
screenshots: build
	bash scripts/screenshots $(BUILD)

# The headless tests and the program's windowed ones again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, side by side as make test runs them (each
# windowed process on an X server of its own). The toolkit's own leaks are suppressed by
# library (scripts/lsan-toolkit.supp).
SANITIZE_ENV = LSAN_OPTIONS=suppressions=$(abspath scripts/lsan-toolkit.supp):print_suppressions=0
sanitize: setup
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVI_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-asan -j $(JOBS) --target platform_tests model_tests ui_tests
	cd $(BUILD)-asan && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) -E '_NOT_BUILT$$'
	$(SANITIZE_ENV) JOBS=$(JOBS) bash scripts/run-tests-whole $(BUILD)-asan platform_tests model_tests ui_tests

bench: setup
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD)-bench -j $(JOBS) --target tavi_bench tavi_ui_bench bare_frame TAVISTREL2
	$(BUILD)-bench/bench/tavi_bench
	xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)-bench/bench/tavi_ui_bench
	xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/bench-startup $(BUILD)-bench

# Every libFuzzer harness of tests/fuzz, built with clang, run FUZZ_SECONDS each.
fuzz: setup
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAVI_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	bash scripts/run-fuzz $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan $(BUILD)-fuzz
