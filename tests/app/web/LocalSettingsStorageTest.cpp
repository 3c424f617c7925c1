// The web build's settings in the browser's local storage (here the in-memory stand-in): values
// cross whole, whatever bytes they hold, and damaged ones are kept beside earlier copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/web/LocalSettingsStorage.h"
#include "engine/io/Settings.h"
#include "engine/log/MemorySink.h"
#include "tests/support/MemoryBrowserStorage.h"

namespace {

using namespace std::string_literals;
using engine::Settings;
using testsupport::MemoryBrowserStorage;

class LocalSettingsStorageTest : public ::testing::Test {
  protected:
    LocalSettingsStorageTest() {
        MemoryBrowserStorage::Values().clear();
        MemoryBrowserStorage::Refusing() = false;
    }
    ~LocalSettingsStorageTest() override {
        MemoryBrowserStorage::Values().clear();
        MemoryBrowserStorage::Refusing() = false;
    }

    std::map<std::string, std::string>& values = MemoryBrowserStorage::Values();
};

TEST_F(LocalSettingsStorageTest, ValuesRoundTripAndDamagedOnesAreKeptWholeBesideEarlierCopies) {
    struct Case {
        const char* label;
        std::string stored;
        bool reads;
    };
    // The s suffix makes strings with an inner NUL keep their full length. Without it the literal
    // would end at its first NUL, and "only NULs" would be an empty string.
    const Case cases[] = {
        {"settings", "stovenic-settings 1\nh=0.5\nend 1\n", true},
        {"a NUL inside", "stovenic-settings 1\nh=0.5\0tail\nend 1\n"s, false},
        {"only NULs", "\0\0\0\0\0\0"s, false},
        {"control characters", "stovenic-settings 1\n\x1b[2J=1\x07\nend 1\n", false},
        {"cut short", "stovenic-settings 1\nh=0.5\n", false},
    };
    values["stovenic-settings.corrupt"] = "kept before";
    // The plain corrupt key is already taken, so copies are numbered from 2. The four damaged
    // cases end up under .2, .3, .4 and .5.
    int kept = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        values["stovenic-settings"] = c.stored;
        // A new sink for each case, so the single entry expected below comes from this case alone.
        engine::MemorySink sink;
        Settings settings;
        EXPECT_EQ(settings.Load(std::make_unique<web::LocalSettingsStorage>()), c.reads);
        if (c.reads) {
            EXPECT_FLOAT_EQ(settings.GetFloat("h"), 0.5f);
            continue;
        }
        EXPECT_EQ(settings.Count(), 0u);
        ASSERT_EQ(sink.Entries().size(), 1u);
        for (char ch : sink.Entries()[0].text)
            EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "shown escaped";
        settings.SetFloat("v", 1.0f);
        ASSERT_TRUE(settings.Save());
        ++kept;
        // The save has replaced the main key by now, so the damaged bytes must be found in the
        // numbered copy, NULs included.
        EXPECT_EQ(values["stovenic-settings.corrupt." + std::to_string(kept)], c.stored);
        EXPECT_EQ(values["stovenic-settings.corrupt"], "kept before");
        // Just v is written: the h=0.5 line that some damaged texts hold must not slip into the
        // new settings.
        EXPECT_EQ(values["stovenic-settings"], "stovenic-settings 1\nv=1\nend 1\n");
    }
}

TEST_F(LocalSettingsStorageTest, ARefusingBrowserIsSaidOnceAndTheGameRunsOnInMemory) {
    MemoryBrowserStorage::Refusing() = true;
    engine::MemorySink sink;
    Settings settings;
    EXPECT_FALSE(settings.Load(std::make_unique<web::LocalSettingsStorage>()));
    settings.SetFloat("h", 0.5f);
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(settings.Save());
    EXPECT_FLOAT_EQ(settings.GetFloat("h"), 0.5f);
    // One failed load and two failed saves give a single warning between them.
    EXPECT_EQ(sink.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(values.empty());
}

}  // namespace
