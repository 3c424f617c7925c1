// Whole-file writes: a reader finds the old file or the new one, never a part, and a write that
// fails says so and leaves nothing new behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

// The bytes are read as stored, with no line-end translation. A file that cannot be opened gives
// an empty string, just as an empty file does, so a comparison with non-empty text also proves
// that the file is there.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Files may not grow past `bytes` while it lives: the disk is full, as far as writes can tell.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, whose default action ends the process. While it
        // is ignored the write call fails with EFBIG instead, which is the "File too large"
        // expected below.
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor may raise
        // the soft one again without special rights.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*old_)(int) = nullptr;
};

class AtomicFileTest : public ::testing::Test {
  protected:
    AtomicFileTest() {
        // The process id keeps test processes that run at the same time apart; tests within one
        // process share the name, so the folder is emptied first.
        dir = fs::temp_directory_path() / ("stovenic-atomic-file-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~AtomicFileTest() override { fs::remove_all(dir); }

    std::size_t FilesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
    }

    fs::path dir;
};

TEST_F(AtomicFileTest, WritesWholeFilesKeepingTheOldOnesPermissions) {
    const fs::path path = dir / "record.txt";
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::Write(path.string(), "first\n", error)) << error;
    EXPECT_EQ(ReadFile(path), "first\n");
    // The file now has mode 0440, with no write permission even for its owner. The next write must
    // still succeed and pass that mode on to the new content.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(engine::AtomicFile::Write(path.string(), "second\n", error)) << error;
    EXPECT_EQ(ReadFile(path), "second\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(FilesInDir(), 1u) << "no temporary file is left";
    // What is not a plain file is written straight: it cannot be replaced.
    EXPECT_TRUE(engine::AtomicFile::Write("/dev/null", "into nothing\n", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(AtomicFileTest, AWriteThatFailsSaysWhyAndLeavesNothingNewBehind) {
    const fs::path old = dir / "old.txt";
    ASSERT_TRUE([&] {
        std::string error;
        return engine::AtomicFile::Write(old.string(), "kept\n", error);
    }());
    // 4096 bytes against a limit of 1000 means the file can be started but not finished, the case
    // that could leave a part behind.
    const std::string large(4096, 'x');
    struct Case {
        const char* label;
        std::string path;
        const char* why;
        bool fullDisk;
    };
    const Case cases[] = {
        {"a new file on a full disk", (dir / "new.txt").string(), "File too large", true},
        {"a file replaced on a full disk", old.string(), "File too large", true},
        {"the full device", "/dev/full", "No space left on device", false},
        {"a folder", dir.string(), "is a folder", false},
        {"a missing folder", (dir / "gone" / "new.txt").string(), "cannot create", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        bool written = true;
        {
            // The limit holds for the whole process, so it is confined to this block and lifted
            // before the checks report anything.
            FileSizeLimit limit(c.fullDisk ? 1000 : RLIM_INFINITY);
            written = engine::AtomicFile::Write(c.path, large, error);
        }
        EXPECT_FALSE(written);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(ReadFile(old), "kept\n");
        // Folders are counted too, so this also shows that the missing folder "gone" was not
        // created.
        EXPECT_EQ(FilesInDir(), 1u) << "only the old file: no half file, no temporary one";
    }
}

}  // namespace
