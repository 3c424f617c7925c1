/*
 * Checks which log lines reach a sink, what text their values are joined into, and how a sink can
 * decline text it has no use for. Two table-driven tests then pin down how floats are written as
 * text and how a colour channel is rounded to a byte. The log's level and its sinks are shared by
 * the whole program, so the sink test saves the level, adds its own sink, and puts both back at
 * the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Two entries show that the Info line left nothing behind. The assert also guards the indexing
    // below, because it ends the test before a missing entry could be read.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, "[InteractableController] missing 3");
    EXPECT_EQ(log.Entries()[0].contextName, "Chef1");
    // 0.0f is written as 0 without a decimal point, and the bool as True with a capital.
    EXPECT_EQ(log.Entries()[1].text, "bad 0.5 0 True");
    EXPECT_EQ(log.Entries()[1].level, engine::LogLevel::Error);
}

// Counts the information lines and keeps the text of the rest, as the simulator prints them.
class PrintingFromWarnings : public engine::LogSink {
  public:
    void Write(engine::LogLevel, std::string_view text, const engine::GameObject*) override {
        texts.emplace_back(text);
    }
    bool WantsText(engine::LogLevel level) const override {
        return level >= engine::LogLevel::Warning;
    }
    void Skipped(engine::LogLevel level) override { skipped.push_back(level); }

    std::vector<std::string> texts;
    std::vector<engine::LogLevel> skipped;
};

// A line no sink wants the text of is only told as skipped; once another sink wants it, every
// sink gets the text.
TEST(LogSinkTest, LinesNobodyReadsAreSkippedUnformattedAndStillTold) {
    const engine::LogLevel before = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Info);
    PrintingFromWarnings counting;
    engine::Log::AddSink(&counting);
    engine::Log::Info(0.25f, "  ", -1.0f);
    engine::Log::Warning("[Settings] kept aside");
    EXPECT_EQ(counting.skipped, (std::vector<engine::LogLevel>{engine::LogLevel::Info}));
    EXPECT_EQ(counting.texts, (std::vector<std::string>{"[Settings] kept aside"}));

    engine::MemorySink everything;  // adds itself
    engine::Log::Info(0.5f, "  ", 0.0f);
    // The count stays at 1, from the first Info line. The second came through Write instead, so a
    // sink must be ready for text below the level it asks for.
    EXPECT_EQ(counting.skipped.size(), 1u);
    EXPECT_EQ(counting.texts.back(), "0.5  0");
    ASSERT_EQ(everything.Entries().size(), 1u);
    EXPECT_EQ(everything.Entries()[0].text, "0.5  0");
    // The log was given the address of a local object, so the sink has to be taken out while it
    // still exists.
    engine::Log::RemoveSink(&counting);
    engine::Log::SetLevel(before);
}

TEST(TextFormatTest, FloatsUseTheShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, "0"}, Case{0.5f, "0.5"}, Case{-1.0f, "-1"}, Case{0.1f, "0.1"},
                          Case{0.70710677f, "0.70710677"}}) {
        // Append adds to what the string already holds, so each case starts with an empty one.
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
        // 0.66 scales to 168.3 and gives 168, while 1.5 would scale to 382.5 and is held at 255.
        EXPECT_EQ(engine::Color32::ToByte(c.value), c.byte) << c.value;
    }
}

}  // namespace
