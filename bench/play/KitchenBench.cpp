// The whole kitchen, headless, as the simulator runs it with the bot at the controls: the cost of
// one frame while five orders are in play, the cost of a whole level, and the heap allocations
// of the game's frames. The bot is the player here, not part of the game: its own allocations
// (its plans) are counted apart.
//
// STOVENIC_TRACE_ALLOCATIONS=1 in the environment prints where the game's allocations in the
// measured frames come from.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/InstructionCount.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"
#include "game/managers/GameManager.h"
#include "game/model/Order.h"
#include "play/Bot.h"
#include "play/GameScenes.h"
#include "play/StickFeed.h"

namespace {

constexpr int kFps = 60;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Takes the log lines a front end would print, at the default level, and only counts them.
class CountingSink : public engine::LogSink {
  public:
    CountingSink() { engine::Log::AddSink(this); }
    ~CountingSink() override { engine::Log::RemoveSink(this); }
    void Write(engine::LogLevel, std::string_view, const engine::GameObject*) override { ++lines; }
    int lines = 0;
};

struct LevelStartWatch {
    static inline bool started = false;
    static void HandleLevelStart() { started = true; }
};

// The kitchen scene from the content folder in a world on the manual clock, with the bot
// wired in as the simulator does: it reads the scene and feeds the stick before each frame's
// input is delivered.
class KitchenRun {
  public:
    KitchenRun() {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        world_ = std::make_unique<engine::World>(clock_);
        world_->GetRandom().Seed(1);
        world_->SetBuildList(play::GameScenes(STOVENIC_CONTENT_DIR));
        stick_ = std::make_unique<play::StickFeed>(*world_);
        bot_ = std::make_unique<play::Bot>(*world_, *stick_);
        world_->AddHook(engine::World::Hook::BeforeInput, [this] {
            if (!botPlays_) return;
            const bool tracing = bench::TracingAllocations();
            if (tracing) bench::TraceAllocations(false);
            const std::size_t before = bench::AllocationCount();
            bot_->Frame();
            stick_->Frame();
            botAllocations_ += bench::AllocationCount() - before;
            if (tracing) bench::TraceAllocations(true);
        });
        loaded_ = world_->LoadSceneNow(0);
        orders_.reserve(16);
    }

    bool Loaded() const { return loaded_; }
    engine::World& World() { return *world_; }
    void SetBotPlays(bool plays) { botPlays_ = plays; }
    std::size_t BotAllocations() const { return botAllocations_; }
    long long Frames() const { return frame_; }

    void Frame() {
        ++frame_;
        // Frame times are n / fps exactly, as in the simulator.
        clock_.Set(static_cast<double>(frame_) / kFps);
        world_->Frame();
    }

    // Presses start on the main menu, as a player would, until the level has begun.
    bool StartFromMenu() {
        LevelStartWatch::started = false;
        Stovenic::Managers::GameManager::OnLevelStart.Add<&LevelStartWatch::HandleLevelStart>();
        while (!LevelStartWatch::started && frame_ < 30 * kFps) {
            if (frame_ % (kFps / 2) == 0) world_->Input().PerformAction("Start@Menu");
            Frame();
        }
        Stovenic::Managers::GameManager::OnLevelStart.Remove<&LevelStartWatch::HandleLevelStart>();
        return LevelStartWatch::started;
    }

    int OrdersInPlay() {
        orders_.clear();
        world_->GetScene().FindAllActive(orders_);
        return static_cast<int>(orders_.size());
    }

