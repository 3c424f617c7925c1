#pragma once

#include <memory>

namespace engine {
class World;
}
namespace render {
class Renderer;
}

namespace web {

class WebCanvas;

// The game's renderer in the page's canvas: a WebGL 2 context (the renderer's GL ES 3 calls
// are WebGL 2's) and the font packed with the content.
class WebRenderer {
  public:
    static constexpr const char* kFontPath = "/fonts/game.ttf";

    explicit WebRenderer(const WebCanvas& canvas);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // False when the browser gives no WebGL 2 or the renderer could not be set up (logged).
    bool Ready() const { return renderer_ != nullptr; }
    void Draw(engine::World& world);

  private:
    const WebCanvas& canvas_;
    int context_ = 0;
    std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace web
