#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/log/MemorySink.h"
#include "engine/math/Color32.h"
#include "tests/support/WorldFixture.h"

namespace {

class LogTest : public testsupport::WorldFixture {};

TEST_F(LogTest, LevelFilterDropsLowerLinesAndKeepsContext) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Log::Info("hidden");
    engine::GameObject* go = scene().CreateObject("Chef1");
    engine::Log::WarningAt(go, "[InteractableController] missing ", 3);
    engine::Log::Error("bad ", 0.5f, " ", 0.0f, " ", true);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, "[InteractableController] missing 3");
    EXPECT_EQ(log.Entries()[0].contextName, "Chef1");
    EXPECT_EQ(log.Entries()[1].text, "bad 0.5 0 True");
    EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Error);
}

TEST(TextFormatTest, FloatsUseTheShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, "0"}, Case{0.5f, "0.5"}, Case{-1.0f, "-1"}, Case{0.1f, "0.1"},
                          Case{0.70710677f, "0.70710677"}}) {
        std::string s;
        engine::TextFormat::Append(s, c.value);
        EXPECT_EQ(s, c.text);
    }
}

TEST(Color32Test, ChannelsRoundToNearestWithHalvesToEven) {
    struct Case {
        float value;
        int byte;
    };
    // 127.5 -> 128 and 2.5 -> 2 (halves go to the even neighbour); clamp outside 0..1.
    for (const Case& c : {Case{0.5f, 128}, Case{2.5f / 255.0f, 2}, Case{1.5f, 255}, Case{-0.2f, 0},
                          Case{0.66f, 168}, Case{1.0f, 255}}) {
        EXPECT_EQ(engine::Color32::ToByte(c.value), c.byte) << c.value;
    }
}

}  // namespace
