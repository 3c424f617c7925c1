/*
 * Runs the game either in a window until the player leaves, or into an offscreen target for a set
 * number of frames that ends in a PNG. Both ways open a GL context, build a World on a clock of
 * their own, load the first scene and start the renderer, and turn a failure into an exit code.
 * The window loop collects input, lets DesktopRoom play the frames and then draws. The screenshot
 * loop sets the clock from the frame number and calls World::Frame itself.
 */
#include "app/desktop/DesktopApp.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <csignal>
#include <iostream>
#include <memory>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/CanvasScaler.h"
#include "app/desktop/DesktopHud.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/DesktopRoom.h"
#include "app/desktop/FrameFiles.h"
#include "app/desktop/GameWindow.h"
#include "app/desktop/LayoutReport.h"
#include "app/desktop/SettingsLocation.h"
#include "engine/ads/HouseAdsProvider.h"
#include "engine/io/Settings.h"
#include "engine/log/ConsoleSink.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/ManualClock.h"
#include "engine/time/SteppedClock.h"
#include "engine/ui/ClearArea.h"
#include "engine/world/World.h"
#include "game/data/PlayerSettings.h"
#include "game/managers/GameManager.h"
#include "game/ui/LevelSelectUI.h"
#include "play/Bot.h"
#include "play/GameScenes.h"
#include "play/InputScript.h"
#include "play/ScriptPlayer.h"
#include "play/StickFeed.h"
#include "render/gl/Renderer.h"

namespace desktop {

namespace {

// Warning leaves the switch for the last return, which also serves a value outside the
// enumeration.
engine::LogLevel LevelOf(DesktopOptions::Level level) {
    switch (level) {
        case DesktopOptions::Level::Info:
            return engine::LogLevel::Info;
        case DesktopOptions::Level::Error:
            return engine::LogLevel::Error;
        case DesktopOptions::Level::Warning:
            break;
    }
    return engine::LogLevel::Warning;
}

// Ctrl-C or a polite kill ends the game as closing the window does, settings saved.
volatile std::sig_atomic_t stopRequested = 0;
// A signal handler may safely do little more than set a flag like this one; Play's loop tests it
// before each turn and then leaves by the normal path.
void RequestStop(int) { stopRequested = 1; }

// Loads the kitchen the way the simulator does; false (said on stderr) when it cannot.
bool LoadKitchen(engine::World& world) {
    // Keys and gamepads play here: hints from the bindings instead of touch buttons.
    world.AddSceneLoadedObserver([](engine::Scene& scene) {
        // Added before the load below so that the first scene is covered as well. The gamepad is
        // looked for again at each scene load, not once at start.
        DesktopHud::Apply(scene, glfwJoystickIsGamepad(GLFW_JOYSTICK_1) == GLFW_TRUE);
    });
    world.SetBuildList(play::GameScenes(STOVENIC_CONTENT_DIR));
    if (world.LoadSceneNow(0)) return true;
    std::cerr << "stovenic: the scene \"" << world.BuildList()[0].name
              << "\" could not be loaded (see the log line above)\n";
    return false;
}

// The window lost the focus or was minimised: a level being played pauses.
void PauseWhenPlayerLeaves(engine::World& world) {
    // A scene without a GameManager has no level to pause, so an empty list is simply passed over.
    std::vector<Stovenic::Managers::GameManager*> managers;
    world.GetScene().FindAll(managers);
    if (!managers.empty()) managers.front()->PauseWhenPlayerLeaves();
}

// A missing font costs only the text: Init still runs with the empty bytes, and its result alone
// decides whether the renderer counts as started.
bool StartRenderer(render::Renderer& renderer) {
    const std::vector<std::uint8_t> font = ReadGameFont();
    if (font.empty())
        engine::Log::Warning(
            "[Renderer] No DejaVu font installed (fonts-dejavu-core); text is not drawn");
    return renderer.Init(font, ReadBakedAtlases());
}

// A framebuffer of its own for the screenshot run, so the picture does not depend on a
// visible window: drawn with 4x multisampling, resolved into a plain one for reading.
class OffscreenTarget {
  public:
    // Needs a current GL context, both here and in the destructor. Framebuffer 0 takes the
    // drawing, with multisampled colour and depth; framebuffer 1 has a single-sample colour buffer
    // only, since it just receives the finished picture.
    OffscreenTarget(int width, int height) : width_(width), height_(height) {
        glGenFramebuffers(2, fbo_);
        glGenRenderbuffers(3, rbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo_[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo_[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbo_[1]);
        // The check applies to the framebuffer bound at that moment, so it has to come before the
        // second one is bound.
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo_[2]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo_[2]);
        complete_ =
            complete_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenTarget() {
        glDeleteRenderbuffers(3, rbo_);
        glDeleteFramebuffers(2, fbo_);
    }
    bool Complete() const { return complete_; }
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]); }
    // Resolves the samples and leaves the plain framebuffer bound for reading.
    void Resolve() const {
        // glReadPixels cannot read a multisampled framebuffer, so the blit first merges the
        // samples into the plain one. A multisample resolve needs source and destination
        // rectangles of equal size, which is why both are the full target.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_[0]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_[1]);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // GL_FRAMEBUFFER sets the read and the draw binding together. Any drawing after this needs
        // Bind() again, or it would land in the resolved copy.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[1]);
    }

