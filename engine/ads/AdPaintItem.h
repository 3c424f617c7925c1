#pragma once

#include <limits>
#include <string_view>

#include "engine/ads/AdRect.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {

// One piece of what an ad puts on the screen, for the renderer to paint over the game in the
// order given: a filled rectangle, a tinted picture from the renderer's atlas, or a line of text
// centred in its box. Names and texts stay valid while the provider that gave them lives.
struct AdPaintItem {
    enum class Kind { Fill, Picture, Text };

    Kind kind = Kind::Fill;
    AdRect rect;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // the fill, the picture's tint or the text's colour
    std::string_view picture;             // Picture: the atlas picture's name (skipped if unknown)
    std::string_view text;
    float textSize = 0.0f;
    // Text: the size shrinks until the line is no wider than this.
    float fitWidth = std::numeric_limits<float>::infinity();
    Color32 outline{0, 0, 0, 0};
    float outlineWidth = 0.0f;  // Text: the outline's thickness, 0 (none) to 1

    static AdPaintItem Fill(AdRect rect, Color color) {
        AdPaintItem item;
        item.rect = rect;
        item.color = color;
        return item;
    }
    static AdPaintItem Picture(std::string_view name, AdRect rect, Color tint) {
        AdPaintItem item;
        item.kind = Kind::Picture;
        item.picture = name;
        item.rect = rect;
        item.color = tint;
        return item;
    }
    static AdPaintItem Text(std::string_view text, float size, AdRect rect, Color color) {
        AdPaintItem item;
        item.kind = Kind::Text;
        item.text = text;
        item.textSize = size;
        item.rect = rect;
        item.color = color;
        return item;
    }
};

}  // namespace engine