  private:
    engine::ManualClock clock_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<play::StickFeed> stick_;
    std::unique_ptr<play::Bot> bot_;
    std::vector<Stovenic::Model::Order*> orders_;
    long long frame_ = 0;
    bool botPlays_ = false;
    bool loaded_ = false;
    std::size_t botAllocations_ = 0;
};

double Median(std::vector<double>& values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

bool TraceRequested() {
    const char* flag = std::getenv("STOVENIC_TRACE_ALLOCATIONS");
    return flag && *flag && *flag != '0';
}

// One frame of the kitchen in the steady state of a level with five orders in play. The level
// is started from the menu and left alone until the fifth order arrives (the bot would serve
// them sooner); then the bot takes over, and after a few seconds of its cooking the frames are
// measured while it works through the orders. Each frame's thread CPU time is taken, for the
// median.
void BM_KitchenFrameWithBot(benchmark::State& state) {
    CountingSink sink;
    KitchenRun run;
    if (!run.Loaded()) return state.SkipWithError("the kitchen scene did not load");
    if (!run.StartFromMenu()) return state.SkipWithError("the level never started");
    while (run.OrdersInPlay() < 5 && run.Frames() < 120 * kFps) run.Frame();
    if (run.OrdersInPlay() < 5) return state.SkipWithError("five orders never were in play");
    run.SetBotPlays(true);
    for (int i = 0; i < 3 * kFps; ++i) run.Frame();  // the bot finds its feet

    std::vector<double> frameSeconds;
    frameSeconds.reserve(static_cast<std::size_t>(state.max_iterations));
    long long ordersSeen = 0;
    const bool trace = TraceRequested();
    const int linesBefore = sink.lines;
    const std::size_t botBefore = run.BotAllocations();
    if (trace) bench::TraceAllocations(true);
    const std::size_t before = bench::AllocationCount();
    int allocatingFrames = 0;
    for (auto _ : state) {
        const std::size_t allBefore = bench::AllocationCount();
        const std::size_t botBeforeFrame = run.BotAllocations();
        const double start = ThreadCpuSeconds();
        bench::InstructionCount::Begin();
        run.Frame();
        bench::InstructionCount::End();
        frameSeconds.push_back(ThreadCpuSeconds() - start);
        const std::size_t botInFrame = run.BotAllocations() - botBeforeFrame;
        if (bench::AllocationCount() - allBefore > botInFrame) ++allocatingFrames;
        ordersSeen += run.OrdersInPlay();
    }
    const std::size_t all = bench::AllocationCount() - before;
    if (trace) bench::TraceAllocations(false);
    const std::size_t bot = run.BotAllocations() - botBefore;
    const std::size_t game = all - bot;
    if (trace) bench::ReportTracedAllocations();

    const auto frames = static_cast<double>(state.iterations());
    state.counters["median_us"] = Median(frameSeconds) * 1e6;
    // From the frames' own CPU times: the loop's time also holds the order count per frame.
    double frameTotal = 0.0;
    for (double seconds : frameSeconds) frameTotal += seconds;
    state.counters["frames_per_cpu_s"] = frameTotal > 0.0 ? frames / frameTotal : 0.0;
    state.counters["orders_in_play"] = static_cast<double>(ordersSeen) / frames;
    state.counters["game_allocs_per_frame"] = static_cast<double>(game) / frames;
    state.counters["game_allocating_frames"] = allocatingFrames;
    state.counters["bot_allocs_per_frame"] = static_cast<double>(bot) / frames;
    state.counters["log_lines"] = sink.lines - linesBefore;
}
// Ten seconds of play: long enough for a steady figure, short enough that the level is still on.
BENCHMARK(BM_KitchenFrameWithBot)->Iterations(10 * kFps)->Unit(benchmark::kMicrosecond);

struct TimeOverWatch {
    static inline bool over = false;
    static void HandleTimeIsOver() { over = true; }
};

// A whole level, from launch through the menu to the end of the level's time, with the bot
// playing from the menu on. The figure is CPU time per level; the ratio says how many times
// faster than the level's real length it runs.
void BM_KitchenLevelWithBot(benchmark::State& state) {
    CountingSink sink;
    Stovenic::Managers::GameManager::OnTimeIsOver.Add<&TimeOverWatch::HandleTimeIsOver>();
    double realSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        TimeOverWatch::over = false;
        auto run = std::make_unique<KitchenRun>();
        if (!run->Loaded()) {
            state.SkipWithError("the kitchen scene did not load");
            break;
        }
        run->SetBotPlays(true);
        state.ResumeTiming();
        while (!TimeOverWatch::over && run->Frames() < 600 * kFps) run->Frame();
        state.PauseTiming();
        realSeconds = static_cast<double>(run->Frames()) / kFps;
        if (!TimeOverWatch::over) state.SkipWithError("the level never ended");
        run.reset();
        state.ResumeTiming();
    }
    Stovenic::Managers::GameManager::OnTimeIsOver.Remove<&TimeOverWatch::HandleTimeIsOver>();
    state.counters["level_real_s"] = realSeconds;
    state.counters["level_frames"] = realSeconds * kFps;
}
BENCHMARK(BM_KitchenLevelWithBot)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
