#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/TaskScheduler.h"
#include "engine/time/Clock.h"
#include "engine/time/GameTime.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Scene;
class PhysicsWorld;
class TweenSystem;
class InputSystem;
class AudioPlayer;
class Haptics;
class Settings;
class Random;
class CameraBrain;
class UiSystem;
class AdsProvider;

// One scene of the build list: a name and the code that fills a fresh scene.
struct SceneEntry {
    std::string name;
    std::function<bool(Scene&)> build;  // false: the scene could not be built (logged)
};

// Everything the game runs in: the clock, the time scale, the loaded scene, the schedulers and
// the engine systems. Every front end drives it with Frame(); the steps of one frame are:
//
//   1. input: queued actions and control notifications are delivered
//   2. physics: zero or more fixed steps (per-step components, integration, trigger
//      enter/leave, routines waiting for the physics step)
//   3. first-frame steps of new components, then per-frame steps
//   4. frame-stepped routines whose wait is over (scaled time)
//   5. asynchronous routines whose real-time delay is over
//   6. after-all-updates steps
//   7. tweens, camera blends and ad timers advance by real time
//   8. deferred destruction, then a pending scene load
//   9. the front end renders (outside Frame)
class World {
  public:
    explicit World(Clock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in; the latest one made.
    static World* Active() { return active_; }

    void Frame();

    Scene& GetScene() const { return *scene_; }
    const GameTime& Time() const { return time_; }
    float TimeScale() const { return time_.timeScale; }
    // Starts the clocks over as a new world's: game time, frame count, time scale and the physics
    // step's remainder from zero, real time from the clock's now. A game across devices starts
    // every device's world alike this way.
    void RestartClocks();
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds) { time_.fixedDeltaTime = seconds; }
    // The longest game time one frame may cover; longer real gaps are cut to it.
    void SetMaximumDeltaTime(float seconds) { maxDeltaTime_ = seconds; }

    RoutineScheduler& Routines() { return routines_; }
    TaskScheduler& Tasks() { return tasks_; }
    PhysicsWorld& Physics() { return *physics_; }
    TweenSystem& Tweens() { return *tweens_; }
    InputSystem& Input() { return *input_; }
    AudioPlayer& Audio() { return *audio_; }
    Haptics& Vibration() { return *haptics_; }
    Settings& GetSettings() { return *settings_; }
    Random& GetRandom() { return *random_; }
    CameraBrain& Cameras() { return *cameras_; }
    UiSystem& Ui() { return *ui_; }
    // House ads unless a front end set a platform ad network.
    AdsProvider& Ads() { return *ads_; }
    void SetAdsProvider(std::unique_ptr<AdsProvider> provider);

    // The build list. Scenes load at the end of the frame that asks; a name or index that is not
    // in the list is refused with a log line.
    void SetBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }
    const std::vector<SceneEntry>& BuildList() const { return buildList_; }
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Loads at once, outside a frame (start-up and tests). False when refused or not built.
    bool LoadSceneNow(std::string_view name);
    bool LoadSceneNow(int buildIndex);
    bool HasPendingLoad() const { return pendingLoad_ >= 0; }
    // Calls the observers after every scene load (the front ends rebind to the new scene).
    void AddSceneLoadedObserver(std::function<void(Scene&)> observer) {
        sceneLoaded_.push_back(std::move(observer));
    }

    // Application-level requests.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    static std::string_view Version();
    // Screen size in pixels, as the front end reports it.
    float ScreenWidth() const { return screenWidth_; }
    float ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(float width, float height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    // The part of the screen (pixels from the lower left) that no HUD, control or banner covers,
    // as the front end finds it; framed cameras fit the kitchen into it. The whole screen until
    // a front end says otherwise.
    UiRect SafeArea() const {
        return safeArea_.width > 0.0f && safeArea_.height > 0.0f
                   ? safeArea_
                   : UiRect{0.0f, 0.0f, screenWidth_, screenHeight_};
    }
    void SetSafeArea(const UiRect& area) { safeArea_ = area; }

    // Extra work a front end or tool runs at a fixed place in the frame.
    enum class Hook { BeforeInput, AfterFrame };
    void AddHook(Hook where, std::function<void()> fn) {
        hooks_[static_cast<int>(where)].push_back(std::move(fn));
    }

  private:
    void AdvanceClocks();
    void RunPhysics();
    void PerformPendingLoad();
    bool BuildScene(int index);
    int IndexOf(std::string_view name) const;

    Clock& clock_;
    GameTime time_;
    double lastRealTime_ = 0.0;
    double physicsAccumulator_ = 0.0;
    float maxDeltaTime_ = 1.0f / 3.0f;
    float screenWidth_ = 1280.0f;
    float screenHeight_ = 720.0f;
    UiRect safeArea_{};
    bool quitRequested_ = false;

    RoutineScheduler routines_;
    TaskScheduler tasks_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<AudioPlayer> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<CameraBrain> cameras_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AdsProvider> ads_;
    std::unique_ptr<Scene> scene_;

    std::vector<SceneEntry> buildList_;
    int pendingLoad_ = -1;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    std::vector<std::function<void()>> hooks_[2];

    static inline World* active_ = nullptr;
};

}  // namespace engine
