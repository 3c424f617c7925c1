#include "app/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "app/web/LocalSettingsStorage.h"
#include "app/web/WebRenderer.h"
#include "app/web/WebVibration.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/io/Settings.h"
#include "engine/log/ConsoleSink.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PortraitPlacement.h"
#include "game/data/PlayerSettings.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/ui/LevelSelectUI.h"
#include "game/ui/SettingsPanelUI.h"
#include "play/GameScenes.h"

namespace web {

namespace {

// Tells the page (index.html) that the game has stopped, with the reason to show.
EM_JS(void, PageGameStopped, (const char* why), {
    if (Module.onGameStopped) Module.onGameStopped(UTF8ToString(why));
});

}  // namespace

WebApp::WebApp()
    : console_(std::make_unique<engine::ConsoleSink>(stdout)),
      world_(clock_),
      parts_(world_),
      controls_(parts_),
      pointers_(world_, canvas_),
      keys_(world_, parts_),
      pads_(world_, parts_),
      stick_(world_),
      shared_(world_, stick_),
      online_(world_, clock_, parts_, shared_.GetSeats(), stick_),
      query_(world_, parts_, controls_, canvas_),
      quality_(emscripten_get_device_pixel_ratio()) {
    engine::Log::AddSink(console_.get());
    canvases_.reserve(32);
    placements_.reserve(32);
}

WebApp::~WebApp() {
    SaveSettings();
    engine::Log::RemoveSink(console_.get());
}

bool WebApp::Start() {
    world_.GetSettings().Load(std::make_unique<LocalSettingsStorage>());
    // At the size the first frame draws: a canvas with a context resizes slowly.
    canvas_.Update(quality_.Current().pixelRatioCap);
    world_.SetScreenSize(static_cast<float>(canvas_.Width()), static_cast<float>(canvas_.Height()));
    renderer_ = std::make_unique<WebRenderer>(canvas_);

    pointers_.interceptDown = [this](engine::Vec2 p) { return InterceptDown(p); };
    pointers_.onFreeTap = [this](engine::Vec2 p) { HandleFreeTap(p); };
    pointers_.onControlTap = [this](const engine::Button& b) { controls_.Tap(b); };
    pointers_.Attach();
    keys_.Attach();
    pads_.Attach();
    keys_.SetSeats(&shared_.GetSeats());
    pads_.SetSeats(&shared_.GetSeats());
    controls_.SetSeats(&shared_.GetSeats());

    world_.SetBuildList(play::GameScenes(kContentDir));
    // The title leads to the campaign's levels; the browser's storage keeps the progress.
    Stovenic::UI::LevelSelectUI::SetEnabled(true);
    world_.AddSceneLoadedObserver([this](engine::Scene& scene) { HandleSceneLoaded(scene); });
    world_.AddHook(engine::World::Hook::BeforeInput, [this] { BeforeInput(); });
    if (!world_.LoadSceneNow(0)) {
        Stop("The kitchen could not be loaded; the browser console says why.");
        return false;
    }
    online_.JoinByPageLink();
    return true;
}

void WebApp::HandleSceneLoaded(engine::Scene& scene) {
    parts_.Find(scene);
    controls_.Find(scene, online_.Lockstep());
    query_.HandleSceneLoaded();
    SaveSettings();
}

void WebApp::ScaleScreenCanvases() {
    // The UI keeps its authored layout at any size: the reference screen fits inside.
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const bool portrait = width < height;
    const float scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    // On a screen narrower than the reference (a phone held upright) the width sets the scale
    // and the touch controls would shrink below a thumb's size; they sit in the corners, so they
    // may grow as long as the stick's half and the buttons still fit side by side.
    const float controlsScale =
        width / kReferenceWidth < height / kReferenceHeight
            ? std::max(scale, std::min(scale * kMaxControlsGrowth, width / kControlsMinWidth))
            : scale;
    // Upright, the canvases with upright places (the HUD) take them, sized by the width.
    placements_.clear();
    world_.GetScene().FindAll(placements_);
    for (engine::PortraitPlacement* p : placements_) p->Apply(portrait);
    const auto upright = [this](const engine::Canvas* c) {
        for (const engine::PortraitPlacement* p : placements_)
            if (engine::Canvas::Of(*p->gameObject()) == c) return true;
        return false;
    };
    const engine::Canvas* controls = controls_.ControlsCanvas();
    canvases_.clear();
    world_.GetScene().FindAllActive(canvases_);
    for (engine::Canvas* c : canvases_) {
        if (c->renderMode != engine::Canvas::RenderMode::ScreenSpace) continue;
        c->scaleFactor = c == controls            ? controlsScale
                         : portrait && upright(c) ? width / kPortraitReferenceWidth
                                                  : scale;
    }
}

void WebApp::BeforeInput() {
    controls_.FollowDevice(world_.GetScene(), pointers_.TouchDownQueued(), keys_.PressesQueued(),
                           pads_.InUse());
    controls_.Update(world_, pointers_);
    ScaleScreenCanvases();
    clearArea_.Update(world_);
    if (online_.Lockstep()) return BeforeRoomInput();
    pointers_.Deliver();
    keys_.Deliver();
    pads_.Poll();
    keys_.SteerSeats();
    shared_.Frame();
    engine::Vec2 direction = keys_.Direction() + pads_.Direction();
    if (const float length = direction.Length(); length > 1.0f)
        direction = direction * (1.0f / length);
    stick_.Steer(direction);
    // Hidden controls (a menu, or a player on keys) leave the chefs to the stored stick.
    stick_.Frame(controls_.Visible() ? controls_.Stick() : nullptr);
}

// In a room's game every device's world takes the seats' input only, the same on all: this
// device's keys, pads and touch controls reach its own seat, and nothing of them the game
// directly.
void WebApp::BeforeRoomInput() {
    pointers_.DeliverToControls(controls_.Visible() ? controls_.ControlsCanvas() : nullptr);
    keys_.DeliverToSeats();
    pads_.Poll(true);
    keys_.SteerSeats();
    controls_.SteerSeat();
    online_.DeliverInputs();
    shared_.Frame();
}

bool WebApp::InterceptDown(engine::Vec2) {
    // The full-screen ad takes the tap that closes it; nothing below sees it.
    return parts_.CloseInterstitial();
}

void WebApp::HandleFreeTap(engine::Vec2) {
    // A tap anywhere on the initial menu starts, as the start button does; in a room's game it is
    // this device's seat's start, which begins the level on every device in the same frame.
    if (!parts_.InitialMenuOpen() || Stovenic::UI::SettingsPanelUI::IsOpen()) return;
    if (online_.Lockstep()) return controls_.PressStart();
    if (Stovenic::Player::InputController* input = parts_.Input()) input->OnStartMenu();
}

void WebApp::Frame() {
    if (stopped_) return;
    if (canvas_.Update(quality_.Current().pixelRatioCap))
        world_.SetScreenSize(static_cast<float>(canvas_.Width()),
                             static_cast<float>(canvas_.Height()));
    PlayWorldFrames();
    if (world_.QuitRequested()) {
        SaveSettings();
        Stop("Thanks for cooking!");
        return;
    }
    // What the frame opened or closed is drawn right: menus that came up hide the controls, and
    // canvases made during the frame get the screen's scale.
    controls_.Update(world_, pointers_);
    ScaleScreenCanvases();
    if (renderer_) renderer_->Draw(world_);
    AdaptQuality();
    if (Stovenic::Data::PlayerSettings::SoundOn(world_.GetSettings())) audio_.Play(world_.Audio());
    // The first frame goes to the screen without waiting for a sound: they follow, one a frame.
    if (firstFrameShown_) audio_.MakeNextSound();
    firstFrameShown_ = true;
    if (Stovenic::Data::PlayerSettings::VibrationOn(world_.GetSettings()))
        WebVibration::Play(world_.Vibration());
    if (world_.Time().realTime - lastSave_ >= kSaveIntervalSeconds) SaveSettings();
}

// A room's game plays every frame once every device's input for it is there, at the room's
// pace, catching up a few frames when this page fell behind; otherwise one frame on the wall
// clock.
void WebApp::PlayWorldFrames() {
    online_.Poll();
    if (!online_.Lockstep()) return world_.Frame();
    online_.PlayDueFrames();
}

void WebApp::PlayerLeft() {
    // The others play on in a room's game: a pause here alone would leave their frames.
    if (online_.Lockstep()) return;
    if (Stovenic::Managers::GameManager* manager = parts_.Manager())
        manager->PauseWhenPlayerLeaves();
}

// The next frame draws at the new pixel ratio; multisampling follows at once.
void WebApp::AdaptQuality() {
    if (quality_.FrameDrawn(emscripten_get_now() / 1000.0)) ApplyQuality();
}

void WebApp::HoldQuality(int level) {
    quality_.Hold(level);
    ApplyQuality();
}

void WebApp::ApplyQuality() {
    const render::RenderQuality::Level& level = quality_.Current();
    if (renderer_) renderer_->SetMultisample(level.multisample);
    engine::Log::Info("[Web] Drawing at pixel ratio up to ", level.pixelRatioCap,
                      level.multisample ? " with" : " without", " multisampling");
}

void WebApp::SaveSettings() {
    lastSave_ = world_.Time().realTime;
    world_.GetSettings().Save();
}

const std::string& WebApp::Query() {
    return query_.Text(audio_.State(), renderer_ && renderer_->Ready(), online_.State());
}

void WebApp::Stop(const char* why) {
    stopped_ = true;
    emscripten_cancel_main_loop();
    PageGameStopped(why);
}

}  // namespace web
