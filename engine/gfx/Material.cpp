/*
 * Looks up a material's named values with defaults and makes independent copies. The getters
 * preset the result and let the property set overwrite it, so a value that is missing or of an
 * unconvertible kind leaves the default standing.
 */
#include "engine/gfx/Material.h"

#include "engine/gfx/Shader.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

int Material::ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

Color Material::GetColor(int id) const {
    Color c = Color::White();
    properties.TryGetColor(id, c);
    return c;
}

float Material::GetFloat(int id, float fallback) const {
    float f = fallback;
    properties.TryGetFloat(id, f);
    return f;
}

int Material::GetInt(int id, int fallback) const {
    int i = fallback;
    properties.TryGetInt(id, i);
    return i;
}

// Copies field by field into a fresh Material; a field added to the class must be added here too,
// or clones lose it.
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->name = name;
    copy->shader = shader;
    copy->texture = texture;
    copy->properties.CopyFrom(properties);
    return copy;
}

}  // namespace engine

STOVENIC_REGISTER_RECORD(engine::Material, "Material") {
    t.Field("name", &engine::Material::name);
    t.Field("shader", &engine::Material::shader);
    t.Field("texture", &engine::Material::texture);
    t.Field("properties", &engine::Material::properties);
}
