# make demo: set up, build and play the show.  make test: set up, build and run the tests.
.PHONY: setup build demo test

setup:
	@./setup.sh

build: setup
	@cmake --build build

demo: build
	@build/vintrell

test: build
	@ctest --test-dir build --output-on-failure -j$$(nproc)
