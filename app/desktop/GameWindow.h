#pragma once

#include <string>

struct GLFWwindow;

namespace desktop {

// The GLFW window with a GL ES 3.0 context: resizable, vsync, a full-screen toggle. A hidden
// window serves the screenshot run, which draws into its own framebuffer.
class GameWindow {
  public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False when there is no display or no GL ES 3 context; `why` says which.
    bool Open(int width, int height, bool visible, bool fullscreen, std::string& why);

    GLFWwindow* Handle() const { return window_; }
    void ToggleFullscreen();
    void FramebufferSize(int& width, int& height) const;

    // The line a player sees when there is no window to be had.
    static const char* NoDisplayMessage();

  private:
    GLFWwindow* window_ = nullptr;
    bool initialised_ = false;
    bool fullscreen_ = false;
    int windowedX_ = 80, windowedY_ = 80, windowedWidth_ = 1280, windowedHeight_ = 720;
};

}  // namespace desktop
