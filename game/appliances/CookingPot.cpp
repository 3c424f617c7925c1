/*
 * Turns dropped ingredients into soup through two frame-by-frame routines, one that cooks and one
 * that burns, and keeps the liquid, icons, popups and smoke in step with them. Drops raise the
 * total cook time and the hob calls start or stop the routines, while the elapsed times live in
 * members, so a stopped routine can be started again where it left off. Cooking hands over to
 * burning by itself. A stopped routine never reaches its own closing lines, so whoever stops it
 * must also clear its running flag. Emptying the pot is what makes a burned one usable again.
 */
#include "game/appliances/CookingPot.h"

#include <algorithm>

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"
#include "game/appliances/Plate.h"
#include "game/managers/GameManager.h"
#include "game/model/SoupRule.h"

namespace Stovenic::Appliances {

using Data::IngredientStatus;
using Model::Ingredient;
using Model::IPickable;

namespace {

constexpr float PanelFadeSeconds = 1.0f;
constexpr float CheckPopSeconds = 0.25f;
constexpr float CheckShownSeconds = 2.0f;
constexpr float PulseSeconds = 0.03f;
constexpr float PulseHoldSeconds = 0.04f;

// Seconds between pulses and how far each one swells, per phase of the burn timeline.
constexpr float WarningPulseEvery = 0.5f;
// Scales are absolute: the popup rests at 1, so 1.15 swells it by 15 percent.
constexpr float WarningPulseScale = 1.15f;
constexpr float UrgentPulseEvery = 0.2f;
constexpr float UrgentPulseScale = 1.25f;
constexpr float BurningPulseEvery = 0.1f;
constexpr float BurningPulseScale = 1.35f;

// One icon per ingredient the pot holds.
constexpr std::size_t kIconPositions = CookingPot::MaxNumberIngredients;

engine::Vec3 Uniform(float s) { return {s, s, s}; }

}  // namespace

CookingPot::CookingPot() {
    // Both lists get their full room up front, so filling the pot does not reallocate them.
    _ingredients.reserve(MaxNumberIngredients);
    _ingredientLives.reserve(MaxNumberIngredients);
}

// The component handles must be fetched before Setup, which works through them.
void CookingPot::OnCreate() {
    Interactable::OnCreate();
    if (engine::Transform* point = Slot()) point->ReserveChildren(SlotRoomForSoups);
    _rigidbody = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    Setup();
}

// The pot starts as if it stood in a slot, with no physics and no collider, and its panel stays
// invisible until the level starts.
void CookingPot::Setup() {
    if (auto* body = _rigidbody.Get()) body->isKinematic = true;
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
}

void CookingPot::OnEnable() {
    // Each subscription here has its counterpart in OnDisable with the same method and object; a
    // new one needs both.
    Managers::GameManager::OnLevelStart.Add<&CookingPot::HandleLevelStart>(this);
    Managers::GameManager::OnTimeIsOver.Add<&CookingPot::HandleTimeOver>(this);
}

void CookingPot::OnDisable() {
    Managers::GameManager::OnLevelStart.Remove<&CookingPot::HandleLevelStart>(this);
    Managers::GameManager::OnTimeIsOver.Remove<&CookingPot::HandleTimeOver>(this);
}

void CookingPot::HandleLevelStart() { FadePanel(1.0f); }

void CookingPot::HandleTimeOver() { FadePanel(0.0f); }

void CookingPot::FadePanel(float alpha) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    GetWorld().Tweens().Start(
        engine::UiTweens::Alpha(*group, alpha, PanelFadeSeconds, engine::Ease::Smooth));
}

// --- Contents and transfers -------------------------------------------------------------------

