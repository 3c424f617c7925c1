/*
 * Gives a renderer its private material copy and resolves the values it draws with. The shared
 * handle always names the material in use; ownMaterial_ merely owns the copy, so the two are
 * compared to tell whether that copy is still current.
 */
#include "engine/gfx/MeshRenderer.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

Material* MeshRenderer::GetOwnMaterial() {
    Material* current = material.Get();
    if (ownMaterial_ && current == ownMaterial_.get()) return current;
    if (!current) return nullptr;
    std::unique_ptr<Material> copy = current->Clone();
    // The handle must be set before the move, which leaves copy null.
    material = copy.get();
    ownMaterial_ = std::move(copy);  // an older copy that is no longer used goes now
    return ownMaterial_.get();
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    // Replaces the whole override: keys set by an earlier block and absent from this one are gone.
    override_.Values().CopyFrom(block.Values());
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out.Values().CopyFrom(override_.Values());
}

int MeshRenderer::ResolveInt(int id, int fallback) const {
    int value = fallback;
    // A failed lookup leaves value at the fallback, so the material can be tried next with the
    // same variable. An override of a kind that cannot be read as an int also falls through to the
    // material.
    if (override_.Values().TryGetInt(id, value)) return value;
    if (const Material* m = material.Get()) m->properties.TryGetInt(id, value);
    return value;
}

float MeshRenderer::ResolveFloat(int id, float fallback) const {
    float value = fallback;
    if (override_.Values().TryGetFloat(id, value)) return value;
    if (const Material* m = material.Get()) m->properties.TryGetFloat(id, value);
    return value;
}

Color MeshRenderer::ResolveColor(int id, Color fallback) const {
    Color value = fallback;
    if (override_.Values().TryGetColor(id, value)) return value;
    if (const Material* m = material.Get()) m->properties.TryGetColor(id, value);
    return value;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::MeshRenderer, "MeshRenderer") {
    t.Field("material", &engine::MeshRenderer::material);
    t.Field("castShadows", &engine::MeshRenderer::castShadows);
}
