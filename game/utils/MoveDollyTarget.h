#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Stovenic::Utils {

// Drifts the menu camera's target from side to side while it is switched on: to +deltaX, back to
// -deltaX, one leg per oscillationDuration seconds, on real time so a paused game drifts on.
class MoveDollyTarget : public engine::Component {
  public:
    // Authored.
    float deltaX = 9.0f;                // world X of the two turning points, +deltaX and -deltaX
    float oscillationDuration = 11.0f;  // seconds per leg

    bool IsOscillating() const { return _oscillate; }

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void StartLerp();
    engine::Task Drift(std::uint32_t run);
    int CycleMilliseconds() const;

    engine::Handle<engine::Transform> _transform;
    bool _oscillate = false;
    // Each enable starts a new drift; an older one still waiting ends at its next check instead
    // of running alongside.
    std::uint32_t _run = 0;
};

}  // namespace Stovenic::Utils