bool CookingPot::TryToDropIntoSlot(IPickable* pickableToDrop) {
    // A null pickable fails both casts and ends in the refusal at the bottom.
    if (auto* ingredient = dynamic_cast<Ingredient*>(pickableToDrop)) {
        if (ingredient->Status() != IngredientStatus::Processed) {
            engine::Log::Info("[CookingPot] Only accept chopped/processed ingredients");
            return false;
        }
        if (!Model::SoupRule::IsSoupKind(ingredient->Type())) {
            engine::Log::Info("[CookingPot] Only accept Onions, tomatoes or Mushrooms");
            return false;
        }
        // True means that the pot has taken the ingredient over; a full pot still returns false
        // here.
        return TryDrop(ingredient);
    }
    if (auto* plate = dynamic_cast<Plate*>(pickableToDrop)) {
        // The avatar keeps its plate in every case; only the soup moves.
        if (IsEmpty() && !plate->IsEmpty() && Plate::CheckSoupIngredients(&plate->Ingredients())) {
            // The pot copies the pointers out of the plate's own list, so the plate may be cleared
            // only afterwards.
            TryAddIngredients(plate->Ingredients());
            plate->RemoveAllIngredients();
        } else if (IsCookFinished() && !IsBurned() && plate->IsClean() &&
                   Plate::CheckSoupIngredients(&_ingredients)) {
            // The pot is emptied only once the plate has accepted the soup; on a refusal the soup
            // stays where it is.
            if (plate->AddIngredients(_ingredients)) EmptyPan();
        }
        return false;
    }
    engine::Log::Warning("[ChoppingBoard] Refuse everything else");
    return false;
}

// Adds one ingredient and lengthens the cooking by its cook time. The progress already made is
// kept: two ingredients of 10 seconds cooked through plus a third of 10 leave 20 of 30 seconds
// done, so the bar goes on from two thirds.
bool CookingPot::TryDrop(IPickable* pickable) {
    if (IsFull()) return false;
    auto* ingredient = dynamic_cast<Ingredient*>(pickable);
    if (!ingredient) {
        engine::Log::WarningAt(gameObject(),
                               "[CookingPot] Can only drop ingredients into CookingPot");
        return false;
    }
    AppendIngredient(ingredient);
    _totalCookTime += ingredient->CookTime();
    // This must follow AppendIngredient, because the level comes from the count and the colour
    // from the last ingredient.
    SetLiquidLevelAndColor();
    ingredient->SetMeshRendererEnabled(false);
    ingredient->transform()->SetParent(Slot() ? Slot() : transform(), true);

    // Back at zero, the next burn process runs its whole timeline and shows the green check again.
    _currentBurnTime = 0.0f;
    if (_inBurnProcess && _burnCoroutine) {
        // A new ingredient ends the burn process; cooking goes on from the progress reached.
        TryStopBurn();
        StartCook();
    } else {
        // A running Cook needs no restart, since it reads the total anew each frame. Off the hob
        // the ingredient just waits for DroppedIntoHob.
        if (_onHob && !_isCooking) StartCook();
        UpdateIngredientsUI();
    }
    return true;
}

// Takes a whole soup or nothing. The total cook time is left alone, because a finished soup goes
// straight to burning and never back through Cook.
bool CookingPot::TryAddIngredients(const std::vector<Ingredient*>& ingredients) {
    if (!IsEmpty() || !Plate::CheckSoupIngredients(&ingredients)) return false;
    for (Ingredient* ingredient : ingredients) AppendIngredient(ingredient);
    // The contents are attached only after both lists are filled, and an ingredient that has been
    // destroyed is skipped.
    for (std::size_t i = 0; i < _ingredients.size(); ++i)
        if (StillExists(i)) AttachToPoint(*_ingredients[i]->gameObject(), Slot());
    SetLiquidLevelAndColor();
    // A soup poured back is done; it only starts burning when the pot is next put on a hob.
    _isCookFinished = true;
    UpdateIngredientsUI();
    return true;
}

// Fills a clean, empty plate in the player's hands. The result is null even on success, because
// the soup moves onto the held plate and there is no new item to hand over.
IPickable* CookingPot::TryToPickUpFromSlot(IPickable* playerHoldPickable) {
    auto* plate = dynamic_cast<Plate*>(playerHoldPickable);
    if (IsCookFinished() && !IsBurned() && Model::SoupRule::IsSoup(_ingredients) && plate &&
        plate->IsClean() && plate->IsEmpty()) {
        plate->AddIngredients(_ingredients);
        EmptyPan();
    }
    return nullptr;
}

