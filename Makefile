# make test  - install what is missing, build the test tree (sanitizers), run every test, then
#              build and run the maths golden-bits test in the release tree (-O2) as well, the
#              threaded parts' tests in the race tree (ThreadSanitizer), and build the fuzz
#              targets with clang (build/fuzz) and replay each over its committed corpus once
# make run   - install what is missing, build the release tree, run the program
# make bench - build the release tree, run the benchmarks
# make fuzz  - build the fuzz targets with clang (build/fuzz), run each FUZZ_SECONDS (60) s
# make clean - remove the build trees

JOBS    ?= $(shell nproc)
TESTDIR := build/test
RELDIR  := build/release
TSANDIR := build/tsan
FUZZDIR := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 4

# ccache keys compiles by paths relative to the checkout, so a clone in any folder (CI's, a
# second work tree) reuses what another clone compiled.
export CCACHE_BASEDIR   := $(CURDIR)
export CCACHE_NOHASHDIR := true
# The four trees (sanitised, release, race, fuzz) cache more objects between them than ccache's
# default five gigabytes hold, so each tree's build evicted what the next one needed.
export CCACHE_MAXSIZE ?= 15G

.PHONY: all deps deps-fuzz test run bench fuzz clean configure-test configure-release configure-fuzz configure-tsan

all: test

deps:
	@tools/install-deps

# The same list: clang and its fuzzer runtimes are in it, since make test builds the fuzz tree.
deps-fuzz:
	@tools/install-deps fuzz

configure-test: deps
	@test -f $(TESTDIR)/build.ninja || cmake -S . -B $(TESTDIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DHUX_SANITIZE=ON -DHUX_WERROR=ON -DHUX_BUILD_TESTS=ON -DHUX_BUILD_BENCH=OFF

configure-release: deps
	@test -f $(RELDIR)/build.ninja || cmake -S . -B $(RELDIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DHUX_WERROR=ON \
		-DHUX_BUILD_TESTS=OFF -DHUX_BUILD_BENCH=ON

# The race tree: the engine with ThreadSanitizer, the threaded parts' tests only.
configure-tsan: deps
	@test -f $(TSANDIR)/build.ninja || cmake -S . -B $(TSANDIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DHUX_TSAN=ON -DHUX_WERROR=ON -DHUX_BUILD_TESTS=ON -DHUX_BUILD_BENCH=OFF

# The engine libraries are built again here with clang's fuzzer instrumentation and sanitizers.
configure-fuzz: deps-fuzz
	@test -f $(FUZZDIR)/build.ninja || CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZDIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
		-DHUX_FUZZ=ON -DHUX_WERROR=ON -DHUX_BUILD_BENCH=OFF

test: configure-test configure-release configure-tsan configure-fuzz
	cmake --build $(TESTDIR) -j $(JOBS)
	cd $(TESTDIR) && ctest --output-on-failure -j $(JOBS)
	cmake --build $(RELDIR) -j $(JOBS) --target XMath_golden_tests skurls
	$(RELDIR)/tests/HUX/src/XMath/golden/XMath_golden_tests
	$(RELDIR)/platform/ios/skurls/skurls --frames 30
	cmake --build $(TSANDIR) -j $(JOBS) --target hux_tsan_tests
	cd $(TSANDIR) && ctest --output-on-failure -j $(JOBS)
	cmake --build $(FUZZDIR) -j $(JOBS) --target hux_fuzz
	tools/run-fuzz --replay $(FUZZDIR)

run: configure-release
	cmake --build $(RELDIR) -j $(JOBS) --target skurls
	$(RELDIR)/platform/ios/skurls/skurls --frames 420

bench: configure-release
	cmake --build $(RELDIR) -j $(JOBS)
	@for b in $(RELDIR)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

fuzz: configure-fuzz
	cmake --build $(FUZZDIR) -j $(JOBS) --target hux_fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) tools/run-fuzz $(FUZZDIR)

clean:
	rm -rf build
