/*
 * Moves whole contents between pots and plates and keeps the plate's look in step with them.
 * Transfers in either direction end in AddIngredients on the receiver, and the giver is emptied
 * afterwards. AddIngredients fills two parallel lists, attaches the ingredients to the slot,
 * refreshes the icons and shows the soup if the rule accepts the list. The icons and the attaching
 * read both lists by the same index, so the lists must change together.
 */
#include "game/appliances/Plate.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/appliances/CookingPot.h"
#include "game/model/SoupRule.h"

namespace Stovenic::Appliances {

using Model::Ingredient;
using Model::IPickable;

Plate::Plate() {
    _ingredients.reserve(MaxNumberIngredients);
    _ingredientLives.reserve(MaxNumberIngredients);
}

void Plate::OnCreate() {
    Interactable::OnCreate();
    if (engine::Transform* point = Slot()) point->ReserveChildren(SlotRoomForSoups);
    _rigidbody = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
    Setup();
}

// A plate starts in the state Pick gives it, kinematic and with its collider off, until Drop
// reverses both. The look is applied from _isClean, so material and flag agree from the start.
void Plate::Setup() {
    if (auto* body = _rigidbody.Get()) body->isKinematic = true;
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    // The soup's own copy of its material, so tinting one plate's soup leaves the others alone.
    engine::MeshRenderer* soupRenderer =
        soup ? soup->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    _soupMaterial = soupRenderer ? soupRenderer->GetOwnMaterial() : nullptr;
    if (_isClean)
        SetClean();
    else
        SetDirty();
    DisableSoup();
}

// Changes no plate, so a pot's list can be judged before anything moves. Null counts as no soup,
// and a wrong count is refused without a log line.
bool Plate::CheckSoupIngredients(const std::vector<Ingredient*>* ingredients) {
    if (!ingredients) return false;
    switch (Model::SoupRule::Judge(*ingredients)) {
        case Model::SoupVerdict::Soup:
            return true;
        case Model::SoupVerdict::WrongCount:
            return false;
        case Model::SoupVerdict::NotASoupKind:
            engine::Log::Info("[Plate] Soup only must contain onion, tomato or mushroom");
            return false;
        case Model::SoupVerdict::MixedKinds:
            engine::Log::Info(
                "[Plate] Soup with mixed ingredients! You must thrash it away! What a waste!");
            return false;
    }
    return false;
}

bool Plate::AddIngredients(const std::vector<Ingredient*>& ingredients) {
    if (!IsEmpty()) return false;
    for (Ingredient* ingredient : ingredients) {
        _ingredients.push_back(ingredient);
        _ingredientLives.emplace_back(ingredient);
    }
    // Runs once both lists are filled, since StillExists(i) reads the handle that belongs to
    // _ingredients[i]. A destroyed ingredient keeps its position but is not attached.
    for (std::size_t i = 0; i < _ingredients.size(); ++i)
        if (StillExists(i)) AttachToPoint(*_ingredients[i]->gameObject(), Slot());
    UpdateIconsUI();
    // A list that fails the soup rule is still kept, with its icons, and the call still returns
    // true. front() is reached only after a Soup verdict.
    if (CheckSoupIngredients(&ingredients)) EnableSoup(*ingredients.front());
    return true;
}

void Plate::RemoveAllIngredients() {
    DisableSoup();
    _ingredients.clear();
    _ingredientLives.clear();
    // Refreshed after both lists are cleared, so each icon finds no content at its position and is
    // switched off.
    UpdateIconsUI();
}

void Plate::SetClean() {
    if (auto* renderer = meshRenderer.Get()) renderer->SetSharedMaterial(cleanMaterial.Get());
    _isClean = true;
}

void Plate::SetDirty() {
    if (auto* renderer = meshRenderer.Get()) renderer->SetSharedMaterial(dirtyMaterial.Get());
    _isClean = false;
    DisableSoup();
}

bool Plate::StillExists(std::size_t index) const {
    const Ingredient* ingredient = _ingredientLives[index].Get();
    return ingredient && !ingredient->IsDestroyed();
}

void Plate::UpdateIconsUI() {
    for (std::size_t i = 0; i < ingredientUISlots.size(); ++i) {
        engine::Image* image = ingredientUISlots[i].Get();
        if (!image) continue;
        // The size test must come first, since StillExists does not check its index. With three
        // ingredients and four icon slots, positions 0 to 2 show a sprite and position 3 is
        // switched off.
        const bool shown = i < _ingredients.size() && StillExists(i);
        image->SetEnabled(shown);
        if (shown) image->SetSprite(_ingredients[i]->SpriteUI());
    }
}

void Plate::EnableSoup(Ingredient& ingredientSample) {
    if (auto* soupTransform = soup.Get()) soupTransform->gameObject()->SetActive(true);
    if (auto* material = _soupMaterial.Get()) material->SetMainColor(ingredientSample.BaseColor());
    if (engine::Image* mark = soupMark.Get()) {
        engine::Sprite* sprite = ingredientSample.SoupMarkUI();
        // A kind without a mark switches the image off, so the mark of an earlier soup does not
        // stay on.
        mark->SetEnabled(sprite != nullptr);
        if (sprite) mark->SetSprite(sprite);
    }
}

void Plate::DisableSoup() {
    if (auto* soupTransform = soup.Get()) soupTransform->gameObject()->SetActive(false);
}

// Reached when an avatar faces a counter that holds this plate. The avatar always keeps what it
// carries; only contents move.
bool Plate::TryToDropIntoSlot(IPickable* pickableToDrop) {
    if (!pickableToDrop) return false;
    if (auto* pot = dynamic_cast<CookingPot*>(pickableToDrop)) {
        // The tests run left to right, so the soup rule logs its complaints only for a pot that is
        // finished and not burned. The pot is emptied only if the plate took the list; an occupied
        // plate leaves it full.
        if (pot->IsCookFinished() && !pot->IsBurned() && CheckSoupIngredients(&pot->Ingredients()))
            if (AddIngredients(pot->Ingredients())) pot->EmptyPan();
        return false;
    }
    if (dynamic_cast<Ingredient*>(pickableToDrop)) {
        engine::Log::Info("[Plate] Trying to dropping Ingredient into Plate! Not implemented");
        return false;
    }
    if (auto* carried = dynamic_cast<Plate*>(pickableToDrop)) {
        if (IsEmpty() && IsClean()) {
            // Copied before the giver is cleared, because Ingredients() returns a reference to its
            // live list. IsEmpty was tested above, so AddIngredients does not refuse here.
            AddIngredients(carried->Ingredients());
            carried->RemoveAllIngredients();
        }
        return false;
    }
    engine::Log::WarningAt(gameObject(), "[Plate] Drop not recognized");
    return false;
}

Model::IPickable* Plate::TryToPickUpFromSlot(IPickable* playerHoldPickable) {
    if (!playerHoldPickable) return nullptr;
    if (dynamic_cast<CookingPot*>(playerHoldPickable)) {
        engine::Log::InfoAt(gameObject(), "[Plate] Trying to pick from a plate with a CookingPot");
        return nullptr;
    }
    if (auto* carried = dynamic_cast<Plate*>(playerHoldPickable)) {
        // The reverse of a drop: this plate's contents go to the empty carried one. The result is
        // still nullptr, since no object changes hands.
        if (carried->IsEmpty() && !IsEmpty()) {
            carried->AddIngredients(Ingredients());
            RemoveAllIngredients();
        }
    }
    return nullptr;
}

void Plate::Pick() {
    if (auto* body = _rigidbody.Get()) body->isKinematic = true;
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
}

void Plate::Drop() {
    // Detached first, so the plate no longer hangs under a parent when its body turns dynamic.
    transform()->SetParent(nullptr, true);
    if (auto* body = _rigidbody.Get()) body->isKinematic = false;
    if (auto* collider = _collider.Get()) collider->SetEnabled(true);
}

}  // namespace Stovenic::Appliances

using Stovenic::Appliances::Plate;
using Stovenic::Model::Interactable;

// _isClean is not registered, so its starting value is the member default, true.
STOVENIC_REGISTER_COMPONENT(Plate, "Plate") {
    t.Base<Interactable>();
    t.Field("ingredientUISlots", &Plate::ingredientUISlots);
    t.Field("cleanMaterial", &Plate::cleanMaterial);
    t.Field("dirtyMaterial", &Plate::dirtyMaterial);
    t.Field("meshRenderer", &Plate::meshRenderer);
    t.Field("soup", &Plate::soup);
    t.Field("soupMark", &Plate::soupMark);
}
