// Only a regular file can hold an archive: anything else found at the path is refused as an
// unopened file, at once, whichever of the reader's opens meets it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>

#include "archive/archive.h"
#include "archive/stream.h"
#include "archive_files.h"

namespace {
namespace fs = std::filesystem;

class NonRegularFiles : public ArchiveTest {
protected:
    std::string fifo(const std::string& name) {
        const std::string path = files.directory() + "/" + name;
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
        return path;
    }
    std::string socket_file(const std::string& name) {
        const std::string path = files.directory() + "/" + name;
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        EXPECT_LT(path.size(), sizeof address.sun_path);
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        return path;
    }
    void TearDown() override {
        if (socket_ >= 0) {
            close(socket_);
        }
        ArchiveTest::TearDown();
    }

    int socket_ = -1;
};

// The result of an open that must not wait for a writer at path. Should it wait all the same, a
// writer comes and goes after a while, so that the test fails instead of hanging.
template <typename Open>
auto without_waiting(const std::string& path, Open open_file) {
    auto result = std::async(std::launch::async, open_file);
    if (result.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << path << ": the open waits for a writer";
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            close(writer);
        }
    }
    return result.get();
}

TEST_F(NonRegularFiles, AreNeitherStreamsNorArchives) {
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"FIFO without a writer", fifo("brelik.qir")},
        {"directory", files.directory()},
        {"character device", "/dev/null"},
        {"socket", socket_file("socket.qir")},
    };
    for (const auto& c : cases) {
        for (const char* mode : {"rb", "r"}) {
            Stream* stream = without_waiting(c.path, [&] { return stream_open(c.path.c_str(), mode); });
            EXPECT_EQ(stream, nullptr) << c.what << " in mode " << mode;
            if (stream != nullptr) {
                stream_close(stream);
            }
        }
        EXPECT_EQ(without_waiting(c.path, [&] { return archive_open(c.path.c_str()); }), 1) << c.what;
    }
}

// The archive is reopened by its path for every member: what is found there then is checked again.
TEST_F(NonRegularFiles, ReplacingTheArchiveByAFifoYieldsNoMemberStream) {
    const std::string path = files.pack("show.qir", {{"FONT.MAP", bytes_of("font")}});
    ASSERT_EQ(archive_open(path.c_str()), 0);
    fs::remove(path);
    fifo("show.qir");
    for (const char* mode : {"rb", "r"}) {
        EXPECT_EQ(without_waiting(path, [&] { return archive_fopen("FONT.MAP", mode); }), nullptr) << mode;
    }
}

// The file opened is the one the link leads to, so an archive reached through a link still opens.
TEST_F(NonRegularFiles, ALinkToAnArchiveIsTheArchive) {
    const std::string target = files.pack("show.qir", {{"FONT.MAP", bytes_of("font")}});
    const std::string link = files.directory() + "/brelik.qir";
    fs::create_symlink(target, link);
    ASSERT_EQ(archive_open(link.c_str()), 0);
    Stream* stream = archive_fopen("font.map", "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream_getc(stream), 'f');
    stream_close(stream);
}
}  // namespace