// Stops both routines first, since a live one would go on advancing the times that are reset
// below. Whether the pot is on a hob is not reset, so an ingredient dropped into a pot emptied
// there starts cooking at once.
void CookingPot::EmptyPan() {
    if (_cookCoroutine) StopRoutine(_cookCoroutine);
    if (_burnCoroutine) StopRoutine(_burnCoroutine);
    SetSliderShown(false);
    _ingredients.clear();
    _ingredientLives.clear();
    if (auto* surface = liquidSurface.Get()) surface->SetLocalPosition({0.0f, 0.0f, 0.0f});
    _currentBurnTime = 0.0f;
    _totalCookTime = 0.0f;
    _currentCookTime = 0.0f;
    _isCookFinished = false;
    _isBurned = false;
    _isCooking = false;
    // The popups are shrunk to nothing here, not disabled; the next pulse or green check scales
    // them up again.
    if (auto* warning = warningPopup.Get()) warning->transform()->SetLocalScale(Uniform(0.0f));
    if (auto* check = greenCheckPopup.Get()) check->transform()->SetLocalScale(Uniform(0.0f));
    UpdateIngredientsUI();
    SetEffectActive(whiteSmoke, false);
    SetEffectActive(blackSmoke, false);
}

// The only place that adds contents. Both lists must grow together, because StillExists looks up
// the handle under the ingredient's index.
void CookingPot::AppendIngredient(Ingredient* ingredient) {
    _ingredients.push_back(ingredient);
    _ingredientLives.emplace_back(ingredient);
}

// The index must be within the list. Callers ask this before they dereference the raw pointer at
// the same index.
bool CookingPot::StillExists(std::size_t index) const {
    const Ingredient* ingredient = _ingredientLives[index].Get();
    return ingredient && !ingredient->IsDestroyed();
}

// --- Display ----------------------------------------------------------------------------------

void CookingPot::SetLiquidLevelAndColor() {
    // Without this check, back() below would read from an empty list.
    if (IsEmpty()) return;
    // Three ingredients put the surface at 0.36. The colour is that of the newest ingredient, not
    // a mixture.
    const float level = static_cast<float>(_ingredients.size()) * LiquidHeightRaise;
    if (auto* surface = liquidSurface.Get()) surface->SetLocalPosition({0.0f, level, 0.0f});
    if (auto* material = liquidMaterial.Get())
        material->SetMainColor(_ingredients.back()->BaseColor());
}

// A burned pot shows just the burn icon in position 0 and hides the others; otherwise each
// position shows its ingredient or the plus icon. It reads the burned flag and the contents, so
// call it after changing either.
void CookingPot::UpdateIngredientsUI() {
    const std::size_t shown = std::min(ingredientUISlots.size(), kIconPositions);
    // Position 0 is left out because it stays visible in both states and only changes its sprite.
    for (std::size_t i = 1; i < shown; ++i)
        if (auto* image = ingredientUISlots[i].Get()) image->SetEnabled(!IsBurned());
    if (IsBurned()) {
        if (!ingredientUISlots.empty())
            if (auto* first = ingredientUISlots[0].Get()) first->SetSprite(burnIcon.Get());
        return;
    }
    for (std::size_t i = 0; i < shown; ++i) {
        engine::Image* image = ingredientUISlots[i].Get();
        if (!image) continue;
        // The range check comes first, so StillExists is never asked beyond the contents. With one
        // ingredient, position 0 shows it and the rest show the plus icon.
        const bool filled = i < _ingredients.size() && StillExists(i);
        image->SetSprite(filled ? _ingredients[i]->SpriteUI() : plusIcon.Get());
    }
}

void CookingPot::SetSliderShown(bool shown) {
    if (auto* bar = slider.Get()) bar->gameObject()->SetActive(shown);
}

void CookingPot::SetImageEnabled(const engine::Handle<engine::Image>& image, bool enabled) {
    if (auto* target = image.Get()) target->SetEnabled(enabled);
}

void CookingPot::SetEffectActive(const engine::Handle<engine::ParticleEffect>& effect,
                                 bool active) {
    if (auto* target = effect.Get()) target->gameObject()->SetActive(active);
}

// --- On and off the hob -----------------------------------------------------------------------

void CookingPot::DroppedIntoHob() {
    // Set before the early return, so that an empty pot on the hob starts cooking with its first
    // ingredient.
    _onHob = true;
    SetImageEnabled(warningPopup, false);
    if (IsEmpty() || IsBurned()) return;
    // A pot cooked through with too few ingredients is not marked finished and takes the StartCook
    // path. Its progress already equals the total, so Cook falls through to burning at the burn
    // time reached.
    if (IsCookFinished())
        StartBurn();
    else
        StartCook();
}

