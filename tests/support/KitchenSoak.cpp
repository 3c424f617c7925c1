/*
 * Plays the kitchen unattended for a number of levels and reports what happened. Run steps a world
 * on a manual clock; before input a bot and a random player act, and after each frame the
 * invariants are checked. Level starts, ends and deliveries arrive through class-wide events and
 * are counted in static fields, which the main loop reads to restart levels and to stop. Because
 * those counters are shared and reset by each run, two runs must not overlap.
 */
#include "tests/support/KitchenSoak.h"

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/world/World.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "play/Bot.h"
#include "play/GameScenes.h"
#include "play/StickFeed.h"
#include "tests/support/ChaosPlayer.h"
#include "tests/support/KitchenInvariants.h"

namespace testsupport {

namespace {

using Stovenic::Managers::GameManager;
using Stovenic::Managers::OrderManager;

constexpr int kFps = 60;
// Real seconds one level may take from the press of restart (or launch) to its time over.
constexpr double kLevelLimitSeconds = 600.0;
// Real seconds the run goes on after the last level's time over: the game-over menu.
constexpr double kAfterLastLevelSeconds = 5.0;
// Half a second: 30 frames at 60 per second.
constexpr int kRestartPressFrames = kFps / 2;
constexpr std::size_t kMaxErrorLines = 20;

// The game announces level start, time over and deliveries on class-wide events.
struct LevelEvents {
    // Static because the handlers are bound without an object; RunScope zeroes them for each run.
    static inline int starts = 0;
    static inline int ends = 0;
    static inline int deliveries = 0;
    static inline std::vector<std::size_t>* objectsAtStart = nullptr;
    static void HandleLevelStart() {
        ++starts;
        if (objectsAtStart)
            objectsAtStart->push_back(engine::World::Active()->GetScene().ObjectCount());
    }
    static void HandleTimeIsOver() { ++ends; }
    static void HandleOrderDelivered(Stovenic::Model::Order*, int) { ++deliveries; }
    // True between a start and its end: 1 start and 0 ends is play, 1 and 1 is the menu.
    static bool Playing() { return starts > ends; }
};

// Keeps the error lines that are not part of play, with the frame they were written in.
class ErrorCollector : public engine::LogSink {
  public:
    // Keeps a reference to the caller's frame counter, so each line gets the frame current when it
    // is written. The counter and the list must outlive the collector.
    ErrorCollector(const long long& frame, std::vector<std::string>& out)
        : frame_(frame), out_(out) {
        engine::Log::AddSink(this);
    }
    ~ErrorCollector() override { engine::Log::RemoveSink(this); }
    void Write(engine::LogLevel level, std::string_view text, const engine::GameObject*) override {
        if (level != engine::LogLevel::Error || KitchenSoak::IsPartOfPlay(std::string(text)))
            return;
        if (out_.size() < kMaxErrorLines)
            out_.push_back("frame " + std::to_string(frame_) + ": " + std::string(text));
    }

  private:
    const long long& frame_;
    std::vector<std::string>& out_;
};

// Restores the log level and the event subscriptions whatever way the run ends.
class RunScope {
  public:
    // The old level is saved in the initialiser, before the body changes it. The counters are
    // zeroed before the handlers are attached, so no event is lost to the reset.
    explicit RunScope(std::vector<std::size_t>& objectsAtStart) : level_(engine::Log::Level()) {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        LevelEvents::starts = LevelEvents::ends = LevelEvents::deliveries = 0;
        LevelEvents::objectsAtStart = &objectsAtStart;
        GameManager::OnLevelStart.Add<&LevelEvents::HandleLevelStart>();
        GameManager::OnTimeIsOver.Add<&LevelEvents::HandleTimeIsOver>();
        OrderManager::OnOrderDelivered.Add<&LevelEvents::HandleOrderDelivered>();
    }
    ~RunScope() {
        OrderManager::OnOrderDelivered.Remove<&LevelEvents::HandleOrderDelivered>();
        GameManager::OnLevelStart.Remove<&LevelEvents::HandleLevelStart>();
        GameManager::OnTimeIsOver.Remove<&LevelEvents::HandleTimeIsOver>();
        LevelEvents::objectsAtStart = nullptr;
        engine::Log::SetLevel(level_);
    }

