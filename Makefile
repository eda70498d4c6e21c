# Thin wrapper over CMake. `make run` builds and starts morvane; `make test` builds
# the normal and the sanitizer build and runs every test in both, then each fuzz target
# for a minute (`make fuzz` runs them longer); `make check` is the
# quick loop: the normal build and every test in it (unit and end-to-end, both editors).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
SANBUILD ?= build-san

.PHONY: all editors run run30 check test deps bench clean fuzz fuzzrun

all:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# The editors alone, without the test and benchmark libraries, so that these two
# work on a machine that has only a compiler and CMake.
RUNBUILD ?= build-run
editors:
	cmake -S . -B $(RUNBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_TESTS=OFF -DMORVANE_BENCH=OFF
	cmake --build $(RUNBUILD) -j $(JOBS) --target morvane morvane30

run: editors
	./$(RUNBUILD)/full/morvane $(ARGS)

run30: editors
	./$(RUNBUILD)/compact/morvane30 $(ARGS)

deps:
	./scripts/setup-deps.sh

check: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Sanitize -DMORVANE_BENCH=OFF
	cmake --build $(SANBUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANBUILD) --output-on-failure -j $(JOBS)
	$(MAKE) fuzzrun FUZZ_SECONDS=60

# The libFuzzer targets in a sanitizer build of their own made with clang, each run for
# FUZZ_SECONDS; without clang the step says so and passes. `make fuzz` runs them longer.
FUZZBUILD ?= build-fuzz
FUZZCXX ?= clang++
FUZZ_SECONDS ?= 300
fuzz: deps
	$(MAKE) fuzzrun

fuzzrun:
	@if command -v $(FUZZCXX) >/dev/null 2>&1; then \
	  cmake -S . -B $(FUZZBUILD) -DCMAKE_CXX_COMPILER=$(FUZZCXX) -DCMAKE_BUILD_TYPE=Sanitize \
	    -DMORVANE_FUZZ=ON -DMORVANE_TESTS=OFF -DMORVANE_BENCH=OFF -DFUZZ_SECONDS=$(FUZZ_SECONDS) && \
	  cmake --build $(FUZZBUILD) -j $(JOBS) && \
	  ctest --test-dir $(FUZZBUILD) --output-on-failure -j $(JOBS); \
	else \
	  echo "$(FUZZCXX) not found: the fuzz targets are not run"; \
	fi

bench: all
	./scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(RUNBUILD) $(FUZZBUILD)
