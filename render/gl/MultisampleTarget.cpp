/*
 * Keeps a multisampled colour and depth buffer and copies the finished colour into the framebuffer
 * that was bound before. Begin makes or reuses the buffer and remembers that framebuffer; End
 * resolves into it and needs a Begin that returned true. A failure is remembered, so later frames
 * do not try again.
 */
#include "render/gl/MultisampleTarget.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace render {

namespace {

constexpr GLint kSamples = 4;

}  // namespace

MultisampleTarget::~MultisampleTarget() { Release(); }

bool MultisampleTarget::Begin(int width, int height) {
    if (failed_) return false;
    // Release sets the stored size to zero, so the first call gets here too.
    if ((width != width_ || height != height_) && !Make(width, height)) return false;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void MultisampleTarget::End() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target_));
    // A multisampled blit needs equal rectangles on both sides. Depth is not copied, so it is lost
    // after End.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
}

bool MultisampleTarget::Make(int width, int height) {
    Release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // kSamples is a wish; the GL's own limit wins, and below two samples there is nothing to gain.
    const GLint samples = std::min(kSamples, most);
    if (samples < 2) {
        failed_ = true;
        return false;
    }
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    const GLenum color = screenColor_ == Color::Rgba ? GL_RGBA8 : GL_RGB8;
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, color, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Begin reads the binding after Make, so leaving the new framebuffer bound would make it its
    // own target.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        engine::Log::Warning("[Renderer] No multisampled buffer on this GL; drawing without");
        Release();
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

// Needs the GL context to be current. Zero names are ignored by glDeleteRenderbuffers, so a
// half-made or empty target can be released as well.
void MultisampleTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    const GLuint buffers[] = {color_, depth_};
    glDeleteRenderbuffers(2, buffers);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

}  // namespace render