void CookingPot::RemovedFromHob() {
    _onHob = false;
    SetImageEnabled(warningPopup, false);
    if (_inBurnProcess) {
        // The burn time is kept. A pot taken off at 5 seconds skips the quiet phase on the next
        // hob and warns right away.
        TryStopBurn();
        return;
    }
    // Progress stays, so cooking picks up where it stopped on the next hob.
    if (_isCooking && _cookCoroutine) {
        StopRoutine(_cookCoroutine);
        // Cook was cut off before it could clear this flag; left set, it would keep TryDrop from
        // starting to cook again.
        _isCooking = false;
    }
}

// Ends a burn process without touching the burn time: RemovedFromHob wants it kept, and TryDrop
// has zeroed it beforehand. It also refreshes the icons, so callers need not.
void CookingPot::TryStopBurn() {
    if (!_burnCoroutine) return;
    StopRoutine(_burnCoroutine);
    SetImageEnabled(warningPopup, false);
    SetImageEnabled(greenCheckPopup, false);
    _inBurnProcess = false;
    UpdateIngredientsUI();
}

void CookingPot::StartCook() { _cookCoroutine = StartRoutine(Cook()); }

void CookingPot::StartBurn() { _burnCoroutine = StartRoutine(Burn()); }

// --- Cooking and burning ----------------------------------------------------------------------

engine::Routine CookingPot::Cook() {
    _isCooking = true;
    SetSliderShown(true);
    // Both times are members, so an ingredient added while cooking lengthens this very loop.
    while (_currentCookTime < _totalCookTime) {
        // The division is sound because the total exceeds the progress, and so zero, inside the
        // loop.
        if (auto* bar = slider.Get()) bar->SetValue(_currentCookTime / _totalCookTime);
        _currentCookTime += Time().deltaTime;
        co_await engine::NextFrame{};
    }
    _isCooking = false;
    // Only a full pot counts as finished, which is what allows its soup to be poured out.
    if (IsFull())
        TriggerSuccessfulCook();
    else
        StartBurn();  // cooked through without being a soup: it still burns
}

void CookingPot::TriggerSuccessfulCook() {
    _isCookFinished = true;
    // The progress is no longer needed: a finished pot is full, refuses more ingredients and goes
    // to StartBurn on a hob.
    _currentCookTime = 0.0f;
    StartBurn();
}

// Walks the burn time through four phases: quiet until 4 seconds, slow pulses until 6.3, faster
// ones until 9.3, and the fastest until 12.3 while the liquid changes colour. Each loop tests the
// stored time, so a resumed process passes over the phases already behind it.
engine::Routine CookingPot::Burn() {
    _inBurnProcess = true;
    SetSliderShown(false);
    // Only a fresh burn process announces the finished cook; a resumed one goes on quietly.
    if (_currentBurnTime <= 0.0f) AnimateGreenCheck();
    SetEffectActive(whiteSmoke, true);

    while (_currentBurnTime < WarningStartsAt) {
        _currentBurnTime += Time().deltaTime;
        co_await engine::NextFrame{};
    }

    SetImageEnabled(warningPopup, true);
    GetWorld().Vibration().Vibrate(BurnWarningVibrationMs);
    float sincePulse = 0.0f;
    while (_currentBurnTime < UrgentStartsAt) {
        const float dt = Time().deltaTime;
        _currentBurnTime += dt;
        sincePulse += dt;
        if (sincePulse > WarningPulseEvery) {
            // Restarting at zero, without carrying the excess over, gives one pulse after a long
            // frame and not several.
            sincePulse = 0.0f;
            PulseAndBeep(WarningPulseScale);
        }
        co_await engine::NextFrame{};
    }
    // The time since the last pulse carries over: 0.3 seconds left from the slow phase already
    // exceeds 0.2, so the first urgent pulse comes in the first frame.
    while (_currentBurnTime < BurningStartsAt) {
        const float dt = Time().deltaTime;
        _currentBurnTime += dt;
        sincePulse += dt;
        if (sincePulse > UrgentPulseEvery) {
            sincePulse = 0.0f;
            PulseAndBeep(UrgentPulseScale);
        }
        co_await engine::NextFrame{};
    }

    // Read once before the loop; taken anew each frame, the blend would start from its own last
    // result.
    const engine::Color startColor =
        liquidMaterial ? liquidMaterial->MainColor() : engine::Color::White();
    const float colorSpan = BurnedAt - BurningStartsAt;
    while (_currentBurnTime < BurnedAt) {
        // At 10.8 seconds this is 1.5 / 3 = 0.5, halfway to the burned colour.
        const float t = std::clamp((_currentBurnTime - BurningStartsAt) / colorSpan, 0.0f, 1.0f);
        if (auto* material = liquidMaterial.Get())
            material->SetMainColor(engine::Color::Lerp(startColor, burnLiquid, t));
        const float dt = Time().deltaTime;
        _currentBurnTime += dt;
        sincePulse += dt;
        if (sincePulse > BurningPulseEvery) {
            sincePulse = 0.0f;
            PulseAndBeep(BurningPulseScale);
        }
        co_await engine::NextFrame{};
    }

    SetImageEnabled(warningPopup, false);
    _inBurnProcess = false;
    // Must be set before the icons are updated, which read it. From here on the pot neither cooks
    // on a hob nor gives out soup until EmptyPan clears the flag.
    _isBurned = true;
    _currentBurnTime = 0.0f;
    UpdateIngredientsUI();
    SetEffectActive(whiteSmoke, false);
    SetEffectActive(blackSmoke, true);
    engine::Log::Info("[CookingPot] The food is burned!");
}

