/*
 * Registers the label's authored fields by name with the type registry; the label's accessors are
 * inline in the header, so no other logic is here.
 */
#include "engine/ui/TextLabel.h"

#include "engine/reflect/TypeRegistry.h"

STOVENIC_REGISTER_COMPONENT(engine::TextLabel, "TextLabel") {
    t.Field("text", &engine::TextLabel::text);
    t.Field("font", &engine::TextLabel::font);
    t.Field("fontSize", &engine::TextLabel::fontSize);
    t.Field("color", &engine::TextLabel::color);
    t.Field("outlineColor", &engine::TextLabel::outlineColor);
    t.Field("outlineWidth", &engine::TextLabel::outlineWidth);
    t.Field("alignment", &engine::TextLabel::alignment);
}
