#pragma once

#include "engine/scene/Component.h"

// Placed on the phone build's movement controls; it does nothing of its own.
class MobileMover : public engine::Component {
  protected:
    void OnFirstFrame() override {}
    void OnFrame() override {}
};
