#include "app/web/WebRenderer.h"

#include <emscripten/html5.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "app/web/WebCanvas.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "render/gl/MultisampleTarget.h"
#include "render/gl/Renderer.h"

namespace web {

namespace {

// A packed file's bytes, read whole (the atlases are a megabyte); empty when it is not there.
std::string ReadPacked(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        engine::Log::Warning("[Web] ", path, " is not packed");
        return {};
    }
    std::string bytes;
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        bytes.resize(static_cast<std::size_t>(size));
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
    }
    std::fclose(file);
    return bytes;
}

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The page shows nothing behind the canvas: no alpha (shell/index.html asks the same).
constexpr render::MultisampleTarget::Color kScreenColor = render::MultisampleTarget::Color::Rgb;

EM_BOOL OnContextLost(int, const void*, void* user) {
    static_cast<WebRenderer*>(user)->ContextLost();
    return EM_TRUE;  // we want it back
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
    static_cast<WebRenderer*>(user)->ContextRestored();
    return EM_TRUE;
}

}  // namespace

WebRenderer::WebRenderer(const WebCanvas& canvas) : canvas_(canvas) {
    Build();
    emscripten_set_webglcontextlost_callback(WebCanvas::kSelector, this, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(WebCanvas::kSelector, this, EM_FALSE,
                                                 OnContextRestored);
}

WebRenderer::~WebRenderer() {
    emscripten_set_webglcontextlost_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
    starting_.reset();  // its GL objects go while their context is still current
    renderer_.reset();
    multisampled_.reset();
    // Destroying the context also drops every event handler on the canvas; the page is closing.
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebRenderer::Build() {
    if (context_ <= 0) {
        // The page may have made this context already, while the program downloaded; then the
        // browser hands that one over, made with the page's attributes (shell/index.html),
        // which are these.
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = kScreenColor == render::MultisampleTarget::Color::Rgba;
        attributes.antialias = EM_FALSE;  // see SetMultisample
        attributes.depth = EM_TRUE;
        attributes.stencil = EM_FALSE;
        attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
        // The renderer draws with WebGL 2 itself; asking the browser for each extension it
        // offers takes a noticeable part of a start.
        attributes.enableExtensionsByDefault = EM_FALSE;
        const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
            emscripten_webgl_create_context(WebCanvas::kSelector, &attributes);
        if (context <= 0) {
            engine::Log::Error("[Web] This browser gives no WebGL 2 context; nothing can be drawn");
            return;
        }
        context_ = static_cast<int>(context);
    }
    emscripten_webgl_make_context_current(context_);
    starting_ = std::make_unique<render::Renderer>();
    const std::string font = ReadPacked(kFontPath);
    const std::string atlases = ReadPacked(kAtlasesPath);
    starting_->Begin(BytesOf(font), BytesOf(atlases));
    multisampled_ = std::make_unique<render::MultisampleTarget>(kScreenColor);
}

void WebRenderer::Complete() {
    std::unique_ptr<render::Renderer> renderer = std::move(starting_);
    if (renderer->Complete()) renderer_ = std::move(renderer);
}

void WebRenderer::ContextLost() {
    // Every GL object died with the context. Let go of them now: calls on a lost context do
    // nothing, while on the restored one the old names would be errors. The context itself
    // stays ours: the browser gives the same one back.
    lost_ = true;
    starting_.reset();
    renderer_.reset();
    multisampled_.reset();
    engine::Log::Info("[Web] The browser took the WebGL context away; drawing waits for it");
}

void WebRenderer::ContextRestored() {
    lost_ = false;
    Build();
}

void WebRenderer::Draw(engine::World& world) {
    if (starting_ && !lost_) Complete();
    if (!Ready()) return;
    const bool resolve = multisample_ && multisampled_->Begin(canvas_.Width(), canvas_.Height());
    renderer_->Render(world, canvas_.Width(), canvas_.Height());
    if (resolve) multisampled_->End();
}

}  // namespace web
