// The resource archive: members back to back, a directory, a count and the "QIR-K10" signature.
#pragma once
#include <cstdint>

#include "archive/stream.h"

struct ArchiveEntry {
    char name[16];    // upper case, NUL-padded
    uint32_t offset;  // from the start of the archive file
    uint32_t length;
};

int16_t archive_open(const char* path);                 // 0 open, 1 failure
Stream* archive_fopen(const char* name, const char* mode);  // positioned at the member, or null
void archive_close();
