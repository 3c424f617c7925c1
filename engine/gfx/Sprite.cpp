/*
 * Binds the record keys "icon" and "color" to the sprite's members.
 */
#include "engine/gfx/Sprite.h"

#include "engine/reflect/TypeRegistry.h"

STOVENIC_REGISTER_RECORD(engine::Sprite, "Sprite") {
    t.Field("icon", &engine::Sprite::icon);
    t.Field("color", &engine::Sprite::color);
}
