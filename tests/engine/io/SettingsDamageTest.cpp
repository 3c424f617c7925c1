// A settings file cut short by a crash or a full disk, at any byte, must never read as a part of
// its values, and what it held must survive the saves that follow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/io/FileSettingsStorage.h"
#include "engine/io/Settings.h"
#include "engine/log/MemorySink.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class SettingsDamageTest : public ::testing::Test {
  protected:
    SettingsDamageTest() {
        dir = fs::temp_directory_path() /
              ("stovenic-settings-damage-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "settings.txt";
    }
    ~SettingsDamageTest() override { fs::remove_all(dir); }

    // A file as the game saves it, with keys of more than one digit of count.
    std::string SavedFile() {
        Settings settings;
        EXPECT_TRUE(settings.Load(path.string()));
        for (int i = 0; i < 11; ++i) settings.SetFloat("key" + std::to_string(i), 0.125f * i);
        settings.SetFloat("h", -0.75f);
        EXPECT_TRUE(settings.Save());
        return ReadFile(path);
    }

    fs::path dir;
    fs::path path;
};

TEST_F(SettingsDamageTest, AFileCutAtAnyByteReadsAsNothingAndIsKeptWholeOnTheNextSave) {
    const std::string full = SavedFile();
    ASSERT_EQ(full.substr(full.size() - 7), "end 12\n");
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        const std::string damaged = full.substr(0, cut);
        WriteFile(path, damaged);
        fs::remove(path.string() + ".corrupt");

        engine::MemorySink sink;
        Settings settings;
        EXPECT_FALSE(settings.Load(path.string()));
        EXPECT_EQ(settings.Count(), 0u) << "no value of a cut file is taken";
        ASSERT_EQ(sink.Entries().size(), 1u);
        EXPECT_EQ(sink.Entries()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(sink.Entries()[0].text.find("'" + path.string() + "' is corrupt: "),
                  std::string::npos)
            << sink.Entries()[0].text;

        settings.SetFloat("v", 1.0f);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(ReadFile(path.string() + ".corrupt"), damaged);
    }
}

TEST_F(SettingsDamageTest, TheKeptCopyOfACorruptFileOutlivesLaterSaves) {
    const std::string damaged = SavedFile().substr(0, 40);
    WriteFile(path, damaged);
    engine::MemorySink sink;
    Settings settings;
    ASSERT_FALSE(settings.Load(path.string()));
    for (float value : {0.25f, 0.5f, 0.75f}) {
        settings.SetFloat("h", value);
        ASSERT_TRUE(settings.Save());
    }
    EXPECT_EQ(ReadFile(path.string() + ".corrupt"), damaged)
        << "a later save must not replace the kept text with a good file";
    Settings reread;
    ASSERT_TRUE(reread.Load(path.string()));
    EXPECT_FLOAT_EQ(reread.GetFloat("h"), 0.75f);
    EXPECT_EQ(sink.Entries().size(), 1u) << "the damage is reported once";
}

// A file that exists but cannot be read at all (a permission, a failing disk). The tests run with
// rights that read every file, so the failure is played by the storage.
class UnreadableFile : public engine::FileSettingsStorage {
  public:
    using FileSettingsStorage::FileSettingsStorage;
    ReadResult Read(std::string&) override { return ReadResult::Failed; }
};

TEST_F(SettingsDamageTest, AFileThatCannotBeReadIsMovedAsideBeforeTheFirstSave) {
    const std::string stored = SavedFile();
    engine::MemorySink sink;
    Settings settings;
    ASSERT_FALSE(settings.Load(std::make_unique<UnreadableFile>(path.string())));
    settings.SetFloat("v", 1.0f);

    // While the file cannot be moved aside (something else holds its name) nothing replaces it.
    const fs::path aside = path.string() + ".corrupt";
    fs::create_directories(aside / "taken");
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(ReadFile(path), stored);
    ASSERT_EQ(sink.Entries().size(), 1u);
    EXPECT_EQ(sink.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_NE(sink.Entries()[0].text.find("'" + aside.string() + "'"), std::string::npos)
        << sink.Entries()[0].text;

    fs::remove_all(aside);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadFile(aside), stored);
    settings.SetFloat("v", 2.0f);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadFile(aside), stored) << "only the first save sets the file aside";
    Settings reread;
    ASSERT_TRUE(reread.Load(path.string()));
    EXPECT_FLOAT_EQ(reread.GetFloat("v"), 2.0f);
}

}  // namespace