  private:
    static constexpr int kSamples = 4;
    int width_, height_;
    GLuint fbo_[2] = {0, 0};
    GLuint rbo_[3] = {0, 0, 0};
    bool complete_ = false;
};

// The unattended room run's last frame, as the window shows it.
void WriteWindowPicture(const DesktopOptions& options, int width, int height) {
    std::vector<std::uint8_t> pixels;
    render::Renderer::ReadPixels(width, height, pixels);
    std::string error;
    if (!WritePng(options.screenshotPath, width, height, pixels, error))
        std::cerr << "stovenic: cannot write " << options.screenshotPath << ": " << error << "\n";
}

}  // namespace

int DesktopApp::Play(const DesktopOptions& options) {
    GameWindow window;
    std::string why;
    if (!window.Open(options.width, options.height, true, options.fullscreen, why)) {
        // The text "no display" is matched literally against what Open left in why, so the two
        // have to be changed together. It selects both the message and the exit code.
        std::cerr << (why == "no display" ? GameWindow::NoDisplayMessage()
                                          : "stovenic: cannot draw here: " + why)
                  << "\n";
        return why == "no display" ? kNoDisplay : kNoGraphics;
    }
    engine::ConsoleSink console;
    // The log is given the address of a local object, so every return from here on has to remove
    // the sink first.
    engine::Log::AddSink(&console);
    engine::Log::SetLevel(LevelOf(options.logLevel));

    engine::SteppedClock clock;
    // The world works on a reference to the clock, which is declared first and therefore destroyed
    // after it.
    auto world = std::make_unique<engine::World>(clock);
    // Loaded before the scene, so that objects starting up in it can already find the player's
    // saved values.
    world->GetSettings().Load(SettingsFilePath());
    // The player's game: the title leads to the campaign's levels, with the progress kept.
    Stovenic::UI::LevelSelectUI::SetEnabled(true);
    if (!LoadKitchen(*world)) {
        engine::Log::RemoveSink(&console);
        return kSceneFailed;
    }
    render::Renderer renderer;
    if (!StartRenderer(renderer)) {
        std::cerr << "stovenic: the renderer could not start on this GL (see the log)\n";
        engine::Log::RemoveSink(&console);
        return kNoGraphics;
    }
    AudioOutput audio;
    // Declared after the window and the world, and so destroyed before them: its destructor still
    // has to clear the callbacks on the window handle.
    DesktopInput input(window.Handle(), *world);
    DesktopRoom room(*world, clock, input, options);
    if (!room.Start()) {
        engine::Log::RemoveSink(&console);
        return kBadInput;
    }
    // The hook refers to the local room, so the world must not run a frame once this function has
    // left its loop and the room is gone.
    world->AddHook(engine::World::Hook::BeforeInput, [&room] { room.BeforeInput(); });
    CanvasScaler scaler;
    engine::ClearArea clearArea;

    // Installed right before the loop because nothing else reads the flag; set earlier, the
    // handlers would make Ctrl-C seem dead while the scene loads.
    std::signal(SIGINT, &RequestStop);
    std::signal(SIGTERM, &RequestStop);
    while (!glfwWindowShouldClose(window.Handle()) && !world->QuitRequested() && !stopRequested &&
           !room.Done()) {
        // Polling runs the callbacks of DesktopInput, which fill its queues and flags, so it has
        // to precede the Take calls and Deliver below.
        glfwPollEvents();
        if (input.TakeFullscreenToggle()) window.ToggleFullscreen();
        // The others play on in a room's game: a pause here alone would leave their frames.
        if (input.TakePlayerLeft() && !room.Lockstep()) PauseWhenPlayerLeaves(*world);
        int width = 0, height = 0;
        window.FramebufferSize(width, height);
        // The scale and the clear area are brought up to date before the frames are played, so a
        // resized window is laid out at its new size in the same turn. While the window is
        // minimised, Apply keeps the last size.
        scaler.Apply(*world, width, height);
        clearArea.Update(*world);
        // The mode comes before Deliver, which uses it to choose where the queued events go.
        input.SetMode(room.InputMode());
        input.Deliver();
        room.PlayFrames();
        if (Stovenic::Data::PlayerSettings::SoundOn(world->GetSettings()))
            audio.Play(world->Audio());
        // Render takes no target of its own and draws into the bound framebuffer; 0 is the
        // window's.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.Render(*world, width, height);
        // This has to happen before the swap, because the contents of the back buffer are
        // undefined afterwards.
        if (room.Done() && options.ScreenshotMode()) WriteWindowPicture(options, width, height);
        glfwSwapBuffers(window.Handle());
    }
    const int exitCode = room.Finish();
    world->GetSettings().Save();
    engine::Log::RemoveSink(&console);
    return exitCode;
}

