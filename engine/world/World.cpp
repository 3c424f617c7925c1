/*
 * Owns the engine's systems and the current scene, and drives them in a fixed order each frame.
 * Clock readings become a real delta and a capped, scaled game delta; the game delta feeds the
 * fixed physics steps, while tweens, cameras and ads take the real one. Scene loads asked for in a
 * frame are only noted as an index, then carried out once the frame's updates and deferred
 * destruction are done.
 */
#include "engine/world/World.h"

#include <algorithm>

#include "engine/ads/HouseAdsProvider.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/camera/CameraBrain.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Members are built in the header's declaration order, so the time exists before the schedulers
// that take it. Systems given *this receive a world still under construction, with the scene made
// last.
World::World(Clock& clock)
    : clock_(clock),
      routines_(time_),
      tasks_(time_),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      tweens_(std::make_unique<TweenSystem>(*this)),
      input_(std::make_unique<InputSystem>(*this)),
      audio_(std::make_unique<AudioPlayer>()),
      haptics_(std::make_unique<Haptics>()),
      settings_(std::make_unique<Settings>()),
      random_(std::make_unique<Random>(1)),
      cameras_(std::make_unique<CameraBrain>(*this)),
      ui_(std::make_unique<UiSystem>(*this)),
      ads_(std::make_unique<HouseAdsProvider>(*this)),
      scene_(std::make_unique<Scene>(*this, "", -1)) {
    lastRealTime_ = clock_.Now();
    time_.realTime = lastRealTime_;
    active_ = this;
}

World::~World() {
    active_ = this;  // components may still look the world up while they unload
    // Unloaded first, while the systems that components may use still exist.
    scene_->UnloadAll();
    tasks_.CancelAll();
    tweens_->Clear();
    if (active_ == this) active_ = nullptr;
}

std::string_view World::Version() {
#ifdef STOVENIC_VERSION
    return STOVENIC_VERSION;
#else
    return "0.0.0";
#endif
}

void World::SetAdsProvider(std::unique_ptr<AdsProvider> provider) {
    // A null provider is ignored, so Ads() keeps an object to return.
    if (provider) ads_ = std::move(provider);
}

void World::RestartClocks() {
    // Resets the whole struct, including a fixed step length set earlier.
    time_ = GameTime{};
    lastRealTime_ = clock_.Now();
    time_.realTime = lastRealTime_;
    physicsAccumulator_ = 0.0;
}

void World::SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }

void World::AdvanceClocks() {
    const double now = clock_.Now();
    double realDelta = now - lastRealTime_;
    // A clock that steps back counts as no time passed.
    if (realDelta < 0.0) realDelta = 0.0;
    lastRealTime_ = now;
    time_.realTime = now;
    time_.realDeltaTime = static_cast<float>(realDelta);
    // A gap of 0.5 s with a cap of 1/3 and scale 0.5 gives about 0.167 s of game time;
    // realDeltaTime stays 0.5.
    double scaled = std::min(realDelta, static_cast<double>(maxDeltaTime_)) * time_.timeScale;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
    ++time_.frameCount;
}

void World::RunPhysics() {
    physicsAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // A zero step would never drain the accumulator and the loop would not end.
    if (step <= 0.0) return;
    // The game clock during a step reads the step's own time, as per-step code expects.
    while (physicsAccumulator_ + 1e-9 >= step) {
        // With a step of 0.02, a frame of 0.05 runs two steps and carries about 0.01 over. The
        // small tolerance above lets a step run when rounding leaves the sum just short.
        physicsAccumulator_ -= step;
        time_.inPhysicsStep = true;
        // Components made since the last step get their first-frame step before they are stepped.
        scene_->RunFirstFrames();
        scene_->RunPhysicsStep();
        physics_->Step(*scene_, static_cast<float>(step));
        routines_.ResumePhysicsRoutines();
        time_.inPhysicsStep = false;
    }
}

void World::Frame() {
    active_ = this;
    AdvanceClocks();
    audio_->BeginFrame();  // the front end has played the last frame's sounds
    haptics_->BeginFrame();
    for (auto& h : hooks_[static_cast<int>(Hook::BeforeInput)]) h();
    input_->Dispatch();                 // 1
    RunPhysics();                       // 2
    scene_->RunFirstFrames();           // 3
    scene_->RunFrame();
    routines_.ResumeFrameRoutines();    // 4
    tasks_.ResumeDue();                 // 5
    scene_->RunAfterFrame();            // 6
    // Real time keeps these moving when the time scale is 0.
    tweens_->Advance(time_.realDeltaTime);  // 7
    cameras_->Advance(time_.realDeltaTime);
    ads_->Advance(time_.realDeltaTime);
    scene_->FlushDestroyed();           // 8
    PerformPendingLoad();
    for (auto& h : hooks_[static_cast<int>(Hook::AfterFrame)]) h();
}

int World::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool World::LoadScene(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("[SceneManager] Scene '", name, "' is not in the build list; nothing was loaded");
        return false;
    }
    // A later request in the same frame replaces this one.
    pendingLoad_ = index;
    return true;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("[SceneManager] Build index ", buildIndex, " is not in the build list; nothing was loaded");
        return false;
    }
    pendingLoad_ = buildIndex;
    return true;
}

bool World::LoadSceneNow(std::string_view name) {
    if (!LoadScene(name)) return false;
    int index = pendingLoad_;
    // Taken back so that the end of the frame doesn't load it again; a request pending from before
    // is dropped too.
    pendingLoad_ = -1;
    return BuildScene(index);
}

bool World::LoadSceneNow(int buildIndex) {
    if (!LoadScene(buildIndex)) return false;
    int index = pendingLoad_;
    pendingLoad_ = -1;
    return BuildScene(index);
}

void World::PerformPendingLoad() {
    if (pendingLoad_ < 0) return;
    int index = pendingLoad_;
    // Cleared before building, so a load requested during the build waits for the next frame's
    // end.
    pendingLoad_ = -1;
    BuildScene(index);
}

bool World::BuildScene(int index) {
    active_ = this;
    // Every object of the old scene is disabled and destroyed before the new one is built.
    scene_->UnloadAll();
    physics_->OnSceneUnloaded();
    scene_ = std::make_unique<Scene>(*this, buildList_[index].name, index);
    scene_->BeginBuild();
    // An entry without a build function yields an empty scene and counts as success.
    bool ok = buildList_[index].build ? buildList_[index].build(*scene_) : true;
    scene_->EndBuild();
    // Observers run even when the build returned false, since the old scene is gone either way.
    for (auto& observer : sceneLoaded_) observer(*scene_);
    return ok;
}

}  // namespace engine
