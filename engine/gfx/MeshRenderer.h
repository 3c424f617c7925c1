#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws the object's mesh (MeshFilter) with a material. Hidden while the component is disabled
// (SetEnabled(false)) or its object is inactive.
//
// The material is shared: changing it changes every renderer that uses it. Per-renderer
// differences go through the property override (SetPropertyBlock), which the renderer reads
// before the material; or through GetOwnMaterial, a copy that belongs to this renderer.
class MeshRenderer : public Component {
  public:
    Handle<Material> material;  // authored: the shared material
    bool castShadows = true;    // authored

    Material* SharedMaterial() const { return material.Get(); }
    void SetSharedMaterial(Material* m) { material = m; }

    // This renderer's own copy of its material, made from the current one on first use and
    // kept (and used) from then on; the renderer owns it and it goes with the renderer.
    // Setting another shared material afterwards drops the copy at the next GetOwnMaterial.
    // Nullptr when there is no material to copy.
    // A clone of this renderer's object (Scene::Instantiate) starts out sharing this copy;
    // it makes its own at its first GetOwnMaterial.
    Material* GetOwnMaterial();

    // Copies the block's values into this renderer's override. Once the keys exist, applying a
    // block with the same keys again allocates nothing.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void ClearPropertyBlock() { override_.Clear(); }
    bool HasPropertyBlock() const { return !override_.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return override_; }

    // The values the renderer draws with: the override first, then the material, then the
    // fallback.
    int ResolveInt(int id, int fallback = 0) const;
    float ResolveFloat(int id, float fallback = 0.0f) const;
    Color ResolveColor(int id, Color fallback = Color::White()) const;

  private:
    MaterialPropertyBlock override_;
    std::unique_ptr<Material> ownMaterial_;
};

}  // namespace engine
