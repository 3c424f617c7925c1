#pragma once

#include "render/gl/GlApi.h"

namespace render {

// An off-screen multisampled colour and depth buffer the size of the screen: a frame drawn
// into it between Begin and End is resolved into the framebuffer that was bound before. Lets
// a page turn multisampling on and off without making its GL context again. A multisampled
// buffer resolves only into one of the same format, so its colour has an alpha channel exactly
// when the screen's has one (a page's context made without alpha has RGB8 pixels).
class MultisampleTarget {
  public:
    enum class Color { Rgb, Rgba };

    explicit MultisampleTarget(Color screenColor) : screenColor_(screenColor) {}
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds the buffer, (re)making it for a new size. False when this GL cannot give one;
    // then the frame goes to the framebuffer bound before, as without multisampling.
    bool Begin(int width, int height);
    // Resolves the frame into the framebuffer bound before Begin and binds that again.
    void End();

  private:
    bool Make(int width, int height);
    void Release();

    Color screenColor_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLint target_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;
};

}  // namespace render
