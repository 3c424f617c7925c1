#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/gfx/PropertySet.h"
#include "engine/math/Color.h"

namespace engine {

// A surface look: a shader, an optional texture and named shader values. Authored materials are
// records shared by every renderer and image that references them; a change to one shows
// everywhere it is used. For a look of one's own, Clone() it (the clone belongs to the caller)
// or ask a renderer for its own copy (MeshRenderer::GetOwnMaterial).
class Material : public Object {
  public:
    // Authored.
    std::string name;
    std::string shader = "Lit";
    std::string texture;     // texture id the renderer knows; empty: none
    PropertySet properties;  // "_Color", "Highlight_", ...

    // The id of "_Color", the main colour.
    static int ColorId();

    // A missing colour reads as white, a missing float or int as `fallback`.
    Color GetColor(int id) const;
    void SetColor(int id, Color value) { properties.SetColor(id, value); }
    float GetFloat(int id, float fallback = 0.0f) const;
    void SetFloat(int id, float value) { properties.SetFloat(id, value); }
    int GetInt(int id, int fallback = 0) const;
    void SetInt(int id, int value) { properties.SetInt(id, value); }
    bool HasProperty(int id) const { return properties.Has(id); }

    // "_Color".
    Color MainColor() const { return GetColor(ColorId()); }
    void SetMainColor(Color value) { SetColor(ColorId(), value); }

    // An independent copy with the same shader, texture and values; the caller owns it.
    std::unique_ptr<Material> Clone() const;
};

}  // namespace engine
