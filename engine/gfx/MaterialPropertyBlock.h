#pragma once

#include "engine/gfx/PropertySet.h"

namespace engine {

// Per-renderer overrides of shader values, applied on top of the shared material without
// copying it. Build one once and reuse it: after a key's first write, writing it again and
// applying the block to renderers allocates nothing.
class MaterialPropertyBlock {
  public:
    void SetInt(int id, int value) { values_.SetInt(id, value); }
    void SetFloat(int id, float value) { values_.SetFloat(id, value); }
    void SetColor(int id, Color value) { values_.SetColor(id, value); }

    int GetInt(int id, int fallback = 0) const;
    float GetFloat(int id, float fallback = 0.0f) const;
    Color GetColor(int id, Color fallback = Color::White()) const;
    bool Has(int id) const { return values_.Has(id); }

    void Clear() { values_.Clear(); }
    bool IsEmpty() const { return values_.Empty(); }
    const PropertySet& Values() const { return values_; }
    PropertySet& Values() { return values_; }

  private:
    PropertySet values_;
};

}  // namespace engine
