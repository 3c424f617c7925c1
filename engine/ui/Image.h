#pragma once

#include "engine/core/Handle.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A UI picture: a sprite drawn in the element's rectangle, tinted by `color`. Hidden while the
// component is disabled. Images that share a material (a card's own copy) all take its "_Color".
class Image : public Component {
  public:
    // Authored.
    Handle<Sprite> sprite;  // none: a plain quad of `color`
    Color color = Color::White();
    Handle<Material> material;  // none: the default UI look
    bool raycastTarget = true;  // takes touches (buttons)
    bool preserveAspect = false;

    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* s) { sprite = s; }
    Material* GetMaterial() const { return material.Get(); }
    void SetMaterial(Material* m) { material = m; }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }

    // What is drawn: `color` times the sprite's tint times the material's "_Color".
    Color DisplayColor() const;
};

}  // namespace engine
