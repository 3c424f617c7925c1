#pragma once

#include <memory>

namespace engine {
class World;
}
namespace render {
class MultisampleTarget;
class Renderer;
}  // namespace render

namespace web {

class WebCanvas;

// The game's renderer in the page's canvas: a WebGL 2 context (the renderer's GL ES 3 calls
// are WebGL 2's), the font packed with the content and the atlases the build baked from it. Phones
// drop the context of a page in the background now and then; drawing pauses until the browser gives
// it back, and then the renderer is built again on it.
class WebRenderer {
  public:
    static constexpr const char* kFontPath = "/fonts/game.ttf";
    static constexpr const char* kAtlasesPath = "/baked/atlases.bin";

    explicit WebRenderer(const WebCanvas& canvas);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // False while there is nothing to draw with: no WebGL 2 in this browser, a renderer that
    // could not be set up (both logged), or a context the browser took away.
    bool Ready() const { return renderer_ != nullptr && !lost_; }
    // The first draw waits for what the renderer handed the GL at its start (shaders, textures):
    // until then the browser builds them while the page goes on loading the kitchen.
    void Draw(engine::World& world);
    // Multisampling is drawn into a buffer of its own, so that it can be switched on and off
    // as the frame rate allows.
    void SetMultisample(bool on) { multisample_ = on; }
    bool Multisample() const { return multisample_; }

    // From the browser's context events.
    void ContextLost();
    void ContextRestored();

  private:
    // Makes the context the first time, then starts the renderer on it; Complete waits for it.
    void Build();
    void Complete();

    const WebCanvas& canvas_;
    int context_ = 0;
    bool lost_ = false;
    bool multisample_ = false;
    std::unique_ptr<render::Renderer> starting_;  // begun on the GL, not yet waited for
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::MultisampleTarget> multisampled_;
};

}  // namespace web
