/*
 * Registers the mesh id as the component's one authored field.
 */
#include "engine/gfx/MeshFilter.h"

#include "engine/reflect/TypeRegistry.h"

STOVENIC_REGISTER_COMPONENT(engine::MeshFilter, "MeshFilter") {
    t.Field("mesh", &engine::MeshFilter::mesh);
}
