#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

// In content files an 8-bit colour is written like any colour, with channels 0..1
// ([r, g, b] or [r, g, b, a]); it is converted as Color32::FromColor does.
template <>
struct FieldCodec<Color32> {
    static std::string Name() { return "color"; }
    static void Copy(const Color32& s, Color32& d, const Remapper&) { d = s; }
    static bool Read(Color32& d, const Json& v, ReadContext& ctx, std::string& error) {
        Color c;
        if (!FieldCodec<Color>::Read(c, v, ctx, error)) return false;
        d = Color32::FromColor(c);
        return true;
    }
};

// A line of text with a fill colour and an outline. The outline colour is held with 8 bits per
// channel: a colour given to it is clamped to 0..1, scaled by 255 and rounded to nearest with
// halves to even.
class TextLabel : public Component {
  public:
    enum class Alignment { Left, Center, Right };

    // Authored.
    std::string text;
    std::string font = "default";
    float fontSize = 36.0f;        // UI units
    Color color = Color::White();  // fill
    Color32 outlineColor{0, 0, 0, 255};
    float outlineWidth = 0.2f;  // 0..1 of the glyph's stroke
    Alignment alignment = Alignment::Center;

    const std::string& Text() const { return text; }
    // Reuses the label's storage when the new text fits in it.
    void SetText(std::string_view t) { text.assign(t.data(), t.size()); }
    Color FillColor() const { return color; }
    void SetFillColor(Color c) { color = c; }
    Color32 OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Color c) { outlineColor = Color32::FromColor(c); }
    void SetOutlineColor(Color32 c) { outlineColor = c; }
};

}  // namespace engine
