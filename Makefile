# make demo: set up, build and play the show.  make test: set up, build and run the tests.
# make sanitize: the tests and the whole show again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/.  make fuzz: every fuzz target for FUZZ_SECONDS.
.PHONY: setup build demo test sanitize fuzz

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
