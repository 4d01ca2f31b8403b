// The program started beside a separate archive that is no regular file: it says the file is
// corrupt and ends at once instead of waiting on it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/scratch_directory.h"
#include "terminal_session.h"

namespace {
namespace fs = std::filesystem;

TEST(OddArchiveFile, AFifoNamedLikeTheArchiveIsACorruptFile) {
    const ScratchDirectory directory;
    // The image without an appended archive, so that the separate file is tried.
    const fs::path program = directory.path() / "vintrell";
    fs::copy_file(VINTRELL_BUILD_DIR "/vintrell-image", program);
    ASSERT_EQ(mkfifo((directory.path() / "brelik.qir").c_str(), 0600), 0);

    const SessionResult result = run_on_pipes({program, {program}, directory.path(), "y", 0, {}});
    EXPECT_TRUE(result.output.ends_with("y" "file corrupt!\n")) << result.output;
    EXPECT_EQ(result.exit_status, 1);
}
}  // namespace