void CookingPot::AnimateGreenCheck() {
    engine::Image* check = greenCheckPopup.Get();
    if (!check) return;
    // A stopped burn process hid the check; every fresh one shows it again.
    check->SetEnabled(true);
    engine::Transform& t = *check->transform();
    using engine::TransformTweens;
    // The first step shrinks whatever size an earlier pop left, so the check grows from nothing,
    // and the last one leaves it at zero.
    engine::TweenChain(GetWorld().Tweens())
        .Add(TransformTweens::LocalScale(t, Uniform(0.0f), CheckPopSeconds, engine::Ease::Smooth))
        .Add(TransformTweens::LocalScale(t, Uniform(1.0f), CheckPopSeconds, engine::Ease::Smooth))
        .Join(CheckShownSeconds)
        .Add(TransformTweens::LocalScale(t, Uniform(0.0f), CheckPopSeconds, engine::Ease::Smooth));
}

// The beep sounds even without a popup. Each pulse ends at scale 1, which also brings back a popup
// that EmptyPan had shrunk to zero.
void CookingPot::PulseAndBeep(float intensity) {
    engine::TweenChain chain(GetWorld().Tweens());
    chain.Sound(beep.Get());
    if (engine::Image* warning = warningPopup.Get()) {
        engine::Transform& t = *warning->transform();
        using engine::TransformTweens;
        chain
            .Add(TransformTweens::LocalScale(t, Uniform(intensity), PulseSeconds,
                                             engine::Ease::Accelerate))
            .Join(PulseHoldSeconds)
            .Add(TransformTweens::LocalScale(t, Uniform(1.0f), PulseSeconds,
                                             engine::Ease::Accelerate));
    }
}

// --- Carrying ---------------------------------------------------------------------------------

void CookingPot::Pick() {
    if (auto* body = _rigidbody.Get()) body->isKinematic = true;
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
}

// Leaves its parent first, so that physics moves a free body and not one tied to a carrier or
// slot.
void CookingPot::Drop() {
    transform()->SetParent(nullptr, true);
    if (auto* body = _rigidbody.Get()) body->isKinematic = false;
    if (auto* collider = _collider.Get()) collider->SetEnabled(true);
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::CookingPot;
using Stovenic::Model::Interactable;

// Registers the authored fields only; cooking and burning state is left out.
STOVENIC_REGISTER_COMPONENT(CookingPot, "CookingPot") {
    t.Base<Interactable>();
    t.Field("slider", &CookingPot::slider);
    t.Field("ingredientUISlots", &CookingPot::ingredientUISlots);
    t.Field("warningPopup", &CookingPot::warningPopup);
    t.Field("greenCheckPopup", &CookingPot::greenCheckPopup);
    t.Field("plusIcon", &CookingPot::plusIcon);
    t.Field("burnIcon", &CookingPot::burnIcon);
    t.Field("liquidSurface", &CookingPot::liquidSurface);
    t.Field("liquidMaterial", &CookingPot::liquidMaterial);
    t.Field("burnLiquid", &CookingPot::burnLiquid);
    t.Field("whiteSmoke", &CookingPot::whiteSmoke);
    t.Field("blackSmoke", &CookingPot::blackSmoke);
    t.Field("beep", &CookingPot::beep);
}
