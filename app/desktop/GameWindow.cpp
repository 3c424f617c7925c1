/*
 * Opens the GLFW window with its OpenGL ES 3.0 context, switches it between windowed and full
 * screen, and takes it down again. Open has to succeed before the rest has any effect, as the
 * other methods check window_ first. The windowed position and size are remembered on the way into
 * full screen and restored on the way out.
 */
#include "app/desktop/GameWindow.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

namespace desktop {

namespace {

// GLFW's own complaints would print lines of their own; keep the last one for our message.
std::string& LastGlfwError() {
    static std::string text;
    return text;
}

// The text is copied because GLFW only guarantees the description until the callback returns.
void OnGlfwError(int, const char* description) { LastGlfwError() = description ? description : ""; }

bool HasDisplayVariable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

const char* GameWindow::NoDisplayMessage() {
    return "stovenic: no display to open a window on; the game still runs in a browser "
           "(scripts/build-web.sh, then scripts/serve-web.sh and open http://localhost:8080) "
           "and headless with the simulator's bot (stovenic-sim --bot)";
}

GameWindow::~GameWindow() {
    // The window goes before glfwTerminate. The two tests are separate because Open can fail after
    // GLFW was initialised but before a window exists.
    if (window_) glfwDestroyWindow(window_);
    if (initialised_) glfwTerminate();
}

bool GameWindow::Open(int width, int height, bool visible, bool fullscreen, std::string& why) {
    glfwSetErrorCallback(&OnGlfwError);
    // The variables are tested first, so without a display glfwInit is not called at all.
    if (!HasDisplayVariable() || !glfwInit()) {
        why = "no display";
        return false;
    }
    // Set right after glfwInit succeeded, so the destructor terminates GLFW even when the window
    // cannot be created.
    initialised_ = true;
    // Hints affect only windows created after them, so they all precede glfwCreateWindow.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    // A visible window gets 4 samples per pixel, a hidden one no multisampling.
    glfwWindowHint(GLFW_SAMPLES, visible ? 4 : 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    windowedWidth_ = width;
    windowedHeight_ = height;
    window_ = glfwCreateWindow(width, height, "Stovenic", nullptr, nullptr);
    if (!window_) {
        why = "no GL ES 3.0 context (" + LastGlfwError() + ")";
        return false;
    }
    glfwMakeContextCurrent(window_);
    // The swap interval belongs to the current context, hence after glfwMakeContextCurrent.
    glfwSwapInterval(1);  // vsync: one frame per display refresh
    if (fullscreen) ToggleFullscreen();
    return true;
}

void GameWindow::ToggleFullscreen() {
    if (!window_) return;
    if (!fullscreen_) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // Without a monitor or its video mode the window stays as it is and fullscreen_ stays
        // false.
        if (!mode) return;
        // Must be read before glfwSetWindowMonitor, after which the window would report its full
        // screen size.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        fullscreen_ = true;
    } else {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedWidth_,
                             windowedHeight_, GLFW_DONT_CARE);
        fullscreen_ = false;
    }
    glfwSwapInterval(1);
}

void GameWindow::FramebufferSize(int& width, int& height) const {
    // Zero by zero is the answer without a window. The size is in pixels, which can differ from
    // window coordinates on a scaled display.
    width = height = 0;
    if (window_) glfwGetFramebufferSize(window_, &width, &height);
}

}  // namespace desktop