int DesktopApp::Screenshot(const DesktopOptions& options, const std::string& scriptText) {
    play::InputScript script;
    std::string why;
    // Parsed before a window is opened, so a malformed script gives kBadInput even on a machine
    // without a display.
    if (!play::InputScript::Parse(scriptText, script, why)) {
        std::cerr << "stovenic: script " << why << "\n";
        return kBadInput;
    }
    // The window supplies the GL context here; the picture itself is drawn into OffscreenTarget.
    GameWindow window;
    if (!window.Open(options.width, options.height, false, false, why)) {
        std::cerr << (why == "no display" ? GameWindow::NoDisplayMessage()
                                          : "stovenic: cannot draw here: " + why)
                  << "\n";
        return why == "no display" ? kNoDisplay : kNoGraphics;
    }
    engine::ConsoleSink console;
    engine::Log::AddSink(&console);
    engine::Log::SetLevel(LevelOf(options.logLevel));

    engine::ManualClock clock;
    auto world = std::make_unique<engine::World>(clock);
    // Seeded before the scene loads, so that random draws made during loading repeat from run to
    // run as well.
    world->GetRandom().Seed(options.seed);
    // Nobody clicks the full-screen ad away here: it closes itself so the menu behind shows.
    if (auto* house = dynamic_cast<engine::HouseAdsProvider*>(&world->Ads()))
        house->SetInterstitialAutoClose(2.0f);
    int exitCode = kOk;
    {
        // The inner block destroys the renderer, the target and the players before the log sink is
        // removed, so whatever they log on the way out still reaches the console.
        Stovenic::UI::LevelSelectUI::SetEnabled(options.levelSelect);
        play::StickFeed stick(*world);
        play::ScriptPlayer player(*world, script, stick);
        std::unique_ptr<play::Bot> bot;
        if (options.bot) bot = std::make_unique<play::Bot>(*world, stick);
        render::Renderer renderer;
        OffscreenTarget target(options.width, options.height);
        // The first test that fails sets the exit code and skips the rest. The renderer is started
        // only once the scene, the script and the offscreen target have all passed.
        if (!LoadKitchen(*world)) {
            exitCode = kSceneFailed;
        } else if (!player.Check(why)) {
            std::cerr << "stovenic: script " << why << "\n";
            exitCode = kBadInput;
        } else if (!target.Complete() || !StartRenderer(renderer)) {
            std::cerr << "stovenic: the renderer could not start on this GL (see the log)\n";
            exitCode = kNoGraphics;
        } else {
            // The script and the bot share one stick, so stick.Frame() runs last, after both have
            // had their say for this frame. Everything captured by reference lives until the loop
            // below is over.
            world->AddHook(engine::World::Hook::BeforeInput, [&] {
                player.RunDue(world->Time().realTime);
                if (bot) bot->Frame();
                stick.Frame();
            });
            renderer.SetHighlightShown(!options.noHighlight);
            CanvasScaler scaler;
            engine::ClearArea clearArea;
            LayoutReport layout;
            // Rounding keeps a product that lands just under a whole number from losing a frame:
            // 28.9999999 gives 29 frames, where truncation would give 28.
            const long long frames = std::llround(options.seconds * options.fps);
            for (long long frame = 1; frame <= frames && !world->QuitRequested(); ++frame) {
                // The time is computed from the frame number and not summed up, so rounding errors
                // do not build up over a long run: at 60 frames a second, frame 90 is 1.5 seconds.
                clock.Set(static_cast<double>(frame) / options.fps);
                scaler.Apply(*world, options.width, options.height);
                clearArea.Update(*world);
                world->Frame();
                if (!options.layoutPath.empty()) layout.Frame(*world);
                // The last frame is always drawn, whatever --draw-from says.
                if (static_cast<double>(frame) / options.fps + 1e-9 < options.drawFrom &&
                    frame < frames)
                    continue;
                // Skipped frames have still been played and laid out above; only the drawing is
                // saved. The 1e-9 keeps rounding from dropping a frame that falls on the limit: at
                // 60 frames a second with drawFrom 0.1, frame 5 (0.083) is skipped and frame 6
                // (0.1) is drawn.
                target.Bind();
                renderer.Render(*world, options.width, options.height);
            }
            target.Resolve();
            std::vector<std::uint8_t> pixels;
            render::Renderer::ReadPixels(options.width, options.height, pixels);
            std::string error;
            if (!WritePng(options.screenshotPath, options.width, options.height, pixels, error)) {
                std::cerr << "stovenic: cannot write " << options.screenshotPath << ": " << error
                          << "\n";
                exitCode = kBadInput;
            }
            // Tried even if the picture could not be written, so one run reports both problems.
            if (!options.layoutPath.empty() && !layout.Write(options.layoutPath, error)) {
                std::cerr << "stovenic: cannot write " << options.layoutPath << ": " << error
                          << "\n";
                exitCode = kBadInput;
            }
        }
    }
    engine::Log::RemoveSink(&console);
    return exitCode;
}

}  // namespace desktop
