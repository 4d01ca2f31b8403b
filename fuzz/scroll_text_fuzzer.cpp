// load_scroll_text on a member of its own: any bytes at all.
#include <cstring>

#include "archive/archive.h"
#include "assets/font.h"
#include "fuzz/fuzz_require.h"
#include "fuzz/member_archive.h"
#include "platform/machine/process.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    open_member_archive(scroll_text_member, data, size);
    try {
        load_scroll_text();
    } catch (const ProcessExit&) {
        fuzz_require(false, "a scroll text that the archive holds loads, whatever its bytes");
    }
    const size_t length = strnlen(scroll_text, sizeof scroll_text);
    fuzz_require(length <= scroll_text_capacity, "the text ends inside its buffer");
    // Read as text: carriage returns dropped, the end at 0x1A; line feeds become spaces.
    for (const char left_out : {'\r', '\x1a', '\n'}) {
        fuzz_require(std::memchr(scroll_text, left_out, length) == nullptr,
                     "the text has no carriage return, end-of-text byte or line feed");
    }
    archive_close();
    return 0;
}
