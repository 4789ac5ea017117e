# The README's two commands: `make run` builds and opens Tavimo, `make test` builds and runs
# every test. Both install the Debian packages they need first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_SECONDS ?= 60

.PHONY: deps run build test sanitize-test package fuzz

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tavimo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The sanitizer build runs the tests; the benchmarks measure the plain build only.
sanitize-test: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAVIMO_WERROR=ON -DTAVIMO_SANITIZE=ON \
		-DTAVIMO_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package, build/tavimo_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target package

# Each libFuzzer target of fuzz/ for FUZZ_SECONDS, built with clang in build-fuzz.
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/fuzz.sh
