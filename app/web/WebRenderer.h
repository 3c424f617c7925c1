#pragma once

namespace engine {
class World;
}

namespace web {

class WebCanvas;

// Draws the world into the page's canvas through a WebGL 2 context.
class WebRenderer {
  public:
    explicit WebRenderer(const WebCanvas& canvas);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // False when the browser gives no WebGL 2 (the page says so).
    bool Ready() const { return context_ > 0; }
    void Draw(engine::World& world);

  private:
    const WebCanvas& canvas_;
    int context_ = 0;
};

}  // namespace web
