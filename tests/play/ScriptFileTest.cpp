/*
 * Writes real files into a scratch folder and checks that reading a script gives back either its
 * exact bytes or one exact error text, while an empty path succeeds with no text at all. The text
 * starts as "left over", so a successful read that forgets to replace it fails the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "play/ScriptFile.h"
#include "tests/support/TempPath.h"

namespace {

namespace fs = std::filesystem;

// What --script names: a file is read whole; anything that cannot be read is an error naming
// it and why, never an empty script.
TEST(ScriptFile, ReadsAFileWholeAndRefusesWhatCannotBeRead) {
    const fs::path dir =
        fs::temp_directory_path() / ("stovenic-script-file-" + std::to_string(::getpid()));
    // Process ids come round again, so what an aborted run left under the same name goes first.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    // The mark stands in a literal of its own because a hex escape takes in every hex digit after
    // it, and the 0 of "0.5" would be one.
    const std::string written =
        "\xEF\xBB\xBF"
        "0.5 action Interact\n1 stick 0 1\n\n2 release";
    // The unnamed stream closes at the end of the statement, so the bytes are written before the
    // read.
    std::ofstream(dir / "bot.script", std::ios::binary) << written;
    std::ofstream(dir / "empty.script", std::ios::binary).close();
    struct Case {
        const char* name;
        const char* error;  // nullptr: read
        std::string text;
    };
    const Case cases[] = {
        {"bot.script", nullptr, written},
        {"empty.script", nullptr, ""},
        {"folder", "the script DIR/folder is a folder, not a file", ""},
        {"missing.script", "cannot read the script DIR/missing.script: No such file or directory",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "left over";
        std::string error;
        const bool read = play::ReadScriptFile((dir / c.name).string(), text, error);
        EXPECT_EQ(read, c.error == nullptr) << error;
        if (read) {
            EXPECT_EQ(text, c.text);
        } else {
            std::string expected = c.error;
            expected.replace(expected.find("DIR"), 3, dir.string());
            EXPECT_EQ(error, expected);
        }
    }
    fs::remove_all(dir);
}

TEST(ScriptFile, NoPathIsAnEmptyScript) {
    std::string text = "left over";
    std::string error;
    EXPECT_TRUE(play::ReadScriptFile("", text, error));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(error.empty());
}

}  // namespace
