# Tarnwell: build, run and test.  Every target installs the Debian packages it needs.
BUILD       ?= build
ASAN_BUILD  ?= build-asan
FUZZ_BUILD  ?= build-fuzz
# How long `make fuzz` runs each fuzz target, and how long `make test` does.
FUZZ_SECONDS       ?= 600
FUZZ_CHECK_SECONDS ?= 5
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELL_WERROR=ON

BUILD_PACKAGES := cmake ninja-build g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev \
                  libcli11-dev \
                  libbenchmark-dev
TEST_PACKAGES  := python3 python3-pyte python3-pexpect libhamlib-utils
FUZZ_PACKAGES  := clang libclang-rt-dev

.PHONY: all deps test-deps fuzz-deps build run test bench fuzz fuzz-build fuzz-check test-asan \
        clean

all: build

deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES)

test-deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES) $(TEST_PACKAGES) $(FUZZ_PACKAGES)

fuzz-deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES) $(FUZZ_PACKAGES)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tarnwell --simulate

CTEST_FLAGS := --output-on-failure -j $(JOBS)

# The fuzz targets run briefly first, so that ctest's summary closes the output.
test: test-deps $(BUILD)/build.ninja fuzz-check
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest $(CTEST_FLAGS) --timeout 600

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benches
	scripts/run-bench.sh $(BUILD)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWELL_WERROR=ON \
	      -DTARNWELL_SANITIZE=ON

test-asan: test-deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest $(CTEST_FLAGS) --timeout 900

# libFuzzer targets (clang): built in their own directory with ASan and UBSan.
$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DCMAKE_CXX_COMPILER=clang++ -DTARNWELL_FUZZ=ON -DTARNWELL_WERROR=ON

fuzz-build: fuzz-deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# Each target for FUZZ_SECONDS (make fuzz FUZZ_SECONDS=3600 for a longer run).
fuzz: fuzz-build
	scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Each target replays its corpus and regressions, then fuzzes for a few seconds.
fuzz-check: fuzz-build
	scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_CHECK_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
