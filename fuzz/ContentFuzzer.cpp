// Content files: the bytes are a scene file loaded through the world's build list, as the game
// loads its scenes, with every game type registered. Includes are read from the real content
// folder. A scene that loads runs a few frames, so the game's creation and enable steps and its
// first frames see whatever the file authored.
//
// What must hold: no crash, leak or undefined behaviour; a file that does not load leaves an
// empty scene and exactly one error line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/content/ContentDirectory.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"
#include "fuzz/FuzzLogSink.h"

namespace {

constexpr int kFramesAfterLoad = 4;

const engine::ContentDirectory& Content() {
    static const engine::ContentDirectory content(STOVENIC_CONTENT_DIR);
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::DiscardingSink sink;
    engine::ManualClock clock;
    engine::World world(clock);
    bool built = false;
    world.SetBuildList({{"Fuzzed", [&](engine::Scene& scene) {
                             engine::SceneLoader loader(Content());
                             built = loader.LoadText(scene, "fuzzed.json", text);
                             return built;
                         }}});
    const bool loaded = world.LoadSceneNow("Fuzzed");
    if (loaded != built) std::abort();
    if (!loaded) {
        // A refused file: one line says why, and nothing of it is kept.
        if (sink.Errors() != 1 || world.GetScene().ObjectCount() != 0) {
            std::fprintf(stderr, "refused file: %d error lines, %zu objects left\n", sink.Errors(),
                         world.GetScene().ObjectCount());
            std::abort();
        }
        return 0;
    }
    for (int frame = 1; frame <= kFramesAfterLoad; ++frame) {
        clock.Set(frame / 60.0);
        world.Frame();
    }
    return 0;
}
