#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "play/ScriptFile.h"
#include "tests/support/TempPath.h"

namespace {

namespace fs = std::filesystem;

TEST(ScriptFile, ReadsTheWholeFileAndNamesAFileThatCannotBeRead) {
    const fs::path path = testsupport::TempPath("stovenic-script-file-test.txt");
    const std::string written = "0.5 action Interact\n1 stick 0 1\n\n2 release";
    {
        std::ofstream out(path, std::ios::binary);
        out << written;
    }
    std::string text = "left over";
    std::string error;
    EXPECT_TRUE(play::ReadScriptFile(path.string(), text, error));
    EXPECT_EQ(text, written);
    fs::remove(path);

    EXPECT_FALSE(play::ReadScriptFile(path.string(), text, error));
    EXPECT_EQ(error, "cannot read the script " + path.string());
}

TEST(ScriptFile, NoPathIsAnEmptyScript) {
    std::string text = "left over";
    std::string error;
    EXPECT_TRUE(play::ReadScriptFile("", text, error));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(error.empty());
}

}  // namespace
