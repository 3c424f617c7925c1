// A settings file cut short by a crash or a full disk, at any byte, must never read as a part of
// its values, and what it held must survive the saves that follow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/FileSettingsStorage.h"
#include "engine/io/MemorySettingsStorage.h"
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
    ASSERT_TRUE(settings.Save());
    const fs::path aside = path.string() + ".corrupt";
    EXPECT_EQ(ReadFile(aside), stored);
    settings.SetFloat("v", 2.0f);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadFile(aside), stored) << "only the first save sets the file aside";
    Settings reread;
    ASSERT_TRUE(reread.Load(path.string()));
    EXPECT_FLOAT_EQ(reread.GetFloat("v"), 2.0f);
    EXPECT_TRUE(sink.Entries().empty());
}

// Each damaged file is kept under a name of its own, beside the copies kept before it, whether
// it could be read but not parsed or not read at all, or it was far too large to be settings.
TEST_F(SettingsDamageTest, EachDamagedFileIsKeptBesideTheCopiesKeptBefore) {
    const std::string saved = SavedFile();
    std::string tooLarge(Settings::kHeader);
    tooLarge += '\n';
    while (tooLarge.size() <= engine::SettingsStorage::kMaxBytes) tooLarge += "h=0.5\n";
    struct Case {
        const char* label;
        std::string text;
        bool unreadable;
    };
    const Case cases[] = {
        {"cut short", saved.substr(0, 30), false},
        {"cut shorter", saved.substr(0, 20), false},
        {"unreadable", saved, true},
        {"too large", tooLarge, false},
        {"binary", std::string("\0\0\x1b\n", 4), false},
    };
    std::vector<std::string> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteFile(path, c.text);
        engine::MemorySink sink;
        Settings settings;
        EXPECT_FALSE(c.unreadable ? settings.Load(std::make_unique<UnreadableFile>(path.string()))
                                  : settings.Load(path.string()));
        EXPECT_EQ(settings.Count(), 0u);
        settings.SetFloat("h", 1.0f);
        ASSERT_TRUE(settings.Save());
        kept.push_back(c.text);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::string name =
                path.string() + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i + 1));
            EXPECT_EQ(ReadFile(name), kept[i]) << name;
        }
    }
}

// Browser storage hands over whatever it holds; text far past what settings take is refused
// unread, and kept whole when replaced.
TEST(SettingsStorageText, TextFarLargerThanSettingsIsRefusedUnreadAndKept) {
    std::string text(Settings::kHeader);
    text += '\n';
    while (text.size() <= engine::SettingsStorage::kMaxBytes) text += "h=0.5\n";
    auto storage = std::make_unique<engine::MemorySettingsStorage>(text);
    const engine::MemorySettingsStorage& stored = *storage;
    engine::MemorySink sink;
    Settings settings;
    EXPECT_FALSE(settings.Load(std::move(storage)));
    EXPECT_EQ(settings.Count(), 0u);
    ASSERT_EQ(sink.Entries().size(), 1u);
    EXPECT_NE(sink.Entries()[0].text.find("is corrupt: it holds " + std::to_string(text.size()) +
                                          " bytes, more than the 1024 KiB settings may take"),
              std::string::npos)
        << sink.Entries()[0].text;
    settings.SetFloat("v", 1.0f);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(stored.CorruptCopy(), text);
    EXPECT_EQ(stored.Text(), "stovenic-settings 1\nv=1\nend 1\n");
}

// While a damaged file cannot be kept (every name for a kept copy is taken) nothing replaces
// it; the save is said to fail, and goes through once a name is free.
TEST_F(SettingsDamageTest, ADamagedFileThatCannotBeKeptIsNotReplaced) {
    const std::string saved = SavedFile();
    for (bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable" : "corrupt");
        const std::string damaged = unreadable ? saved : saved.substr(0, 25);
        WriteFile(path, damaged);
        WriteFile(path.string() + ".corrupt", "kept before");
        for (int n = 2; n <= 100; ++n)
            WriteFile(path.string() + ".corrupt." + std::to_string(n), "kept before");
        engine::MemorySink sink;
        Settings settings;
        if (unreadable)
            ASSERT_FALSE(settings.Load(std::make_unique<UnreadableFile>(path.string())));
        else
            ASSERT_FALSE(settings.Load(path.string()));
        sink.Clear();
        settings.SetFloat("v", 1.0f);
        EXPECT_FALSE(settings.Save());
        EXPECT_EQ(ReadFile(path), damaged);
        ASSERT_EQ(sink.Entries().size(), 1u);
        EXPECT_EQ(sink.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_NE(sink.Entries()[0].text.find("100 are kept already"), std::string::npos)
            << sink.Entries()[0].text;

        fs::remove(path.string() + ".corrupt.57");
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(ReadFile(path.string() + ".corrupt.57"), damaged);
        EXPECT_EQ(ReadFile(path.string() + ".corrupt"), "kept before");
        Settings reread;
        ASSERT_TRUE(reread.Load(path.string()));
        EXPECT_FLOAT_EQ(reread.GetFloat("v"), 1.0f);
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path() != path) fs::remove(entry.path());
    }
}

}  // namespace
