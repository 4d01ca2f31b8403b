# make demo: set up, build and play the show.  make test: set up, build and run the tests.
# make sanitize: the tests and the whole show again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/.  make fuzz: every fuzz target for FUZZ_SECONDS.
# make web: the show in a web page, a static site in build/web/ (Emscripten's build in build-web/).
# make web-test: that page played in headless Chromium and compared with build/vintrell-capture.
.PHONY: setup build demo test sanitize fuzz web web-test

FUZZ_SECONDS ?= 60

setup:
	@./setup.sh

build: setup
	@cmake --build build

demo: build
	@build/vintrell

test: build
	@ctest --test-dir build --output-on-failure -j$$(nproc)

# The checked builds' programs and tests, and those they start, report every fault and end on it.
symbolizer = external_symbolizer_path=/usr/lib/llvm-14/bin/llvm-symbolizer
checked = detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:$(symbolizer)
fuzz: export ASAN_OPTIONS = $(checked)
# Of the leaks, only those SDL leaves in the window's libraries are left out
# (tests/sanitizer/lsan.supp says which and why); they are told by whole allocation stacks.
sanitize: export ASAN_OPTIONS = $(checked):fast_unwind_on_malloc=0
sanitize: export LSAN_OPTIONS = suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0
sanitize fuzz: export UBSAN_OPTIONS = print_stacktrace=1:halt_on_error=1:$(symbolizer)

# The whole show must give the normal build's frames.
sanitize: build
	@[ -f build-sanitize/build.ninja ] || cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DVINTRELL_SANITIZE=ON
	@cmake --build build-sanitize
	@ctest --test-dir build-sanitize --output-on-failure -j$$(nproc)
	@build/vintrell-capture --time 1000000 --digest build/whole-show.txt >/dev/null
	@build-sanitize/vintrell-capture --time 1000000 --digest build-sanitize/whole-show.txt >/dev/null
	@cmp build/whole-show.txt build-sanitize/whole-show.txt
	@echo "The whole show in build-sanitize/: the same frames as in build/."

fuzz: setup
	@[ -f build-fuzz/build.ninja ] || cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DVINTRELL_FUZZ=ON
	@cmake --build build-fuzz --target fuzzers
	@fuzz/run $(FUZZ_SECONDS)

# The site takes the archive the native build packs.
web: setup
	@cmake --build build --target show
	@[ -f build-web/build.ninja ] || cmake --preset web
	@cmake --build --preset web
	@echo "The site is in build/web/: python3 -m http.server -d build/web, then open http://localhost:8000/"

# playwright-core as tests/web/package-lock.json pins it, driving the system's chromium.
web-test: web
	@cmake --build build --target vintrell-capture
	@[ -d tests/web/node_modules/playwright-core ] || npm ci --prefix tests/web --no-audit --no-fund
	@node --test tests/web/page.test.mjs
