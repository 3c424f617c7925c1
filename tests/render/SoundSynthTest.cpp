/*
 * Makes clips by name and checks their length, loudness, quiet ends and repeatability. Make fills
 * the caller's vector and returns whether it knows the name, so the tests check that result before
 * they read samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "render/SoundSynth.h"

namespace {

using render::SoundSynth;

TEST(SoundSynthTest, EverySoundTheGamePlaysIsAShortAudibleClipWithoutClicks) {
    const char* const gameSounds[] = {"pickup",       "drop",   "dash",     "beep", "pop",
                                      "notification", "buzzer", "delivery", "chop", "woosh"};
    for (const char* name : gameSounds) {
        SCOPED_TRACE(name);
        std::vector<std::int16_t> clip;
        ASSERT_TRUE(SoundSynth::Make(name, clip));
        const double seconds = static_cast<double>(clip.size()) / SoundSynth::kSampleRate;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 1.0);
        int peak = 0;
        // As an int, the magnitude of -32768 can be held; 16 bits could not hold it.
        for (std::int16_t s : clip) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 5000);  // heard
        // Starts and ends at silence.
        EXPECT_LT(std::abs(clip.front()), 200);
        EXPECT_LT(std::abs(clip.back()), 200);
    }
}

TEST(SoundSynthTest, ClipsAreTheSameEveryTimeAndUnknownNamesMakeNothing) {
    std::vector<std::int16_t> a, b;
    ASSERT_TRUE(SoundSynth::Make("dash", a));
    ASSERT_TRUE(SoundSynth::Make("dash", b));
    EXPECT_EQ(a, b);
    std::vector<std::int16_t> none;
    EXPECT_FALSE(SoundSynth::Make("explosion", none));
    EXPECT_TRUE(none.empty());
    // Ten is also the length of the list in the test above, so a new sound has to be added in both
    // places.
    EXPECT_EQ(SoundSynth::Names().size(), 10u);
}

}  // namespace
