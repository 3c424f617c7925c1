#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/FontAtlas.h"
#include "render/SceneCollector.h"
#include "render/ScreenProjector.h"
#include "render/SpriteAtlas.h"
#include "render/UiPainter.h"
#include "render/gl/GlApi.h"
#include "render/gl/ShaderProgram.h"

namespace engine {
class World;
}

namespace render {

// Draws a frame of the world with GL ES 3.0: the lit kitchen with shadows from the current
// camera view, particles, world and screen UI and the house ads. It reads the world and writes
// nothing back. Needs a current GL ES 3 context for its whole life; everything per frame goes
// into buffers made at Init, so a steady frame allocates nothing.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the meshes, atlases, shaders and buffers. `fontFile` is a TrueType font's bytes;
    // `bakedAtlases` the build's file of the atlases (BakedAtlases), painted and baked now when
    // it is missing or does not fit. False (logged) when the GL side cannot be set up; text is
    // left out when the font is bad.
    bool Init(std::span<const std::uint8_t> fontFile,
              std::span<const std::uint8_t> bakedAtlases = {});
    // Init in two halves, for a start that has other work to do meanwhile: Begin hands the GL
    // everything to build and asks it nothing, so that the shaders compile and the textures
    // upload while the caller goes on; Complete waits for them and checks (Init's result).
    void Begin(std::span<const std::uint8_t> fontFile,
               std::span<const std::uint8_t> bakedAtlases = {});
    bool Complete();

    // Draws into the framebuffer bound now, `width` x `height` pixels.
    void Render(engine::World& world, int width, int height);

    // With false, highlighted stations are drawn like the others: two pictures of the same
    // frame, with and without, show exactly what the highlight changes.
    void SetHighlightShown(bool shown) { highlightShown_ = shown; }

    // The pixels of the bound framebuffer, RGBA, top row first.
    static void ReadPixels(int width, int height, std::vector<std::uint8_t>& out);

  private:
    struct MeshRange {
        GLuint first = 0;  // first index
        GLsizei count = 0;
    };
    struct ParticleVertex {
        float position[3];
        float corner[2];
        std::uint8_t color[4];
        float shape;
    };

    void PrepareAtlases(std::span<const std::uint8_t> fontFile,
                        std::span<const std::uint8_t> bakedAtlases);
    void StartShaders();
    bool FinishShaders();
    void BuildMeshes();
    void BuildTextures();
    void BuildShadowMap();
    void CheckShadowMap();
    void SetUpVertexArrays();

    void ShadowPass(const Mat4& lightViewProjection);
    void ScenePass(const ScreenProjector& projector, const Mat4& lightViewProjection,
                   engine::Vec3 cameraPosition);
    void DrawItem(const render::DrawItem& item);
    void ParticlePass(const ScreenProjector& projector, const engine::CameraView& view);
    void UiPass(int width, int height);
    Mat4 LightViewProjection() const;

    SpriteAtlas sprites_;
    FontAtlas font_;
    SceneCollector collector_;
    UiPainter ui_;

    ShaderProgram lit_, shadow_, particle_, uiProgram_;
    struct LitUniforms {
        GLint model, normalMatrix, viewProjection, lightViewProjection, color, shadowMap,
            lightDirection, cameraPosition, highlight, dirt, gloss, unlit, tiles, shadowTexel;
    } litU_{};
    GLint shadowModel_ = -1, shadowLight_ = -1, particleViewProjection_ = -1, uiScreen_ = -1,
          uiSprites_ = -1, uiFont_ = -1;

    GLuint meshVao_ = 0, meshVbo_ = 0, meshIbo_ = 0;
    std::vector<MeshRange> meshes_;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    std::size_t particleCapacity_ = 0;
    std::vector<ParticleVertex> particleVertices_;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    std::size_t uiCapacity_ = 0;
    GLuint spriteTexture_ = 0, fontTexture_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    static constexpr int kShadowSize = 1024;

    std::vector<const render::DrawItem*> opaque_, transparent_;
    std::vector<float> transparentDepth_;
    engine::Vec3 lightDirection_;
    bool ready_ = false;
    bool highlightShown_ = true;
};

}  // namespace render
