/*
 * Turns the scene's objects into flat lists for drawing. Collect empties the lists, advances the
 * animations, then walks the objects once: a playing effect adds its billboards, and a mesh that
 * passes the checks goes through AddMesh, which poses it and resolves its material values. The
 * animations must be advanced before the walk, because AddMesh looks up their states. Ids that the
 * mesh library or the particle model does not know go to Report, which logs each id once.
 */
#include "render/SceneCollector.h"

#include <algorithm>

#include "engine/gfx/Material.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/Shader.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "render/MeshLibrary.h"
#include "render/WorldMatrix.h"

namespace render {

namespace {

struct PropertyIds {
    int color = engine::Material::ColorId();
    int highlight = engine::Shader::PropertyToID("Highlight_");
    int dirt = engine::Shader::PropertyToID("_Dirt");
    int gloss = engine::Shader::PropertyToID("_Glossiness");
};

// The ids are looked up on the first call and kept, so drawing a mesh costs no lookup by name.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

// `local` is the mesh's matrix relative to its animator. Both hands use the same mesh, so the sign
// of x tells them apart; x = 0 counts as right.
AnimationPlayer::Role RoleOf(std::string_view mesh, const Mat4& local) {
    if (mesh == "chef_hand")
        return local.TranslationPart().x >= 0.0f ? AnimationPlayer::Role::RightHand
                                                 : AnimationPlayer::Role::LeftHand;
    if (mesh == "knife") return AnimationPlayer::Role::Knife;
    if (mesh == "selector_ring") return AnimationPlayer::Role::Ring;
    if (mesh == "crate_lid") return AnimationPlayer::Role::Lid;
    return AnimationPlayer::Role::Body;
}

// The search starts at the object itself, so its own animator wins over one on a parent. Null
// means that the mesh keeps its plain world matrix.
const engine::Animator* NearestAnimator(const engine::Transform& t) {
    for (const engine::Transform* at = &t; at; at = at->Parent())
        if (const auto* a = at->gameObject()->GetComponent<engine::Animator>()) return a;
    return nullptr;
}

}  // namespace

SceneCollector::SceneCollector() {
    items_.reserve(1024);
    particles_.reserve(2048);
}

int SceneCollector::MeshIndex(std::string_view id) {
    const auto ids = MeshLibrary::Ids();
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

void SceneCollector::Collect(const engine::Scene& scene, float gameDelta) {
    // Clearing keeps the capacity reserved in the constructor, so a frame allocates only when it
    // outgrows the earlier ones.
    items_.clear();
    particles_.clear();
    animation_.Update(scene, gameDelta);
    bool first = true;
    for (const engine::GameObject* object : scene.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroyRequested()) continue;
        if (const auto* effect = object->GetComponent<engine::ParticleEffect>();
            effect && effect->Enabled()) {
            const engine::Transform* t = object->transform();
            ParticleModel::Emit(*effect, t->Position(), t->Forward(), particles_);
            if (!ParticleModel::Knows(effect->effect)) Report("effect", effect->effect);
        }
        const auto* filter = object->GetComponent<engine::MeshFilter>();
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        if (!filter || !renderer || !renderer->Enabled() || filter->mesh.empty()) continue;
        const int mesh = MeshIndex(filter->mesh);
        if (mesh < 0) {
            Report("mesh", filter->mesh);
            continue;
        }
        // An empty pot's soup lies on its floor: nothing to show.
        if (filter->mesh == "pot_liquid" && object->transform()->LocalPosition().y <= 0.005f)
            continue;
        AddMesh(*object, *renderer, mesh);
        const engine::Vec3 p = items_.back().model.TranslationPart();
        // The first drawn mesh sets both corners, so neither the world origin nor the last frame's
        // box stretches this one. When no mesh is drawn, the previous box stays.
        if (first) boundsMin_ = boundsMax_ = p;
        first = false;
        boundsMin_ = {std::min(boundsMin_.x, p.x), std::min(boundsMin_.y, p.y),
                      std::min(boundsMin_.z, p.z)};
        boundsMax_ = {std::max(boundsMax_.x, p.x), std::max(boundsMax_.y, p.y),
                      std::max(boundsMax_.z, p.z)};
    }
}

void SceneCollector::AddMesh(const engine::GameObject& object, const engine::MeshRenderer& renderer,
                             int mesh) {
    const std::string_view id = MeshLibrary::Ids()[static_cast<std::size_t>(mesh)];
    const PropertyIds& ids = Ids();
    DrawItem item;
    item.mesh = mesh;
    item.model = WorldMatrix(*object.transform());
    if (const engine::Animator* animator = NearestAnimator(*object.transform()))
        if (const AnimationPlayer::State* state = animation_.Find(animator))
            item.model =
                AnimationPlayer::Pose(*state, RoleOf(id, state->inverse * item.model), item.model);
    item.color = renderer.ResolveColor(ids.color);
    item.highlight = renderer.ResolveInt(ids.highlight) != 0 ? 1.0f : 0.0f;
    item.dirt = std::clamp(renderer.ResolveFloat(ids.dirt), 0.0f, 1.0f);
    item.gloss = std::clamp(renderer.ResolveFloat(ids.gloss, 0.3f), 0.0f, 1.0f);
    const MeshLibrary::Traits traits = MeshLibrary::TraitsOf(id);
    item.unlit = traits.unlit;
    item.floorTiles = traits.floorTiles;
    // The margin keeps a colour that rounding left just under 1 opaque: alpha 0.9995 is opaque,
    // 0.99 is transparent.
    item.transparent = item.color.a < 0.999f;
    items_.push_back(item);
}

void SceneCollector::Report(std::string_view kind, std::string_view id) {
    if (WasReported(id)) return;
    // The list owns a copy of the text, since a view could outlive the component it points into.
    // Only the id is compared, so a mesh and an effect of the same name share one warning.
    reported_.emplace_back(id);
    engine::Log::Warning("[Renderer] No ", kind, " named \"", id, "\"; it is not drawn");
}

bool SceneCollector::WasReported(std::string_view id) const {
    return std::find(reported_.begin(), reported_.end(), id) != reported_.end();
}

}  // namespace render
