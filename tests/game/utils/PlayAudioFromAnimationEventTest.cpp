/*
 * Checks the random choice of clip and the empty list of a component that plays sounds. Each
 * call's request is read back from the world's audio player, and clips are told apart by address.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioPlayer.h"
#include "engine/reflect/OperationRegistry.h"
#include "game/utils/PlayAudioFromAnimationEvent.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Utils::PlayAudioFromAnimationEvent;

class PlayAudioFromAnimationEventTest : public testsupport::WorldFixture {
  protected:
    PlayAudioFromAnimationEventTest() {
        player = scene().CreateObject("Chef")->AddComponent<PlayAudioFromAnimationEvent>();
    }
    engine::AudioClip clips[3];
    PlayAudioFromAnimationEvent* player = nullptr;
};

TEST_F(PlayAudioFromAnimationEventTest, EachOfThreeClipsIsPickedAboutAThirdOfTheTime) {
    for (engine::AudioClip& clip : clips) player->audioClips.emplace_back(&clip);
    std::map<const engine::AudioClip*, int> heard;
    constexpr int kCalls = 3000;
    for (int i = 0; i < kCalls; ++i) {
        // Starts a new list of requests, so that exactly one is expected after each call.
        world.Audio().BeginFrame();
        // Goes through the registry by name, which also proves that the operation is registered
        // under this spelling.
        ASSERT_TRUE(engine::OperationRegistry::Call(*player->gameObject(), "PlayAudioHit"));
        ASSERT_EQ(world.Audio().Requests().size(), 1u);
        EXPECT_EQ(world.Audio().Requests()[0].volume, 1.0f);
        ++heard[world.Audio().Requests()[0].clip];
    }
    ASSERT_EQ(heard.size(), 3u);
    // A third is 1000; the bounds are over five standard deviations wide.
    for (const auto& [clip, count] : heard) {
        // The standard deviation is sqrt(3000 * 1/3 * 2/3), about 25.8, so a margin of 130 is
        // about 5.04 of them.
        EXPECT_GT(count, 870);
        EXPECT_LT(count, 1130);
    }
}

TEST_F(PlayAudioFromAnimationEventTest, AnEmptyListPlaysNothing) {
    player->PlayAudioHit();
    EXPECT_EQ(world.Audio().TotalPlayed(), 0);
}

}  // namespace
