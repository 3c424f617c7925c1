#include "app/web/WebRenderer.h"

#include <emscripten/html5.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/web/WebCanvas.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "render/gl/Renderer.h"

namespace web {

namespace {

std::vector<std::uint8_t> ReadFont() {
    std::ifstream in(WebRenderer::kFontPath, std::ios::binary);
    if (!in) {
        engine::Log::Warning("[Web] The font ", WebRenderer::kFontPath, " is not packed; no text");
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

WebRenderer::WebRenderer(const WebCanvas& canvas) : canvas_(canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(WebCanvas::kSelector, &attributes);
    if (context <= 0) {
        engine::Log::Error("[Web] This browser gives no WebGL 2 context; nothing can be drawn");
        return;
    }
    context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    auto renderer = std::make_unique<render::Renderer>();
    const std::vector<std::uint8_t> font = ReadFont();
    if (renderer->Init(font)) renderer_ = std::move(renderer);
}

WebRenderer::~WebRenderer() {
    renderer_.reset();  // its GL objects go while the context is still there
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebRenderer::Draw(engine::World& world) {
    if (!renderer_) return;
    renderer_->Render(world, canvas_.Width(), canvas_.Height());
}

}  // namespace web
