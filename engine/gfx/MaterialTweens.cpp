/*
 * Builds tween requests for material values. Property packs the material, the kind and the
 * property id into a TweenProperty together with plain getter and setter functions, which later
 * receive the object and the id back and forward them to Material.
 */
#include "engine/gfx/MaterialTweens.h"

#include "engine/gfx/Material.h"

namespace engine {

namespace {

// The cast is unchecked; it holds because Property accepts only a Material as the target that is
// paired with these functions.
Material& AsMaterial(Object& o) { return static_cast<Material&>(o); }
int IdOf(std::uintptr_t param) { return static_cast<int>(param); }

Color GetColor(Object& o, std::uintptr_t id) { return AsMaterial(o).GetColor(IdOf(id)); }
void SetColor(Object& o, std::uintptr_t id, Color c) { AsMaterial(o).SetColor(IdOf(id), c); }
float GetFloat(Object& o, std::uintptr_t id) { return AsMaterial(o).GetFloat(IdOf(id)); }
void SetFloat(Object& o, std::uintptr_t id, float f) { AsMaterial(o).SetFloat(IdOf(id), f); }

template <typename V>
TweenProperty<V> Property(Material& m, const TweenPropertyKind& kind, int propertyId,
                          typename TweenProperty<V>::Getter get,
                          typename TweenProperty<V>::Setter set) {
    TweenProperty<V> p;
    p.target = &m;
    p.kind = &kind;
    // The id travels as an unsigned integer and IdOf casts it back, which restores negative ids
    // too.
    p.param = static_cast<std::uintptr_t>(propertyId);
    p.get = get;
    p.set = set;
    return p;
}

}  // namespace

TweenRequest MaterialTweens::TweenColor(Material& material, int propertyId, Color to, float seconds,
                                        Ease ease) {
    return {Property<Color>(material, kColor, propertyId, &GetColor, &SetColor), to, seconds, ease};
}

TweenRequest MaterialTweens::TweenFloat(Material& material, int propertyId, float to, float seconds,
                                        Ease ease) {
    return {Property<float>(material, kFloat, propertyId, &GetFloat, &SetFloat), to, seconds, ease};
}

}  // namespace engine
