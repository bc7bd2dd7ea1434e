# The two set-up commands (play, test) and a few conveniences. CMake is the build; this file only
# wraps it and the install script.
.PHONY: play test format check-format bench demo build fuzz

PRESET_PLAY := release

play:
	@scripts/install-deps.sh play
	@cmake --preset $(PRESET_PLAY) >/dev/null
	@cmake --build --preset $(PRESET_PLAY)
	@scripts/play.sh build/$(PRESET_PLAY)

test:
	@scripts/install-deps.sh test
	@scripts/check-format.sh
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev
	@ctest --preset dev
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan
	@scripts/fuzz.sh 20

# A longer fuzzing run: make fuzz FUZZ_SECONDS=1800
FUZZ_SECONDS ?= 600
fuzz:
	@scripts/install-deps.sh test
	@scripts/fuzz.sh $(FUZZ_SECONDS)

build:
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

format:
	@git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs clang-format -i

check-format:
	@scripts/check-format.sh

bench:
	@scripts/install-deps.sh test
	@cmake --preset release -DYATZY_BENCH=ON >/dev/null
	@cmake --build --preset release
	@build/release/bench/yatzy_bench
	@if [ -x build/release/bench/yatzy_desktop_bench ]; then \
	    if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then build/release/bench/yatzy_desktop_bench; \
	    else xvfb-run -a build/release/bench/yatzy_desktop_bench; fi; fi
