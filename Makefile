# trelm: build, run, test and install.
PREFIX ?= /usr/local
ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test build build-test install deb bench fuzz clean format

all: build

build:
	@scripts/deps.sh build
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTRELM_TESTS=OFF >/dev/null
	@cmake --build build -j $(JOBS) -- --no-print-directory

# Backslashes in ARGS reach the program as typed (DOS paths are full of them).
run: build
	@build/trelm $(subst \,\\,$(ARGS))

build-test:
	@scripts/deps.sh test
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTRELM_SANITIZE=ON -DTRELM_WERROR=ON >/dev/null
	@cmake --build build-test -j $(JOBS)

# The layer order and the format are checked first; the tests run with leak detection.
test: build-test
	@scripts/check-layers.sh
	@scripts/check-format.sh
	cd build-test && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS); \
	  status=$$?; ../scripts/skip-reasons.sh Testing/Temporary/LastTest.log; exit $$status

bench:
	@scripts/deps.sh test
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench_*; do echo "== $$b"; $$b; done

# The fuzz targets, built with clang and libFuzzer, each run for FUZZ_SECONDS; an input that
# breaks a property is kept in fuzz/cases/NAME/, which make test replays from then on.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp)))
fuzz:
	@scripts/deps.sh fuzz
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELM_TESTS=OFF \
	  -DTRELM_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS) -- --no-print-directory
	@scripts/run-fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The program and its manual page; DESTDIR stages them for a package.
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# A Debian package of the release build: build/trelm_VERSION_ARCH.deb.
deb: build
	@scripts/deps.sh deb
	@cd build && cpack -G DEB

format:
	clang-format -i $$(find src tests bench fuzz -name '*.cpp' -o -name '*.h')

clean:
	rm -rf build build-test build-bench build-fuzz
