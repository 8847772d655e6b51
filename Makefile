# Tarnwell: build, run and test.  Every target installs the Debian packages it needs.
BUILD       ?= build
ASAN_BUILD  ?= build-asan
FUZZ_BUILD  ?= build-fuzz
# How long `make fuzz` runs each fuzz target, and how long `make test` does.
FUZZ_SECONDS       ?= 600
FUZZ_CHECK_SECONDS ?= 5
JOBS        ?= $(shell nproc)
# One build serves `make run`, `make test`, `make bench` and `make deb`: it is compiled with
# Debian's compiler and linker flags (hardening included), so the package is made from it without
# compiling the program again.
DEB_FLAGS   := DEB_BUILD_MAINT_OPTIONS=hardening=+all
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELL_WERROR=ON \
               -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) dpkg-buildflags --get CXXFLAGS) $$($(DEB_FLAGS) dpkg-buildflags --get CPPFLAGS)" \
               -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) dpkg-buildflags --get LDFLAGS)"
# What `make run` needs: the program alone (its --simulate bus is built into it).
RUN_TARGETS := tarnwell
# What the package installs.
DEB_TARGETS := tarnwell civsim man completion changelog

BUILD_PACKAGES := cmake ninja-build g++ make pkg-config dpkg-dev libncurses-dev libtomlplusplus-dev scdoc \
                  libasio-dev \
                  libgtest-dev libgmock-dev libcli11-dev libcsv-dev libtelnet-dev \
                  libbenchmark-dev
TEST_PACKAGES  := python3 python3-pyte python3-pexpect libhamlib-utils python3-hamlib ser2net dpkg-dev \
                  file lintian bash-completion
FUZZ_PACKAGES  := clang libclang-rt-dev
# make deb: CPack's Debian generator finds dependencies with dpkg-shlibdeps and file; lintian
# checks the result.  The end-to-end test of the package needs them too (TEST_PACKAGES).
DEB_PACKAGES   := dpkg-dev file lintian

.PHONY: all deps test-deps fuzz-deps deb-deps build run test bench fuzz fuzz-build fuzz-check \
        test-asan install uninstall deb clean

all: build

deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES)

test-deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES) $(TEST_PACKAGES) $(FUZZ_PACKAGES)

fuzz-deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES) $(FUZZ_PACKAGES)

deb-deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES) $(DEB_PACKAGES)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	$(BUILD)/tarnwell --simulate

CTEST_FLAGS := --output-on-failure -j $(JOBS)

# The fuzz targets run briefly first, so that ctest's summary closes the output.
test: test-deps $(BUILD)/build.ninja fuzz-check
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest $(CTEST_FLAGS) --timeout 600

bench: test-deps build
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

# Installs the programs, manual pages, bash completion and documents under PREFIX (DESTDIR for a
# staged install); uninstall removes exactly what the last install put there.
PREFIX ?= /usr/local

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	scripts/uninstall.sh $(BUILD)/install_manifest.txt

# The Debian package, made from the one build (configured again first, so that a build directory
# made with other flags is brought to Debian's), then checked by lintian; the .deb lands in this
# directory.
deb: deb-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target $(DEB_TARGETS)
	rm -f $(BUILD)/tarnwell_*.deb
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/tarnwell_*.deb .
	lintian --fail-on error $(BUILD)/tarnwell_*.deb
	@ls tarnwell_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
