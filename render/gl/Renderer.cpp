/*
 * Draws a world's frame with GL: a shadow map seen from the light, the lit meshes, the particles
 * and then the UI on top. Begin fills the atlases, starts the shaders and creates the GL objects;
 * Complete waits for the shaders and decides whether Render may draw. In each frame
 * SceneCollector-style lists held by collector_ feed the first three passes, and UiPainter's
 * vertices feed the last. The passes share GL state and rely on each other to leave depth writes
 * on and face culling off.
 */
#include "render/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/camera/CameraBrain.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "render/BakedAtlases.h"
#include "render/MeshLibrary.h"
#include "render/gl/Shaders.h"

namespace render {

using engine::Vec3;

namespace {

// The near and far planes of the camera, handed to the projector. Depth precision depends mostly
// on the near plane, so moving it closer costs more than moving the far one out.
constexpr float kNear = 0.1f;
constexpr float kFar = 200.0f;

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Clamps and then rounds to the nearest step, so values above 1 saturate at 255 instead of leaving
// the byte's range.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The upper 3x3 of the inverse transpose, for normals under scaled placements.
// The procedural meshes wind their triangles counter-clockwise seen from the front.
constexpr GLenum kFrontFace = GL_CCW;
constexpr GLenum kBackFace = GL_CW;

// Only the sign is used: negative means the placement mirrors. A scale of (-1, 1, 1) gives -1,
// while mirroring two axes gives +1, which is just a rotation.
float Determinant3(const Mat4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(2, 1) * m.At(1, 2)) -
           m.At(1, 0) * (m.At(0, 1) * m.At(2, 2) - m.At(2, 1) * m.At(0, 2)) +
           m.At(2, 0) * (m.At(0, 1) * m.At(1, 2) - m.At(1, 1) * m.At(0, 2));
}

// Reading the inverse with row and column swapped transposes it into the column order GL expects.
// Under a scale of (2, 1, 1) a normal's x is halved, which keeps it at right angles to the
// stretched surface; the results are therefore not of unit length.
void NormalMatrix(const Mat4& model, float out[9]) {
    const Mat4 inv = model.Inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.At(c, r);
}

}  // namespace

// Makes no GL objects. The sprite atlas starts blank because PrepareAtlases fills it, which saves
// painting icons that a baked file may replace.
Renderer::Renderer() : sprites_(SpriteAtlas::Start::Blank), ui_(sprites_, font_) {
    opaque_.reserve(1024);
    transparent_.reserve(256);
    // Six vertices for each of 2048 particles; SetUpVertexArrays takes the size of the GL buffer
    // from this capacity.
    particleVertices_.reserve(6 * 2048);
}

