#pragma once

namespace engine {

// The world's time for the current frame. Scaled values stand still at time scale 0; real
// (unscaled) values do not.
struct GameTime {
    double time = 0.0;           // scaled game clock, seconds since launch
    float deltaTime = 0.0f;      // scaled length of this frame
    double realTime = 0.0;       // unscaled seconds since launch
    float realDeltaTime = 0.0f;  // unscaled length of this frame
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // the physics step, in game seconds
    long long frameCount = 0;
    bool inPhysicsStep = false;

    // Inside a physics step the frame time is the step length.
    float StepDelta() const { return inPhysicsStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
