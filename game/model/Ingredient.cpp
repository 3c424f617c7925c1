/*
 * Carries a piece of food from creation to the plate. Creation looks up the components once, then
 * Setup freezes the item and dresses it from its record; later calls change status and shape.
 * Looks and times come from the record, while the status is the ingredient's own. Each component
 * is tested before use, so an ingredient lacking one skips just that part.
 */
#include "game/model/Ingredient.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace Stovenic::Model {

namespace {
// What a freshly made ingredient record holds, for an ingredient authored without one.
const Data::IngredientData& FreshRecord() {
    static const Data::IngredientData record;
    return record;
}
}  // namespace

void Ingredient::OnCreate() {
    Interactable::OnCreate();
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    _meshFilter = GetComponent<engine::MeshFilter>();
    _rigidbody = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
    Setup();
}

void Ingredient::Setup() {
    // A new ingredient neither falls nor is found by a detector until it is dropped.
    if (auto* body = _rigidbody.Get()) body->isKinematic = true;
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    _status = Data::IngredientStatus::Raw;
    if (const Data::IngredientData* record = data.Get()) {
        ReserveMeshRoom(*record);
        SetMesh(record->rawMesh);
        if (auto* renderer = _meshRenderer.Get())
            renderer->SetSharedMaterial(record->ingredientMaterial.Get());
    }
    // Comes last because the steps above set Raw and the raw mesh, and would otherwise overwrite
    // the processed state.
    if (startingStatus == Data::IngredientStatus::Processed) ChangeToProcessed();
}

// Room for the longest of the kind's shape ids, so a chop or a cook later swaps the id in place.
void Ingredient::ReserveMeshRoom(const Data::IngredientData& record) {
    engine::MeshFilter* filter = _meshFilter.Get();
    if (!filter) return;
    // Ids of 8, 14 and 11 characters reserve 14, enough for whichever of the three is set later.
    filter->mesh.reserve(
        std::max({record.rawMesh.size(), record.processedMesh.size(), record.cookedMesh.size()}));
}

void Ingredient::SetMesh(const std::string& mesh) {
    if (auto* filter = _meshFilter.Get()) filter->SetMesh(mesh);
}

Data::IngredientType Ingredient::Type() const { return data ? data->type : FreshRecord().type; }

engine::Color Ingredient::BaseColor() const {
    return data ? data->baseColor : FreshRecord().baseColor;
}

float Ingredient::ProcessTime() const {
    return data ? data->processTime : FreshRecord().processTime;
}

float Ingredient::CookTime() const { return data ? data->cookTime : FreshRecord().cookTime; }

engine::Sprite* Ingredient::SpriteUI() const { return data ? data->sprite.Get() : nullptr; }

engine::Sprite* Ingredient::SoupMarkUI() const { return data ? data->soupMark.Get() : nullptr; }

// The status changes even without a record; the mesh swap needs one. The previous status is not
// checked, so calling this on a cooked ingredient makes it Processed again.
void Ingredient::ChangeToProcessed() {
    _status = Data::IngredientStatus::Processed;
    if (data) SetMesh(data->processedMesh);
}

void Ingredient::ChangeToCooked() {
    _status = Data::IngredientStatus::Cooked;
    // Kinds without a cooked shape keep the one they have.
    if (!data || data->cookedMesh.empty()) return;
    SetMesh(data->cookedMesh);
    // The renderer may have been hidden by a pot or plate. The early return above skips this too,
    // so a kind without a cooked shape stays hidden.
    SetMeshRendererEnabled(true);
}

void Ingredient::SetMeshRendererEnabled(bool enable) {
    if (auto* renderer = _meshRenderer.Get()) renderer->SetEnabled(enable);
}

bool Ingredient::TryToDropIntoSlot(IPickable* /*pickableToDrop*/) { return false; }

// Hands out the ingredient itself, whatever the avatar holds. The collider is left as it is; Pick
// is what turns it off.
IPickable* Ingredient::TryToPickUpFromSlot(IPickable* /*playerHoldPickable*/) {
    if (auto* body = _rigidbody.Get()) body->isKinematic = true;
    return this;
}

void Ingredient::Pick() {
    if (auto* body = _rigidbody.Get()) body->isKinematic = true;
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
}

void Ingredient::Drop() {
    // The item leaves its carrier before the body is released, so physics moves a root object.
    transform()->SetParent(nullptr, true);
    if (auto* body = _rigidbody.Get()) body->isKinematic = false;
    if (auto* collider = _collider.Get()) collider->SetEnabled(true);
}

}  // namespace Stovenic::Model

using Stovenic::Model::Ingredient;
using Stovenic::Model::Interactable;

STOVENIC_REGISTER_COMPONENT(Ingredient, "Ingredient") {
    t.Base<Interactable>();
    t.Required("data", &Ingredient::data);
    t.Field("startingStatus", &Ingredient::startingStatus);
}
