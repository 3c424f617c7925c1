#pragma once

#include <gtest/gtest.h>

#include "engine/log/MemorySink.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"

namespace testsupport {

// A world on a manual clock with a memory log sink, for tests that step frames.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        engine::Log::SetLevel(engine::LogLevel::Info);
        world.SetTimeScale(1.0f);
    }
    ~WorldFixture() override { engine::Log::SetLevel(engine::LogLevel::Warning); }

    engine::Scene& scene() { return world.GetScene(); }

    // Advances the clock by one frame of 1/fps seconds and runs the frame.
    void Step(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        world.Frame();
    }
    // Runs frames at `fps` until `seconds` of real time have passed.
    void RunFor(double seconds, int fps = 60) {
        int frames = static_cast<int>(seconds * fps + 0.5);
        for (int i = 0; i < frames; ++i) Step(1.0 / fps);
    }

    engine::MemorySink log;
    engine::ManualClock clock;
    engine::World world{clock};
};

}  // namespace testsupport
