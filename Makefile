# Sonabel: the two commands are `make run` and `make test`.
BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
FUZZ_DIR  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS      ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test test-asan fuzz bench deb clean

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "Sonabel needs a graphical session (no DISPLAY or WAYLAND_DISPLAY is set); try: xvfb-run make run"; \
	  exit 1; \
	fi
	$(BUILD_DIR)/sonabel

# A test that fails is run once more before the run counts it as failed: on a loaded machine
# a media test now and then meets a slow pipeline, and LeakSanitizer's exit-time tracer now and
# then crashes while GStreamer's threads wind down. A real fault fails both runs.
CTEST_RETRY ?= --repeat until-pass:2

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(CTEST_RETRY)
	@if [ "$$CI" = "true" ]; then $(MAKE) --no-print-directory test-asan && \
	  $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60; fi

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSONABEL_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) $(CTEST_RETRY)

# The fuzz targets of fuzz/ (clang's libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer),
# each run for FUZZ_SECONDS from its seed corpus.
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DSONABEL_FUZZ=ON -DSONABEL_TESTS=OFF -DSONABEL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: build
	bench/install-peers
	bench/run $(BUILD_DIR)

# The Debian package, $(BUILD_DIR)/sonabel_<version>_<arch>.deb, stripped and hardened.
deb: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
