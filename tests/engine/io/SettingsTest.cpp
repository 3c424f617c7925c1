/*
 * Drives Settings through its in-memory values, a storage held in memory and real files in a
 * folder made for each test. The file tests put text on disk directly or through Save, then load
 * it and compare values, exact file text and log messages. Whether Save writes at all depends on
 * unsaved changes, so the order of SetFloat, Save and Load matters in nearly every test. A
 * MemorySink is declared ahead of the calls whose messages it checks, and a second Settings object
 * is used to prove what reached the disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/io/FileSettingsStorage.h"
#include "engine/io/MemorySettingsStorage.h"
#include "engine/io/Settings.h"
#include "engine/log/MemorySink.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// A missing file and an empty one both give an empty string, so tests that need to tell them apart
// ask fs::exists as well. Binary mode keeps carriage returns and zero bytes as they are.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream closes when the function returns, so the whole text is in the file before a test
// calls Load. Old content is cut away first, and a shorter text leaves no tail of a longer one.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Compares the stored bytes, because == calls -0.0f and 0.0f equal and would miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A fresh folder per test under the system's temporary folder.
class SettingsFileTest : public ::testing::Test {
  protected:
    SettingsFileTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id separates parallel runs and the test name separates tests within one run.
        // Only the folder is created: settings.txt does not exist until a test writes or saves it.
        dir = fs::temp_directory_path() /
              ("stovenic-settings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "settings.txt";
    }
    ~SettingsFileTest() override { fs::remove_all(dir); }

    // Lists direct entries of every kind, folders included, so a leftover temporary file or kept
    // copy shows up by name.
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename());
        // Directory iteration has no promised order; sorting makes the comparison with a fixed
        // list dependable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path path;
};

TEST(Settings, WorldSettingsStayInMemoryByDefault) {
    engine::ManualClock clock;
    engine::World world(clock);
    Settings& settings = world.GetSettings();
    EXPECT_FALSE(settings.HasStorage());
    EXPECT_FLOAT_EQ(settings.GetFloat("h"), 0.0f) << "an absent key reads as 0";
    EXPECT_FLOAT_EQ(settings.GetFloat("h", 2.5f), 2.5f);
    EXPECT_FALSE(settings.HasKey("h"));
    settings.SetFloat("h", 0.5f);
    settings.SetFloat("v", -1.0f);
    // Setting "h" again replaces its value instead of adding an entry, which is why the count
    // below is 2 after three calls.
    settings.SetFloat("h", 0.25f);
    EXPECT_TRUE(settings.HasKey("h"));
    EXPECT_FLOAT_EQ(settings.GetFloat("h"), 0.25f);
    EXPECT_FLOAT_EQ(settings.GetFloat("v"), -1.0f);
    EXPECT_EQ(settings.Count(), 2u);
    EXPECT_TRUE(settings.Save()) << "nothing to write to is not a failure";
    settings.DeleteKey("h");
    // Deleting a key that was never set changes nothing: the count goes from 2 to 1 for "h" alone.
    settings.DeleteKey("missing");
    EXPECT_FALSE(settings.HasKey("h"));
    EXPECT_EQ(settings.Count(), 1u);
}

// A remembered key reads and writes what its name does, whatever happened to the settings in
// between: keys added before it and after it, its own removal, everything cleared, two settings.
TEST(Settings, ARememberedKeyFollowsEveryChange) {
    Settings settings;
    Settings other;
    const Settings::Key h("h");
    // The fallback -7 is a value no step stores, so getting anything else through the key means
    // the entry was found. The first check ties that to HasKey by name, the second compares the
    // value read by key with the value read by name.
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(settings.HasKey("h"), settings.GetFloat(h, -7.0f) != -7.0f);
        EXPECT_EQ(settings.GetFloat(h, -7.0f), settings.GetFloat("h", -7.0f));
    };
    expectSame("absent");
    settings.SetFloat(h, 0.5f);
    EXPECT_FLOAT_EQ(settings.GetFloat("h"), 0.5f);
    expectSame("written through the key");
    settings.SetFloat("a", 1.0f);  // sorts before "h": its place moves on
    settings.SetFloat("z", 2.0f);
    expectSame("keys added around it");
    settings.SetFloat(h, -1.0f);
    EXPECT_FLOAT_EQ(settings.GetFloat("h"), -1.0f);
    EXPECT_FLOAT_EQ(settings.GetFloat("a"), 1.0f) << "the key's write went to its own place";
    EXPECT_FLOAT_EQ(settings.GetFloat("z"), 2.0f);
    // Here "h" is the only entry, while in the first settings it sits between "a" and "z". A place
    // remembered for one object must not be trusted for the other.
    other.SetFloat("h", 9.0f);
    EXPECT_FLOAT_EQ(other.GetFloat(h), 9.0f) << "one key serves two settings";
    // Back in the first settings the key must give -1 again, not the 9 just read elsewhere.
    expectSame("after reading another");
    // Removing "a" first moves "h" forward, then "h" itself goes. Only "z" is left, and the key
    // must not read its 2.0 by mistake.
    settings.DeleteKey("a");
    settings.DeleteKey("h");
    expectSame("deleted");
    settings.SetFloat(h, 0.25f);
    // The key adds its entry again after the removal, so the two are "z" and "h".
    EXPECT_EQ(settings.Count(), 2u);
    expectSame("written again");
    settings.DeleteAll();
    expectSame("all cleared");
}

TEST(Settings, MalformedKeysAreRefusedWithAnError) {
    engine::MemorySink sink;
    Settings settings;
    // One key for each rule: empty, containing '=', containing a line break, and starting with a
    // space. The first '=' and the line breaks give the file its structure, so such keys could not
    // be read back as they were.
    for (const char* key : {"", "a=b", "line\nbreak", " padded"}) {
        settings.SetFloat(key, 1.0f);
        EXPECT_FALSE(settings.HasKey(key));
    }
    // Exactly four errors for four SetFloat calls also shows that HasKey stays quiet when asked
    // about a malformed key.
    EXPECT_EQ(sink.CountLevel(engine::LogLevel::Error), 4);
    EXPECT_EQ(
        sink.Count("[Settings] Key 'a=b' cannot be stored: a key must be non-empty, without '=', "
                   "line breaks or surrounding spaces"),
        1);
    EXPECT_EQ(settings.Count(), 0u);
}

TEST(Settings, OnlyChangesAreWritten) {
    Settings settings;
    auto storage = std::make_unique<engine::MemorySettingsStorage>();
    // The plain pointer is taken before ownership moves into settings. It can be used only while
    // settings lives and keeps this storage.
    auto* memory = storage.get();
    ASSERT_TRUE(settings.Load(std::move(storage)));
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(memory->WriteCount(), 0);
    // Zero is also what an absent key reads as, yet adding the key is a change: HasKey and the
    // saved text differ afterwards.
    settings.SetFloat("h", 0.0f);
    EXPECT_TRUE(settings.HasUnsavedChanges());
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(memory->WriteCount(), 1);
    settings.SetFloat("h", 0.0f);  // the joystick at rest writes the same value every frame
    EXPECT_FALSE(settings.HasUnsavedChanges());
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(memory->WriteCount(), 1);
    // A removal counts as a change too. Saving the now empty settings writes a header and "end 0"
    // rather than skipping the write or leaving the old line.
    settings.DeleteKey("h");
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(memory->WriteCount(), 2);
    EXPECT_EQ(memory->Text(), "stovenic-settings 1\nend 0\n");
}

TEST_F(SettingsFileTest, ValuesRoundTripThroughTheFileExactly) {
    // These values are easy to lose in text: the smallest subnormal, the largest float, a negative
    // zero and a third, which has no finite decimal form. "music volume" shows that a space inside
    // a key is allowed, unlike one at its edge.
    const std::pair<const char*, float> values[] = {
        {"h", 0.5f},
        {"v", -1.0f},
        {"tiny", 1e-7f},
        {"subnormal", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"negativeZero", -0.0f},
        {"third", 1.0f / 3.0f},
        {"music volume", 0.8f},
    };
    {
        // The writing object ends with this block, so the values checked later can only come from
        // the file.
        Settings settings;
        ASSERT_TRUE(settings.Load(path.string()));
        for (const auto& [key, value] : values) settings.SetFloat(key, value);
        ASSERT_TRUE(settings.Save());
    }
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"settings.txt"}))
        << "no temporary file is left";
    Settings reread;
    engine::MemorySink sink;
    ASSERT_TRUE(reread.Load(path.string()));
    EXPECT_TRUE(sink.Entries().empty());
    EXPECT_EQ(reread.Count(), std::size(values));
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        // The fallback 99 is none of the saved values, so a key missing from the file fails here
        // instead of passing as a default.
        EXPECT_TRUE(SameBits(reread.GetFloat(key, 99.0f), value)) << reread.GetFloat(key, 99.0f);
    }
    // Loading must not mark its own values as changes, or the next Save would rewrite an identical
    // file.
    EXPECT_FALSE(reread.HasUnsavedChanges());
}

TEST_F(SettingsFileTest, TheFileFormIsAHeaderSortedLinesAndAnEndCount) {
    Settings settings;
    ASSERT_TRUE(settings.Load(path.string()));
    // "v" is set before "h" but comes second in the file, so the order is that of the keys and not
    // of the calls. Whole numbers are written without a decimal point: 1.0f becomes "1".
    settings.SetFloat("v", -0.25f);
    settings.SetFloat("h", 1.0f);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadFile(path), "stovenic-settings 1\nh=1\nv=-0.25\nend 2\n");
}

TEST_F(SettingsFileTest, AMissingFileReadsAsEmptyQuietlyAndIsMadeOnTheFirstSave) {
    engine::MemorySink sink;
    // The "profile" folder does not exist either, so the first save that has something to write
    // must create it along with the file.
    const fs::path nested = dir / "profile" / "settings.txt";
    Settings settings;
    EXPECT_TRUE(settings.Load(nested.string()));
    EXPECT_EQ(settings.Count(), 0u);
    EXPECT_TRUE(sink.Entries().empty());
    EXPECT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(nested)) << "nothing changed, nothing written";
    settings.SetFloat("h", 0.5f);
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(ReadFile(nested), "stovenic-settings 1\nh=0.5\nend 1\n");
}

TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldFileWhole) {
    Settings settings;
    ASSERT_TRUE(settings.Load(path.string()));
    settings.SetFloat("h", 0.5f);
    ASSERT_TRUE(settings.Save());
    const std::string old = ReadFile(path);

    // The temporary file cannot be made: the save fails before the old file is touched.
    fs::create_directory(path.string() + ".tmp");
    // A folder now holds the name of the temporary file. The new value makes the save attempt a
    // write; without a change it would succeed without trying.
    settings.SetFloat("h", -0.5f);
    engine::MemorySink sink;
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(sink.CountLevel(engine::LogLevel::Error), 1);
    ASSERT_FALSE(sink.Entries().empty());
    EXPECT_NE(sink.Entries()[0].text.find(path.string()), std::string::npos)
        << sink.Entries()[0].text;
    EXPECT_TRUE(settings.HasUnsavedChanges()) << "the change waits for the next save";

    // With the name free again, Save succeeds without another SetFloat, because the failed attempt
    // left the change pending.
    fs::remove(path.string() + ".tmp");
    EXPECT_TRUE(settings.Save());
    Settings reread;
    ASSERT_TRUE(reread.Load(path.string()));
    EXPECT_FLOAT_EQ(reread.GetFloat("h"), -0.5f);
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"settings.txt"}));
}

TEST_F(SettingsFileTest, ACorruptFileReadsAsEmptyWithOneWarningAndIsKeptUntilTheNextSave) {
    struct Case {
        const char* name;
        // A std::string with an explicit length can hold the zero byte that begins the binary
        // case; a C string would end there.
        std::string text;
        std::string problem;
    };
    const std::string header = "stovenic-settings 1\n";
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"other header", "volume 1\nh=1\nend 1\n",
         "line 1 is not the header \"stovenic-settings 1\""},
        {"no equals", header + "h 1\nend 1\n", "line 2 is not key=value"},
        {"not a number", header + "h=fast\nend 1\n", "line 2: 'fast' is not a number"},
        {"number with tail", header + "h=1.5x\nend 1\n", "line 2: '1.5x' is not a number"},
        {"empty value", header + "h=\nend 1\n", "line 2: '' is not a number"},
        {"empty key", header + "=1\nend 1\n", "line 2 has an empty or malformed key"},
        {"repeated key", header + "h=1\nh=2\nend 2\n", "line 3: key 'h' is given twice"},
        {"cut after a line", header + "h=1\n", "the end line is missing (the file is cut off)"},
        {"cut inside a line", header + "h=0.",
         "the last line is cut off (the file ends without a line break)"},
        {"wrong count", header + "h=1\nend 2\n", "the end line counts 2 keys but 1 were read"},
        {"bad count", header + "h=1\nend two\n", "line 3: the end line has no key count"},
        {"after the end", header + "end 0\nh=1\n", "line 3 follows the end line"},
        {"binary", std::string("\x00\x01\x02\n", 4),
         "line 1 is not the header \"stovenic-settings 1\""},
        {"control characters", header + "k\x1b[2J=\x07\t1\nend 1\n",
         "line 2: '\\x07\\t1' is not a number"},
        {"control characters in a repeated key", header + "k\x1b=1\nh=1\nk\x1b=1\nend 3\n",
         "line 4: key 'k\\x1b' is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy kept by the previous case would occupy this name, and the new one would then go
        // to a numbered name instead.
        fs::remove(path.string() + ".corrupt");
        WriteFile(path, c.text);
        engine::MemorySink sink;
        Settings settings;
        EXPECT_FALSE(settings.Load(path.string()));
        EXPECT_EQ(settings.Count(), 0u);
        ASSERT_EQ(sink.Entries().size(), 1u);
        EXPECT_EQ(sink.Entries()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(
            sink.Entries()[0].text,
            "[Settings] Settings file '" + path.string() + "' is corrupt: " + c.problem +
                "; starting with empty settings and leaving the file as it is until the next save");

        // A failed load leaves no unsaved changes, so this save succeeds without writing or moving
        // anything.
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(ReadFile(path), c.text) << "a save with nothing new leaves the file alone";
        EXPECT_FALSE(fs::exists(path.string() + ".corrupt"));

        // The first real change makes the save set the damaged text aside before the new file
        // takes its place.
        settings.SetFloat("h", 0.5f);
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(ReadFile(path), "stovenic-settings 1\nh=0.5\nend 1\n");
        EXPECT_EQ(ReadFile(path.string() + ".corrupt"), c.text)
            << "the unreadable text is kept aside";
        // Still only the warning from the load: keeping the copy and saving add no message.
        EXPECT_EQ(sink.Entries().size(), 1u);
    }
}

// Something other than a settings file holds its place: it is named once, left as it is, and
// nothing is written there or beside it; the values live on in memory for the run.
TEST_F(SettingsFileTest, AFolderOrOtherNonFileAtThePathIsNamedAndNothingIsWritten) {
    struct Case {
        const char* label;
        void (*make)(const fs::path&);
        const char* is;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "a folder"},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The folder case leaves a folder with another inside it, which fs::remove would refuse to
        // delete.
        fs::remove_all(path);
        c.make(path);
        engine::MemorySink sink;
        Settings settings;
        // For the pipe, the kind of file has to be known before it is opened: an ordinary open for
        // reading waits until some writer appears, and the test would hang.
        EXPECT_FALSE(settings.Load(path.string()));
        settings.SetFloat("h", 0.5f);
        EXPECT_FALSE(settings.Save());
        // The second attempt fails like the first and adds no message, so a program that saves
        // often does not fill the log.
        EXPECT_FALSE(settings.Save());
        ASSERT_EQ(sink.Entries().size(), 1u) << "said once, at the load";
        EXPECT_EQ(sink.Entries()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(sink.Entries()[0].text,
                  "[Settings] '" + path.string() + "' is " + c.is +
                      ", not a settings file; settings are kept for this run only and nothing is "
                      "written there");
        EXPECT_FLOAT_EQ(settings.GetFloat("h"), 0.5f);
        // The single name shows that neither a temporary file nor a ".corrupt" copy was made
        // beside it.
        EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"settings.txt"}));
        EXPECT_FALSE(fs::is_regular_file(path)) << "left as it was";
    }
}

// A save replaces the file with a new one that has the old one's permissions: a file made
// read-only stays read-only (the folder's rights decide whether it can be replaced at all).
TEST_F(SettingsFileTest, ASaveKeepsTheFilesPermissions) {
    using fs::perms;
    for (perms mode : {perms::owner_read, perms::owner_read | perms::group_read,
                       perms::owner_read | perms::owner_write,
                       perms::owner_read | perms::owner_write | perms::group_read}) {
        // The trace shows the mode in decimal: owner_read, octal 0400, appears as 256.
        SCOPED_TRACE(static_cast<int>(mode));
        // The file of the previous round may be read-only, and WriteFile could then fail to open
        // it, so each round starts with a new file.
        fs::remove(path);
        WriteFile(path, "stovenic-settings 1\nh=0.25\nend 1\n");
        // The mode is set after the text is written, since two of the modes give nobody write
        // permission.
        fs::permissions(path, mode);
        Settings settings;
        ASSERT_TRUE(settings.Load(path.string()));
        settings.SetFloat("h", 0.5f);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(fs::status(path).permissions(), mode);
        EXPECT_EQ(ReadFile(path), "stovenic-settings 1\nh=0.5\nend 1\n");
    }
}

TEST_F(SettingsFileTest, LoadReplacesTheValuesInMemory) {
    WriteFile(path, "stovenic-settings 1\nv=1\nend 1\n");
    Settings settings;
    // This value is never saved. Load discards it, so what is in memory afterwards is the file's
    // content and not a mix of both.
    settings.SetFloat("h", 0.5f);
    ASSERT_TRUE(settings.Load(path.string()));
    EXPECT_FALSE(settings.HasKey("h"));
    EXPECT_FLOAT_EQ(settings.GetFloat("v"), 1.0f);
}

TEST_F(SettingsFileTest, WindowsLineEndsAreRead) {
    // Each line ends in a carriage return and a line feed. Were the carriage return kept, the
    // header would not match and "0.5" would carry a stray character.
    WriteFile(path, "stovenic-settings 1\r\nh=0.5\r\nend 1\r\n");
    Settings settings;
    ASSERT_TRUE(settings.Load(path.string()));
    EXPECT_FLOAT_EQ(settings.GetFloat("h"), 0.5f);
}

}  // namespace
