// The browser front end's entry: builds the app, runs a frame per animation frame and offers
// the page its calls (the state for tests, saving the settings when the page goes away, the
// room of "Play with friends").
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/web/WebApp.h"

namespace {

web::WebApp* app = nullptr;

void RunFrame() { app->Frame(); }

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden) {
        app->PlayerLeft();
        app->SaveSettings();
    }
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    app->PlayerLeft();
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
    app->SaveSettings();
    return nullptr;  // no "leave this page?" question
}

}  // namespace

extern "C" {

// The game's state as JSON text, for tests; the page wraps it as stovenicQuery().
EMSCRIPTEN_KEEPALIVE const char* stovenicQuery() { return app ? app->Query().c_str() : "{}"; }

EMSCRIPTEN_KEEPALIVE void stovenicSaveSettings() {
    if (app) app->SaveSettings();
}

// "Play with friends": make a room for `players`, leave it. (A room link joins by itself.)
EMSCRIPTEN_KEEPALIVE void stovenicCreateRoom(int players) {
    if (app) app->Online().Create(players);
}

EMSCRIPTEN_KEEPALIVE void stovenicLeaveRoom() {
    if (app) app->Online().Leave();
}

// Draws at quality level `level` (render/RenderQuality) from now on, whatever the frame rate: a
// test's way to reach multisampling on a slow machine.
EMSCRIPTEN_KEEPALIVE void stovenicHoldRenderQuality(int level) {
    if (app) app->HoldQuality(level);
}

// The robot plays this device's chef in the room's game (a test's choice).
EMSCRIPTEN_KEEPALIVE void stovenicRobotPlaysInRoom(int robot) {
    if (app) app->Online().SetRobotPlays(robot != 0);
}
}

int main() {
    // Lives as long as the page; the main loop below never returns.
    app = new web::WebApp();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
    if (!app->Start()) return 0;
    emscripten_set_main_loop(RunFrame, 0, 1);
    return 0;
}
