#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/model/IPickable.h"
#include "game/model/Ingredient.h"
#include "game/model/Interactable.h"
#include "game/model/SoupRule.h"

namespace Stovenic::Appliances {

// Makes soup. Collects up to three processed onions, tomatoes or mushrooms, cooks them while it
// stands on a hob and, when left there after cooking, burns them along a fixed timeline of
// warnings. A finished, unburned soup of one kind can be poured onto a clean empty plate, and a
// plate's soup can be poured back into an empty pot. A panel above the pot shows the progress,
// the contents, the burn warning and a check when cooking is done.
class CookingPot : public Model::Interactable, public Model::IPickable {
  public:
    static constexpr float LiquidHeightRaise = 0.12f;  // rise of the surface per ingredient
    static constexpr int MaxNumberIngredients = Model::SoupRule::IngredientCount;
    // The ingredients of a pot emptied into the trash stay hidden in its slot, so the slot has
    // room from the start for a good number of them.
    static constexpr std::size_t SlotRoomForSoups = 32;

    // The burn timeline, in seconds of burn time.
    static constexpr float WarningStartsAt = 4.0f;
    static constexpr float UrgentStartsAt = 6.3f;
    static constexpr float BurningStartsAt = 9.3f;
    static constexpr float BurnedAt = 12.3f;
    // A long buzz on phones when the burn warning comes up.
    static constexpr int BurnWarningVibrationMs = 250;

    // Authored.
    engine::Handle<engine::Slider> slider;                         // cooking progress, 0 to 1
    std::vector<engine::Handle<engine::Image>> ingredientUISlots;  // one icon per ingredient
    engine::Handle<engine::Image> warningPopup;
    engine::Handle<engine::Image> greenCheckPopup;
    engine::Handle<engine::Sprite> plusIcon;  // an icon position without an ingredient
    engine::Handle<engine::Sprite> burnIcon;  // position 0 once the soup is burned
    engine::Handle<engine::Transform> liquidSurface;
    engine::Handle<engine::Material> liquidMaterial;
    engine::Color burnLiquid;                           // the colour the soup reaches when it burns
    engine::Handle<engine::ParticleEffect> whiteSmoke;  // active during the burn process
    engine::Handle<engine::ParticleEffect> blackSmoke;  // active once burned
    engine::Handle<engine::AudioClip> beep;

    CookingPot();

    bool IsCookFinished() const { return _isCookFinished; }
    bool IsBurned() const { return _isBurned; }
    float CurrentCookTime() const { return _currentCookTime; }
    float CurrentBurnTime() const { return _currentBurnTime; }
    const std::vector<Model::Ingredient*>& Ingredients() const { return _ingredients; }
    bool IsEmpty() const { return _ingredients.empty(); }
    bool IsFull() const {
        return _ingredients.size() >= static_cast<std::size_t>(MaxNumberIngredients);
    }

    bool TryToDropIntoSlot(Model::IPickable* pickableToDrop) override;
    Model::IPickable* TryToPickUpFromSlot(Model::IPickable* playerHoldPickable) override;
    // Empties the pot and resets cooking and burning; the ingredients stay hidden in the slot.
    void EmptyPan();
    // A hob tells the pot when it is put on and taken off; cooking and burning pause in between.
    void DroppedIntoHob();
    void RemovedFromHob();

    engine::GameObject* gameObject() const override { return Interactable::gameObject(); }
    void Pick() override;
    void Drop() override;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Setup();
    bool TryDrop(Model::IPickable* pickable);
    bool TryAddIngredients(const std::vector<Model::Ingredient*>& ingredients);
    void SetLiquidLevelAndColor();
    void UpdateIngredientsUI();
    void TryStopBurn();
    void HandleLevelStart();
    void HandleTimeOver();
    void FadePanel(float alpha);

    engine::Routine Cook();
    engine::Routine Burn();
    void TriggerSuccessfulCook();
    void AnimateGreenCheck();
    void PulseAndBeep(float intensity);

    void StartCook();
    void StartBurn();
    void SetSliderShown(bool shown);
    void SetImageEnabled(const engine::Handle<engine::Image>& image, bool enabled);
    void SetEffectActive(const engine::Handle<engine::ParticleEffect>& effect, bool active);
    void AppendIngredient(Model::Ingredient* ingredient);
    bool StillExists(std::size_t index) const;

    float _totalCookTime = 0.0f;
    float _currentCookTime = 0.0f;
    float _currentBurnTime = 0.0f;
    engine::RoutineHandle _cookCoroutine;
    engine::RoutineHandle _burnCoroutine;
    bool _onHob = false;
    bool _isCooking = false;
    bool _inBurnProcess = false;
    engine::Handle<engine::Rigidbody> _rigidbody;
    engine::Handle<engine::Collider> _collider;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    bool _isCookFinished = false;
    bool _isBurned = false;
    std::vector<Model::Ingredient*> _ingredients;
    // Mirrors _ingredients, so an ingredient destroyed meanwhile is noticed, not touched.
    std::vector<engine::Handle<Model::Ingredient>> _ingredientLives;
};

}  // namespace Stovenic::Appliances
