#include "app/web/WebRenderer.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include "app/web/WebCanvas.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace web {

WebRenderer::WebRenderer(const WebCanvas& canvas) : canvas_(canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(WebCanvas::kSelector, &attributes);
    if (context <= 0) {
        engine::Log::Error(
            "[Web] This browser gives no WebGL 2 context; the kitchen cannot be drawn");
        return;
    }
    context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
}

WebRenderer::~WebRenderer() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebRenderer::Draw(engine::World&) {
    if (!Ready()) return;
    glViewport(0, 0, canvas_.Width(), canvas_.Height());
    glClearColor(0.12f, 0.13f, 0.16f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace web
