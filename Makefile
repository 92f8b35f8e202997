# Thin wrapper over the CMake presets. Every target installs what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= $(if $(CI),ON,OFF)

.PHONY: run test check bench bench-solver soak deps build build-sanitize clean web web-test serve bench-web install package fuzz

# emscripten's JS optimizer finds its modules here.
export NODE_PATH ?= /usr/share/nodejs

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release -DPYRAMID_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/release/pyramid $(ARGS)

test: build
	@ctest --preset release -j $(JOBS)

# The program, its menu entry, icons and metainfo under PREFIX (staged under DESTDIR).
PREFIX ?= /usr/local
install: build
	@DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# A Debian package of the same files under /usr: build/release/pyramid_VERSION_ARCH.deb.
package: build
	@cd build/release && cpack -G DEB

build-sanitize: deps
	@cmake --preset sanitize -DPYRAMID_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)

check: build-sanitize
	@ctest --preset sanitize -j $(JOBS)

# Random play with random seeds for SECONDS seconds; prints the seed and the shortest
# failing command list of any failure.
SECONDS ?= 60
soak: build
	@PYRAMID_SOAK_SECONDS=$(SECONDS) ./build/release/tests/pyramid_tests --gtest_filter=RandomPlay.Soak

# The game in the browser: build/web/ (the page, pyramid.js, pyramid.wasm and its assets).
web:
	@scripts/install-deps web
	@cmake --preset web -DPYRAMID_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@if [ -x scripts/web-assets ]; then scripts/web-assets build/web; fi

# The browser build's tests: unit tests under node, the protocol against the native one.
web-test: build web
	@scripts/web-test

bench: build
	@scripts/bench
	@scripts/bench-resume
	@scripts/bench-frame

bench-solver: build
	@scripts/bench-solver

# The page's load, size and frames in headless Chromium under a phone's profile.
bench-web: web
	@scripts/bench-web

# The built page on http://HOST:PORT; HOST=0.0.0.0 lets a phone on the same network in.
HOST ?= 127.0.0.1
PORT ?= 8080
serve: web
	@scripts/serve --host $(HOST) --port $(PORT) build/web

# Every fuzz target for FUZZ_SECONDS each (FUZZ_JOBS side by side), from its corpus in
# fuzz/corpus; fails on a finding (kept in build/fuzz/findings). FUZZ_TARGETS picks some.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?=
fuzz:
	@scripts/install-deps fuzz
	@cmake --preset fuzz -DPYRAMID_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz --seconds $(FUZZ_SECONDS) --jobs $(FUZZ_JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf build
