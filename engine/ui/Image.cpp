/*
 * Computes the colour an image is drawn with and registers its authored fields.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

Color Image::DisplayColor() const {
    // A missing sprite or material leaves the colour as it is, as white would. Alpha multiplies
    // too: 0.5 here and 0.5 in the material give 0.25.
    Color c = color;
    if (const Sprite* s = sprite.Get()) c = Multiply(c, s->color);
    if (const Material* m = material.Get()) c = Multiply(c, m->MainColor());
    return c;
}

}  // namespace engine

STOVENIC_REGISTER_COMPONENT(engine::Image, "Image") {
    t.Field("sprite", &engine::Image::sprite);
    t.Field("color", &engine::Image::color);
    t.Field("material", &engine::Image::material);
    t.Field("raycastTarget", &engine::Image::raycastTarget);
    t.Field("preserveAspect", &engine::Image::preserveAspect);
}
