// What the renderer does on the CPU for one frame of the kitchen in play: reading the scene
// (meshes, materials, poses, particles) and laying out every canvas and the ads into vertices.
// The GL calls that follow only upload those buffers. Measured with the bot cooking and orders
// on screen; the heap allocations of the render step must stay at zero in steady state.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/ads/AdsProvider.h"
#include "engine/camera/CameraBrain.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "play/Bot.h"
#include "play/GameScenes.h"
#include "play/StickFeed.h"
#include "render/FontAtlas.h"
#include "render/SceneCollector.h"
#include "render/ScreenProjector.h"
#include "render/SpriteAtlas.h"
#include "render/UiPainter.h"

namespace {

constexpr int kFps = 60;

std::vector<std::uint8_t> FontBytes() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The CPU half of a rendered frame, as render::Renderer::Render does it before its GL calls.
class RenderStep {
  public:
    RenderStep() : painter_(sprites_, font_) { font_.Bake(FontBytes()); }

    void Run(engine::World& world) {
        collector_.Collect(world.GetScene(), world.Time().deltaTime);
        const render::ScreenProjector projector(world.Cameras().CurrentView(), 1280, 720, 0.1f,
                                                200.0f);
        painter_.Begin(1280, 720, static_cast<float>(world.Time().realTime));
        painter_.PaintCanvases(world.GetScene(), projector, world.Ui().Selected());
        painter_.PaintAds(world.Ads());
        benchmark::DoNotOptimize(painter_.Vertices().data());
    }
    std::size_t Meshes() const { return collector_.Items().size(); }
    std::size_t UiVertices() const { return painter_.Vertices().size(); }

  private:
    render::SpriteAtlas sprites_;
    render::FontAtlas font_;
    render::SceneCollector collector_;
    render::UiPainter painter_;
};

void BM_RenderStepOfAKitchenFrame(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::ManualClock clock;
    auto world = std::make_unique<engine::World>(clock);
    world->GetRandom().Seed(1);
    world->SetBuildList(play::GameScenes(STOVENIC_CONTENT_DIR));
    play::StickFeed stick(*world);
    play::Bot bot(*world, stick);
    bool botPlays = false;
    world->AddHook(engine::World::Hook::BeforeInput, [&] {
        if (!botPlays) return;
        bot.Frame();
        stick.Frame();
    });
    if (!world->LoadSceneNow(0)) return state.SkipWithError("the kitchen scene did not load");
    RenderStep render;
    long long frame = 0;
    auto step = [&] {
        clock.Set(static_cast<double>(++frame) / kFps);
        world->Frame();
        render.Run(*world);
    };
    // Start from the menu, let two orders arrive, then the bot cooks for a while so the pots,
    // boards, cards and effects have all been seen once.
    for (int i = 0; i < 2 * kFps; ++i) step();
    world->Input().PerformAction("Start@Menu");
    for (int i = 0; i < 25 * kFps; ++i) step();
    botPlays = true;
    for (int i = 0; i < 20 * kFps; ++i) step();

    std::size_t allocations = 0;
    int allocatingFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clock.Set(static_cast<double>(++frame) / kFps);
        world->Frame();
        state.ResumeTiming();
        const std::size_t before = bench::AllocationCount();
        render.Run(*world);
        const std::size_t made = bench::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0;
    }
    state.counters["meshes"] = static_cast<double>(render.Meshes());
    state.counters["ui_vertices"] = static_cast<double>(render.UiVertices());
    state.counters["render_allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["render_allocating_frames"] = allocatingFrames;
    if (allocations > 0) state.SkipWithError("the render step allocated in steady state");
}
BENCHMARK(BM_RenderStepOfAKitchenFrame)->Iterations(10 * kFps)->Unit(benchmark::kMicrosecond);

}  // namespace
