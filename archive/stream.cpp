/*
 * Wraps stdio files in streams that either pass bytes through or filter them as text. The mode is
 * fixed at opening; text reads go through stream_getc, which does the filtering, while binary
 * block reads go straight to fread. Both share one end flag that stays set until a successful seek
 * clears it.
 */
#include "archive/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {
constexpr int carriage_return = 0x0D;
constexpr int end_of_text = 0x1A;

static_assert(sizeof(off_t) >= sizeof(uint64_t), "archive files may be longer than 4 GiB");

// The file at path opened for reading, or null unless it is a regular file. The open does not
// wait: a FIFO without a writer would otherwise hold the program before a byte is read.
FILE* open_regular_file(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    // The check is made on the open descriptor, so it concerns the very file that will be read,
    // even if the path is replaced meanwhile.
    struct stat status;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, "rb");
    // Once fdopen succeeds, fclose also closes the descriptor; only on failure is it still to be
    // closed here.
    if (file == nullptr) {
        close(fd);
    }
    return file;
}
}  // namespace

struct Stream {
    FILE* file = nullptr;
    bool text = false;   // "r": carriage returns dropped, 0x1A ends the stream
    bool ended = false;  // a read has hit the end (of the file, or the 0x1A of a text stream)
};

Stream* stream_open(const char* path, const char* mode) {
    bool text = false;
    // The match is exact: "r+", "rt" or "w" gives null.
    if (std::strcmp(mode, "r") == 0) {
        text = true;
    } else if (std::strcmp(mode, "rb") != 0) {
        return nullptr;
    }
    FILE* file = open_regular_file(path);
    if (file == nullptr) {
        return nullptr;
    }
    Stream* stream = new (std::nothrow) Stream;
    if (stream == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    stream->file = file;
    stream->text = text;
    return stream;
}

bool stream_seek(Stream* stream, uint64_t position) {
    if (fseeko(stream->file, static_cast<off_t>(position), SEEK_SET) != 0) {
        return false;
    }
    stream->ended = false;
    return true;
}

bool stream_seek_end(Stream* stream) {
    if (fseeko(stream->file, 0, SEEK_END) != 0) {
        return false;
    }
    stream->ended = false;
    return true;
}

uint64_t stream_tell(Stream* stream) {
    return static_cast<uint64_t>(ftello(stream->file));
}

// The flag is needed because the file position is already past the 0x1A. Text bytes 41 0D 0A 1A 42
// give 0x41, 0x0A, then -1 on every further call.
int stream_getc(Stream* stream) {
    if (stream->ended) {
        return -1;
    }
    int byte = std::fgetc(stream->file);
    if (stream->text) {
        // A loop, so that runs of carriage returns vanish too; the 0x1A test follows it to catch
        // one right after them.
        while (byte == carriage_return) {
            byte = std::fgetc(stream->file);
        }
        if (byte == end_of_text) {
            byte = EOF;
        }
    }
    if (byte == EOF) {
        stream->ended = true;
        return -1;
    }
    return byte;
}

size_t stream_read(void* buffer, size_t size, size_t count, Stream* stream) {
    if (!stream->text) {
        // For size 0 fread returns 0, which the test below would take for the end.
        if (stream->ended || size == 0) {
            return 0;
        }
        const size_t items = std::fread(buffer, size, count, stream->file);
        if (items < count) {
            stream->ended = true;
        }
        return items;
    }
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    for (size_t item = 0; item < count; ++item) {
        for (size_t i = 0; i < size; ++i) {
            const int byte = stream_getc(stream);
            if (byte < 0) {
                // An item cut short is not counted, though its first bytes are in the buffer: 5
                // characters read as items of 2 give 2.
                return item;
            }
            bytes[item * size + i] = static_cast<unsigned char>(byte);
        }
    }
    return count;
}

// Reading exactly the last byte does not set this; the next read does.
bool stream_eof(Stream* stream) {
    return stream->ended;
}

void stream_close(Stream* stream) {
    std::fclose(stream->file);
    delete stream;
}
