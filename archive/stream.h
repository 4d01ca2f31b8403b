// File streams with the two read modes of a DOS C run-time: "rb" delivers every byte;
// "r" (text) drops carriage returns and ends at the first 0x1A byte. Only regular files open;
// positions are 64-bit, so a file may be longer than 4 GiB.
#pragma once
#include <cstddef>
#include <cstdint>

struct Stream;

Stream* stream_open(const char* path, const char* mode);  // null on failure or no regular file
bool stream_seek(Stream* stream, uint64_t position);       // from the start of the file
bool stream_seek_end(Stream* stream);
uint64_t stream_tell(Stream* stream);
size_t stream_read(void* buffer, size_t size, size_t count, Stream* stream);  // whole items read
int stream_getc(Stream* stream);                           // next byte, or -1 at the end
bool stream_eof(Stream* stream);                           // a read has hit the end
void stream_close(Stream* stream);
