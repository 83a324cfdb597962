# make test  - install what is missing, build the test tree (sanitizers), run every test
# make run   - install what is missing, build the release tree, run the program
# make bench - build the release tree, run the benchmarks
# make clean - remove both build trees

JOBS    ?= $(shell nproc)
TESTDIR := build/test
RELDIR  := build/release

.PHONY: all deps test run bench clean configure-test configure-release

all: test

deps:
	@tools/install-deps

configure-test: deps
	@test -f $(TESTDIR)/build.ninja || cmake -S . -B $(TESTDIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DHUX_SANITIZE=ON -DHUX_BUILD_TESTS=ON -DHUX_BUILD_BENCH=OFF

configure-release: deps
	@test -f $(RELDIR)/build.ninja || cmake -S . -B $(RELDIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
		-DHUX_BUILD_TESTS=OFF -DHUX_BUILD_BENCH=ON

test: configure-test
	cmake --build $(TESTDIR) -j $(JOBS)
	cd $(TESTDIR) && ctest --output-on-failure -j8

run: configure-release
	cmake --build $(RELDIR) -j $(JOBS) --target skurls
	$(RELDIR)/platform/ios/skurls/skurls

bench: configure-release
	cmake --build $(RELDIR) -j $(JOBS)
	@for b in $(RELDIR)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf build
