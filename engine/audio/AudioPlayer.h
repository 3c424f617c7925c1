#pragma once

namespace engine {

// Collects one-shot sound requests; a front end plays them.
class AudioPlayer {
public:
    void EndFrame() {}
};

}  // namespace engine
