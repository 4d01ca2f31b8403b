// A property that every input must keep. A broken one aborts, which libFuzzer takes as a crash:
// it stops and keeps the input that broke it.
#pragma once
#include <cstdio>
#include <cstdlib>

inline void fuzz_require(bool kept, const char* property) {
    if (!kept) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}
