# The two set-up commands (play, test) and a few conveniences. CMake is the build; this file only
# wraps it and the install script.
.PHONY: play test format check-format check-layers check-links bench demo build web serve web-measure web-measure-against fuzz soak

PRESET_PLAY := release

play:
	@scripts/install-deps.sh play
	@cmake --preset $(PRESET_PLAY) >/dev/null
	@cmake --build --preset $(PRESET_PLAY)
	@scripts/play.sh build/$(PRESET_PLAY)

test:
	@scripts/install-deps.sh test
	@scripts/check-format.sh
	@scripts/check-layers.sh
	@scripts/check-links.sh
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev
	@ctest --preset dev
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan
	@cmake --preset web >/dev/null
	@cmake --build --preset web
	@scripts/test-web.sh
	@scripts/fuzz.sh 20
	@# The game as `make play` builds it (optimised: the compiler's warnings differ from the
	@# development build's).
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target yatzy

# The browser game's static site, build/web/site (Emscripten, WebGL 2); `serve` serves it on
# http://127.0.0.1:8080/ (PORT=... for another port) as a static host must, and prints the
# headers it sends; `web-measure` measures what the page transfers before its first frame, its
# time to the first frame in headless Chromium beside an empty WebGL 2 page's (the floor, loaded
# in turn with it) and their ratio, and its processor time at rest;
# `web-measure-against` does the same beside another commit's site (COMMIT=..., default
# cbfbe92), loaded in turn in the same run.
web:
	@scripts/install-deps.sh web
	@cmake --preset web >/dev/null
	@cmake --build --preset web

serve: web
	@node scripts/serve-web.js build/web/site

web-measure: web
	@scripts/install-deps.sh test
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error </dev/null && node measure.js

COMMIT ?= cbfbe92
web-measure-against:
	@scripts/install-deps.sh web
	@scripts/install-deps.sh test
	@scripts/web-measure-against.sh $(COMMIT)

# A longer fuzzing run: make fuzz FUZZ_SECONDS=1800
FUZZ_SECONDS ?= 600
fuzz:
	@scripts/install-deps.sh test
	@scripts/fuzz.sh $(FUZZ_SECONDS)

# The long soak: whole matches through the menu in the sanitizer build (leaks checked at exit);
# 2,000 take some 40 minutes. make soak SOAK_MATCHES=500 for fewer.
SOAK_MATCHES ?= 2000
soak:
	@scripts/install-deps.sh test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ASAN_OPTIONS=detect_leaks=1 YATZY_SOAK_MATCHES=$(SOAK_MATCHES) \
	    build/asan/tests/yatzy_tests --gtest_filter='Soak.*'

build:
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

format:
	@git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs clang-format -i

check-format:
	@scripts/check-format.sh

check-layers:
	@scripts/check-layers.sh

check-links:
	@scripts/check-links.sh

bench:
	@scripts/install-deps.sh test
	@cmake --preset release -DYATZY_BENCH=ON >/dev/null
	@cmake --build --preset release
	@build/release/bench/yatzy_bench
	@if [ -x build/release/bench/yatzy_desktop_bench ]; then \
	    if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then build/release/bench/yatzy_desktop_bench; \
	    else xvfb-run -a build/release/bench/yatzy_desktop_bench; fi; fi