  private:
    engine::LogLevel level_;
};

// A missing object, a missing button or an inactive one gives false, and the caller simply tries
// again later.
bool PressRestart(engine::World& world) {
    engine::GameObject* go = world.GetScene().FindObject("RestartButtonGameOver");
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return button && go->ActiveInHierarchy() && button->Click();
}

}  // namespace

// Matches the whole line, so a longer text that merely contains the word still counts as an error.
bool KitchenSoak::IsPartOfPlay(const std::string& errorLine) { return errorLine == "Drop"; }

KitchenSoak::Result KitchenSoak::Run(int levels, std::uint64_t seed) {
    Result result;
    // Declared before the world, so the world is destroyed first, with the handlers and the error
    // sink still attached.
    RunScope scope(result.objectsAtLevelStart);
    long long frame = 0;
    ErrorCollector errors(frame, result.errorLines);

    engine::ManualClock clock;
    auto world = std::make_unique<engine::World>(clock);
    world->GetRandom().Seed(seed);
    world->SetBuildList(play::GameScenes(STOVENIC_CONTENT_DIR));
    play::StickFeed stick(*world);
    play::Bot bot(*world, stick, play::Bot::Plays::FirstChef);
    // Derived from the same seed, so a run can be repeated, yet different from the world's: seed 0
    // gives 1 here. The product may wrap, which is well defined for unsigned numbers.
    ChaosPlayer chaos(*world, stick, seed * 0x9E3779B97F4A7C15ull + 1);
    KitchenInvariants invariants;

    // The order matters: both players get their turn on the stick before it processes its frame.
    world->AddHook(engine::World::Hook::BeforeInput, [&] {
        bot.Frame();
        chaos.Frame(world->Time().realTime, LevelEvents::Playing());
        stick.Frame();
    });
    world->AddHook(engine::World::Hook::AfterFrame, [&] {
        invariants.Check(world->GetScene(), frame);
        if (LevelEvents::Playing()) ++result.framesOfPlay;
        // Before the first start the list would be resized to zero, and back() needs an element.
        if (LevelEvents::starts == 0) return;
        auto& peaks = result.peakObjectsPerLevel;
        // Each new start appends a zero, so with two starts the peak goes into entry 1.
        peaks.resize(static_cast<std::size_t>(LevelEvents::starts), 0);
        peaks.back() = std::max(peaks.back(), world->GetScene().ObjectCount());
    });

    if (!world->LoadSceneNow(0)) {
        result.stopReason = "the kitchen scene did not load";
        return result;
    }

    long long levelBegan = 0;  // the frame the current level was asked for
    long long lastEnd = -1;    // the frame of the last level's time over
    int endsSeen = 0;
    while (true) {
        ++frame;
        // Computed from the frame number instead of adding up steps, so rounding errors do not
        // pile up; frame 90 is 1.5 s.
        clock.Set(static_cast<double>(frame) / kFps);
        world->Frame();

        if (LevelEvents::ends > endsSeen) {
            endsSeen = LevelEvents::ends;
            lastEnd = frame;
        }
        // After the last level the loop runs 300 more frames, skipping both the restart and the
        // time limit.
        if (endsSeen >= levels) {
            if (frame - lastEnd >= static_cast<long long>(kAfterLastLevelSeconds * kFps)) break;
            continue;
        }
        // As many starts as ends means no new level has begun. The button is tried in the frame
        // the end is noticed and every 30 frames after it.
        const bool waitingForRestart = endsSeen > 0 && LevelEvents::starts == endsSeen;
        if (waitingForRestart && (frame - lastEnd) % kRestartPressFrames == 0 &&
            PressRestart(*world))
            levelBegan = frame;
        // The limit is 36000 frames. If no press succeeds, levelBegan keeps its old value, so a
        // stuck menu also ends the run.
        if (frame - levelBegan > static_cast<long long>(kLevelLimitSeconds * kFps)) {
            result.stopReason = "level " + std::to_string(endsSeen + 1) + " did not end within " +
                                std::to_string(static_cast<int>(kLevelLimitSeconds)) + " s";
            break;
        }
    }

    // Reached after a timeout as well, so the counts so far are returned along with the stop
    // reason.
    result.levelsStarted = LevelEvents::starts;
    result.levelsEnded = LevelEvents::ends;
    result.frames = frame;
    result.randomPresses = chaos.Presses();
    result.randomTakeovers = chaos.Takeovers();
    result.framesSecondChef = chaos.FramesInControl();
    result.deliveries = LevelEvents::deliveries;
    result.violations = invariants.Violations();
    return result;
}

}  // namespace testsupport