// Needs the GL context to be current. GL ignores the name 0 in these calls, so a renderer that was
// never set up can be destroyed too.
Renderer::~Renderer() {
    const GLuint buffers[] = {meshVbo_, meshIbo_, particleVbo_, uiVbo_};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {meshVao_, particleVao_, uiVao_};
    glDeleteVertexArrays(3, arrays);
    const GLuint textures[] = {spriteTexture_, fontTexture_, shadowTexture_};
    glDeleteTextures(3, textures);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

// Does the whole setup in one call. A caller with other work to do can call Begin, do that work
// while the driver compiles, and call Complete afterwards.
bool Renderer::Init(std::span<const std::uint8_t> fontFile,
                    std::span<const std::uint8_t> bakedAtlases) {
    Begin(fontFile, bakedAtlases);
    return Complete();
}

// The atlases must be ready before BuildTextures, which uploads their pixels. Nothing here reports
// success; that is left to Complete.
void Renderer::Begin(std::span<const std::uint8_t> fontFile,
                     std::span<const std::uint8_t> bakedAtlases) {
    PrepareAtlases(fontFile, bakedAtlases);
    StartShaders();
    BuildMeshes();
    BuildTextures();
    BuildShadowMap();
    SetUpVertexArrays();
    // Points from the scene towards the light, about (-0.29, 0.84, -0.46) after normalizing.
    // LightViewProjection multiplies it by a distance, so it has to be of unit length.
    lightDirection_ = Vec3{-0.35f, 1.0f, -0.55f}.Normalized();
}

// Call once after Begin. Until it has returned true, Render does nothing.
bool Renderer::Complete() {
    if (!FinishShaders()) return false;
    CheckShadowMap();
    // GL keeps an error until it is asked for, so this one check covers the calls since Begin, and
    // also an error left pending from before it.
    ready_ = glGetError() == GL_NO_ERROR;
    if (!ready_) engine::Log::Error("[Renderer] GL reported an error while setting up");
    return ready_;
}

void Renderer::PrepareAtlases(std::span<const std::uint8_t> fontFile,
                              std::span<const std::uint8_t> bakedAtlases) {
    const BakedAtlases::Source source =
        BakedAtlases::Prepare(bakedAtlases, fontFile, sprites_, font_);
    if (source == BakedAtlases::Source::Stale)
        engine::Log::Warning(
            "[Renderer] The baked atlases are not this game's (stale or damaged); painting the "
            "icons and baking the font now");
    else if (source == BakedAtlases::Source::NoFile)
        engine::Log::Info(
            "[Renderer] No baked atlases; painting the icons and baking the font now");
    // An unreadable font is not a failure: the scene and the icons are still drawn, and
    // BuildTextures copes with a font that has no pixels.
    if (!font_.Ready())
        engine::Log::Warning("[Renderer] The font could not be read; text is not drawn");
}

void Renderer::StartShaders() {
    // All four are handed over before the first is waited for.
    lit_.Start("lit", shaders::kLitVertex, shaders::kLitFragment);
    shadow_.Start("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    particle_.Start("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    uiProgram_.Start("ui", shaders::kUiVertex, shaders::kUiFragment);
}

bool Renderer::FinishShaders() {
    // The array finishes all four programs even when an early one fails; a chain of && would stop
    // at the first failure and leave the rest unfinished.
    const bool built[] = {lit_.Finish(), shadow_.Finish(), particle_.Finish(), uiProgram_.Finish()};
    if (std::find(std::begin(built), std::end(built), false) != std::end(built)) return false;
    // The locations are matched to the fields of litU_ by position, so a uniform added here must
    // sit at the same place as its field.
    litU_ = {lit_.Uniform("uModel"),          lit_.Uniform("uNormalMatrix"),
             lit_.Uniform("uViewProjection"), lit_.Uniform("uLightViewProjection"),
             lit_.Uniform("uColor"),          lit_.Uniform("uShadowMap"),
             lit_.Uniform("uLightDirection"), lit_.Uniform("uCameraPosition"),
             lit_.Uniform("uHighlight"),      lit_.Uniform("uDirt"),
             lit_.Uniform("uGloss"),          lit_.Uniform("uUnlit"),
             lit_.Uniform("uTiles"),          lit_.Uniform("uShadowTexel")};
    shadowModel_ = shadow_.Uniform("uModel");
    shadowLight_ = shadow_.Uniform("uLightViewProjection");
    particleViewProjection_ = particle_.Uniform("uViewProjection");
    uiScreen_ = uiProgram_.Uniform("uScreen");
    uiSprites_ = uiProgram_.Uniform("uSprites");
    uiFont_ = uiProgram_.Uniform("uFont");
    return true;
}

// Joins all meshes into one vertex and one index buffer, so the passes bind a single vertex array
// and pick a mesh by its index range. The ranges follow the order of MeshLibrary::Ids, and an
// item's mesh number indexes them, so both must keep the same order.
void Renderer::BuildMeshes() {
    MeshData all;
    MeshData one;
    for (std::string_view id : MeshLibrary::Ids()) {
        one.Clear();
        MeshLibrary::Build(id, one);
        // Each mesh numbers its vertices from 0, so its indices are moved up by the vertices
        // already stored: if the first mesh has 24 vertices, index 0 of the second becomes 24.
        const auto base = static_cast<std::uint32_t>(all.vertices.size());
        MeshRange range;
        // Counted in indices, not bytes; the draw calls multiply it by the size of an index.
        range.first = static_cast<GLuint>(all.indices.size());
        range.count = static_cast<GLsizei>(one.indices.size());
        all.vertices.insert(all.vertices.end(), one.vertices.begin(), one.vertices.end());
        for (std::uint32_t index : one.indices) all.indices.push_back(base + index);
        meshes_.push_back(range);
    }
    glGenVertexArrays(1, &meshVao_);
    // Bound before the buffers because a vertex array records its index buffer and attribute
    // sources while it is bound.
    glBindVertexArray(meshVao_);
    glGenBuffers(1, &meshVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.vertices.size() * sizeof(MeshVertex)),
                 all.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &meshIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(all.indices.size() * sizeof(std::uint32_t)),
                 all.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    // Normalized, so the bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, tint)));
    // Unbound so that a later index buffer binding cannot change this vertex array.
    glBindVertexArray(0);
}

void Renderer::BuildTextures() {
    glGenTextures(1, &spriteTexture_);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    // Rows are packed without padding. The default alignment of 4 would misread a
    // one-byte-per-pixel image, such as the font's, whose width is not a multiple of 4. The
    // setting stays on for the font upload below.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::kSize, SpriteAtlas::kSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, sprites_.Pixels().data());
    // Icons are often drawn smaller than their 128-pixel cells; the mipmaps keep them from
    // flickering and looking ragged then.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Without font pixels the texture still gets its storage, so the UI pass can bind it as usual.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kWidth, FontAtlas::kHeight, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_.Pixels().empty() ? nullptr : font_.Pixels().data());
    // Only level 0 exists here, so the filter must not ask for mipmaps; the texture would count as
    // incomplete otherwise.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Makes a depth texture and a framebuffer that writes to it. Whether the GL accepts the pair is
// asked later, in CheckShadowMap.
void Renderer::BuildShadowMap() {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the result of comparing a given depth with the stored one, not the depth
    // itself. GL ES 3.0 allows linear filtering of a depth texture only in this mode, and the
    // filtering then blends neighbouring comparisons into softer shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so drawing to and reading from colour are switched
    // off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Asking waits for the GL to have done everything handed over so far.
void Renderer::CheckShadowMap() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    // Gives only a warning; it does not make Complete fail.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Warning(
            "[Renderer] No shadow map on this GL; the kitchen is lit without shadows");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Makes the vertex arrays and buffers for particles and UI, whose contents change each frame. Only
// storage is reserved here; the passes fill it.
void Renderer::SetUpVertexArrays() {
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Starts the GL buffer at the size reserved in the constructor, so it first grows when the
    // vector has grown as well.
    particleCapacity_ = particleVertices_.capacity();
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(particleCapacity_ * sizeof(ParticleVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    // Each attribute remembers the array buffer bound at this moment. The passes later resize that
    // same buffer object, so the vertex array needs no new setup.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(ParticleVertex, shape)));

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The same 24576 vertices that UiPainter reserves, 786432 bytes at 32 bytes each.
    uiCapacity_ = 24 * 1024;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_ * sizeof(UiVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(UiVertex, outlineColor)));
    glEnableVertexAttribArray(4);
    // Two floats from one offset: kind and the outline that directly follows it in UiVertex.
    // Separating those fields would break this attribute.
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, kind)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Fits an orthographic light view around the collected scene, so it must run after Collect has set
// the bounds. It encloses the box in a sphere, which fits from whatever direction the light
// shines.
Mat4 Renderer::LightViewProjection() const {
    const Vec3 lo = collector_.BoundsMin(), hi = collector_.BoundsMax();
    const Vec3 center = (lo + hi) * 0.5f;
    // Half the box's diagonal plus a margin of 2. A box of 8 x 1 x 4 has a diagonal of 9, so the
    // radius is 6.5.
    const float radius = (hi - lo).Length() * 0.5f + 2.0f;
    const Vec3 eye = center + lightDirection_ * (radius + 10.0f);
    const Mat4 view = Mat4::View(eye, engine::Quat::LookRotation(lightDirection_ * -1.0f));
    // The eye stands radius + 10 from the centre, so the sphere lies between 10 and 2 * radius +
    // 10 away, inside the planes 0.5 and 2 * radius + 20. For a radius of 6.5 that is 10 to 23,
    // with the far plane at 33.
    return Mat4::Orthographic(-radius, radius, -radius, radius, 0.5f, 2.0f * radius + 20.0f) * view;
}

// Draws one frame into the framebuffer that is bound on entry. An empty size or an unfinished
// setup draws nothing.
void Renderer::Render(engine::World& world, int width, int height) {
    if (!ready_ || width <= 0 || height <= 0) return;
    GLint target = 0;
    // The caller may have bound an off-screen buffer, such as a MultisampleTarget. The shadow pass
    // replaces that binding, so it is kept here and restored afterwards, rather than assuming
    // framebuffer 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    const engine::Scene& scene = world.GetScene();
    // Comes first, as the light's view and the passes all read what it collects.
    collector_.Collect(scene, world.Time().deltaTime);
    const engine::CameraView& view = world.Cameras().CurrentView();
    const ScreenProjector projector(view, static_cast<float>(width), static_cast<float>(height),
                                    kNear, kFar);
    const Mat4 light = LightViewProjection();

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    ShadowPass(light);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    // The shadow pass used the size of its own map, so the viewport must be set back along with
    // the framebuffer.
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.22f, 0.28f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ScenePass(projector, light, view.position);
    ParticlePass(projector, view);

    // The UI is painted in the frame's pixel size and drawn last, over the finished scene.
    ui_.Begin(static_cast<float>(width), static_cast<float>(height),
              static_cast<float>(world.Time().realTime));
    ui_.PaintCanvases(scene, projector, world.Ui().Selected());
    ui_.PaintAds(world.Ads());
    UiPass(width, height);
}

// Writes the depth of the shadow casters as seen from the light. Face culling is off at this
// point, as ScenePass leaves it, so mirrored items need no change of winding here.
void Renderer::ShadowPass(const Mat4& lightViewProjection) {
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep surfaces. Without it, surfaces
    // would shade themselves in stripes through rounding; too much would detach shadows from their
    // objects.
    glPolygonOffset(1.5f, 3.0f);
    shadow_.Use();
    glUniformMatrix4fv(shadowLight_, 1, GL_FALSE, lightViewProjection.m);
    glBindVertexArray(meshVao_);
    for (const render::DrawItem& item : collector_.Items()) {
        // Unlit items, transparent items and the tiled floor cast no shadow.
        if (item.unlit || item.transparent || item.floorTiles) continue;
        glUniformMatrix4fv(shadowModel_, 1, GL_FALSE, item.model.m);
        const MeshRange& r = meshes_[static_cast<std::size_t>(item.mesh)];
        // The start is given in bytes: a range beginning at index 300 starts at byte 1200.
        glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                       Offset(r.first * sizeof(std::uint32_t)));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sets the per-item uniforms and draws one mesh. ScenePass must already have put lit_ in use and
// bound meshVao_.
void Renderer::DrawItem(const render::DrawItem& item) {
    float normal[9];
    NormalMatrix(item.model, normal);
    // A mirroring placement turns the winding over, and with it which side is the front.
    glFrontFace(Determinant3(item.model) < 0.0f ? kBackFace : kFrontFace);
    glUniformMatrix4fv(litU_.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(litU_.normalMatrix, 1, GL_FALSE, normal);
    glUniform4f(litU_.color, item.color.r, item.color.g, item.color.b, item.color.a);
    // With highlights switched off the uniform is set to 0, not skipped, because it would
    // otherwise keep the last item's value.
    glUniform1f(litU_.highlight, highlightShown_ ? item.highlight : 0.0f);
    glUniform1f(litU_.dirt, item.dirt);
    glUniform1f(litU_.gloss, item.gloss);
    glUniform1f(litU_.unlit, item.unlit ? 1.0f : 0.0f);
    glUniform1f(litU_.tiles, item.floorTiles ? 1.0f : 0.0f);
    const MeshRange& r = meshes_[static_cast<std::size_t>(item.mesh)];
    glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, Offset(r.first * sizeof(std::uint32_t)));
}

// Draws the opaque items first and then blends the transparent ones over them, both with the lit
// program.
void Renderer::ScenePass(const ScreenProjector& projector, const Mat4& lightViewProjection,
                         Vec3 cameraPosition) {
    opaque_.clear();
    transparent_.clear();
    // The lists hold pointers into the collector's items, so they are good only until the next
    // Collect; they are rebuilt here each frame.
    for (const render::DrawItem& item : collector_.Items())
        (item.transparent ? transparent_ : opaque_).push_back(&item);
    // The squared distance sorts the same way as the distance and saves a square root. It is
    // measured to the item's origin, not to its nearest surface.
    auto distance = [&](const render::DrawItem* item) {
        return (item->model.TranslationPart() - cameraPosition).SqrLength();
    };
    // Nearest first: the depth test then drops the hidden pixels before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(),
              [&](const render::DrawItem* a, const render::DrawItem* b) {
                  return distance(a) < distance(b);
              });
    // Farthest first, because blending depends on order and these items write no depth that could
    // sort it out.
    std::sort(transparent_.begin(), transparent_.end(),
              [&](const render::DrawItem* a, const render::DrawItem* b) {
                  return distance(a) > distance(b);
              });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Opaque meshes are closed solids: their back faces never show and nothing shows through.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    lit_.Use();
    glUniformMatrix4fv(litU_.viewProjection, 1, GL_FALSE, projector.ViewProjection().m);
    glUniformMatrix4fv(litU_.lightViewProjection, 1, GL_FALSE, lightViewProjection.m);
    glUniform3f(litU_.lightDirection, lightDirection_.x, lightDirection_.y, lightDirection_.z);
    glUniform3f(litU_.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    // The width of one shadow map texel in texture coordinates, which must follow the size of the
    // map.
    glUniform1f(litU_.shadowTexel, 1.0f / kShadowSize);
    // The shadow map has texture unit 2 to itself; the UI pass uses units 0 and 1.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(litU_.shadowMap, 2);
    glBindVertexArray(meshVao_);
    for (const render::DrawItem* item : opaque_) DrawItem(*item);
    // Transparent items show both of their sides, so culling ends here. It also has to be off for
    // the next frame's shadow pass.
    glDisable(GL_CULL_FACE);
    glFrontFace(kFrontFace);
    glEnable(GL_BLEND);
    // Expects colours already multiplied by their alpha: white at half alpha comes as 0.5 and is
    // added to half of what lies behind it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still hidden by opaque ones in front, but do not block each other or
    // the particles that follow.
    glDepthMask(GL_FALSE);
    for (const render::DrawItem* item : transparent_) DrawItem(*item);
    // glClear obeys the depth mask, so it must be on again before the next frame clears its depth
    // buffers.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Builds a quad for each particle that faces the camera, and draws them together in the
// collector's order.
void Renderer::ParticlePass(const ScreenProjector& projector, const engine::CameraView& view) {
    const auto& particles = collector_.Particles();
    if (particles.empty()) return;
    // The camera's own right and up axes in world space; quads spanned by them are parallel to the
    // screen.
    const Vec3 right = view.rotation.Rotate(Vec3::Right());
    const Vec3 up = view.rotation.Rotate(Vec3::Up());
    particleVertices_.clear();
    for (const Billboard& b : particles) {
        const float r = b.rotation * engine::Quat::kDegToRad;
        // Half the size is folded into the sine and cosine, so ax and ay reach from the centre to
        // the edges. Both axes turn together and stay at right angles.
        const float cs = std::cos(r) * b.size * 0.5f, sn = std::sin(r) * b.size * 0.5f;
        const Vec3 ax = right * cs + up * sn;
        const Vec3 ay = up * cs - right * sn;
        const std::uint8_t color[4] = {Byte(b.color.r), Byte(b.color.g), Byte(b.color.b),
                                       Byte(b.color.a)};
        const float shape = static_cast<float>(static_cast<int>(b.shape));
        auto put = [&](float cx, float cy) {
            // Maps corner values 0 and 1 to -1 and +1. For an unrotated particle of size 0.4,
            // corner (1, 0) lies 0.2 to the right and 0.2 below its position.
            const Vec3 p = b.position + ax * (cx * 2.0f - 1.0f) + ay * (cy * 2.0f - 1.0f);
            particleVertices_.push_back(
                {{p.x, p.y, p.z}, {cx, cy}, {color[0], color[1], color[2], color[3]}, shape});
        };
        put(0, 0), put(1, 0), put(1, 1), put(0, 0), put(1, 1), put(0, 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Grows to the vector's capacity, not its current size, so a slowly rising number of particles
    // does not reallocate the buffer each frame.
    if (particleVertices_.size() > particleCapacity_) {
        particleCapacity_ = particleVertices_.capacity();
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(particleCapacity_ * sizeof(ParticleVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
                    particleVertices_.data());
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but write none, so a quad's transparent parts
    // do not cut holes into those behind it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    particle_.Use();
    glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, projector.ViewProjection().m);
    glBindVertexArray(particleVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Uploads UiPainter's vertices and draws them in one call. The triangles keep their order, so
// later ones cover earlier ones.
void Renderer::UiPass(int width, int height) {
    const auto& vertices = ui_.Vertices();
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    if (vertices.size() > uiCapacity_) {
        uiCapacity_ = vertices.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_ * sizeof(UiVertex)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                    vertices.data());
    // The UI lies over the scene whatever its depth, including the world canvases, which nearer
    // objects therefore do not hide.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uiProgram_.Use();
    glUniform2f(uiScreen_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    // Both textures are bound at once, because the kind in each vertex chooses between icons and
    // font within the same draw call.
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glUniform1i(uiSprites_, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glUniform1i(uiFont_, 1);
    glBindVertexArray(uiVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    // Leaves unit 0 active and depth testing on, so code that follows does not bind to the font's
    // unit by accident.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
}

// Reads the framebuffer that is bound, as RGBA rows with the top one first. GL ES cannot read a
// multisampled framebuffer this way, so a frame drawn through MultisampleTarget must be resolved
// by End first.
void Renderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& out) {
    out.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL's first row is the bottom one.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swaps row y with row height - 1 - y in place. With a height of 5, rows 0 and 4 and rows 1
    // and 3 change places, and the middle row stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(out.begin() + static_cast<std::ptrdiff_t>(y * row),
                         out.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         out.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
}

}  // namespace render
