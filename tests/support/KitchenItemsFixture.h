/*
 * Builds kitchen items in code for tests and steps the world they live in. The constructor makes
 * the shared icons, materials and sound, and the Make functions wire them into new scene objects
 * between BeginBuild and EndBuild. Records such as sprites, materials and ingredient data belong
 * to the fixture's own list, while components and tests hold plain pointers to them. TestShelf and
 * OddItem are minimal partners for trying out drops and pick-ups, and the stepping helpers at the
 * end advance the game by whole frames.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/Sprite.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/appliances/CookingPot.h"
#include "game/appliances/Hob.h"
#include "game/appliances/Plate.h"
#include "game/data/IngredientData.h"
#include "game/data/IngredientStatus.h"
#include "game/data/IngredientType.h"
#include "game/model/IPickable.h"
#include "game/model/Ingredient.h"
#include "game/model/Interactable.h"
#include "tests/support/FakeAvatar.h"
#include "tests/support/FrameLength.h"
#include "tests/support/WorldFixture.h"

namespace testsupport {

using Stovenic::Appliances::CookingPot;
using Stovenic::Appliances::Hob;
using Stovenic::Appliances::Plate;
using Stovenic::Data::IngredientData;
using Stovenic::Data::IngredientStatus;
using Stovenic::Data::IngredientType;
using Stovenic::Model::Ingredient;
using Stovenic::Model::Interactable;
using Stovenic::Model::IPickable;

// A plain one-slot shelf: takes any item while empty, passes drops on to an interactable item it
// holds, hands its item back. Exposes what the base keeps, for tests.
class TestShelf : public Interactable {
  public:
    // An occupied shelf does not take a second item: the drop goes to the held item if that is
    // interactable, and is refused otherwise. The null check guards only the empty shelf, so with
    // an item in place a null drop is passed on as well.
    bool TryToDropIntoSlot(IPickable* pickableToDrop) override {
        if (IPickable* held = CurrentPickable()) {
            auto* item = dynamic_cast<Interactable*>(held);
            return item ? item->TryToDropIntoSlot(pickableToDrop) : false;
        }
        if (!pickableToDrop) return false;
        PlaceIntoSlot(pickableToDrop);
        return true;
    }
    // Ignores what the player holds. The highlight is switched off while the shelf still has the
    // item; once the current pickable is cleared, a second call finds nothing and returns null.
    IPickable* TryToPickUpFromSlot(IPickable* /*playerHoldPickable*/) override {
        IPickable* held = CurrentPickable();
        if (!held) return nullptr;
        ToggleHighlightOffOf(held);
        SetCurrentPickable(nullptr);
        return held;
    }
    IPickable* Held() const { return CurrentPickable(); }
    Stovenic::Player::PlayerController* LastInteractor() const {
        return LastPlayerControllerInteracting.Get();
    }
};

// A carried thing that is neither food, plate nor pot.
class OddItem : public Interactable, public IPickable {
  public:
    // Refuses every drop, so a shelf holding this item answers false to whatever is dropped on it.
    bool TryToDropIntoSlot(IPickable*) override { return false; }
    IPickable* TryToPickUpFromSlot(IPickable*) override { return nullptr; }
    // Answers the pickable interface with the object this component sits on, which lets code that
    // knows only an IPickable reach the scene object.
    engine::GameObject* gameObject() const override { return Interactable::gameObject(); }
    void Pick() override {}
    // Detaches the item to the scene root, where a dropped item counts as loose; picking it up
    // changes nothing here.
    void Drop() override { transform()->SetParent(nullptr, true); }
};

// A world with the kitchen's items built the way content authors them: bodies, colliders,
// renderers, slots, icons and the pot's panel and smoke. Every builder creates its objects in one
// build, so the creation steps see the authored values.
class KitchenItemsFixture : public WorldFixture {
  protected:
    // The builders copy these pointers into components, so the records must exist before the first
    // item is built. Each has a distinct name or icon text, by which a test can tell which one a
    // renderer or image shows.
    KitchenItemsFixture() {
        plusIcon = MakeRecord<engine::Sprite>();
        plusIcon->icon = "plus";
        burnIcon = MakeRecord<engine::Sprite>();
        burnIcon->icon = "burned";
        beep = MakeRecord<engine::AudioClip>();
        beep->sound = "beep";
        ingredientMaterial = MakeRecord<engine::Material>();
        ingredientMaterial->name = "food";
        plainMaterial = MakeRecord<engine::Material>();
        plainMaterial->name = "kitchen";
        cleanMaterial = MakeRecord<engine::Material>();
        cleanMaterial->name = "plate clean";
        dirtyMaterial = MakeRecord<engine::Material>();
        dirtyMaterial->name = "plate dirty";
        soupMaterial = MakeRecord<engine::Material>();
        soupMaterial->name = "soup";
    }

    // T must derive from engine::Object, because the list stores that base. The raw pointer is
    // taken before the move, which leaves `owned` empty. Callers must not delete it; it stays
    // valid when the list grows, since only the owning pointers move, not the records.
    template <typename T>
    T* MakeRecord() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        records_.push_back(std::move(owned));
        return raw;
    }

    // One record per kind: meshes named after it, a colour of its own, a 6 s cook and 2 s chop.
    IngredientData* Kind(IngredientType type) {
        // A reference into the table, so the assignment below also fills the entry. Later calls
        // for the same type return the same record, and a test that alters it alters it for every
        // ingredient of that type.
        IngredientData*& data = kinds_[static_cast<int>(type)];
        if (!data) {
            // Indexed by the enum's value, as is kinds_: both have six entries, so the values must
            // run from 0 to 5 in the order of these names. A new type needs both arrays extended.
            static const char* names[] = {"onion", "tomato", "mushroom", "meat", "lettuce", "bun"};
            const std::string name = names[static_cast<int>(type)];
            data = MakeRecord<IngredientData>();
            data->type = type;
            data->processTime = 2.0f;
            data->cookTime = 6.0f;
            data->rawMesh = name + "_raw";
            data->processedMesh = name + "_sliced";
            data->ingredientMaterial = ingredientMaterial;
            // Gives each kind its own red and green. Value 0 has shade 0.1 and the colour (0.1,
            // 0.9, 0.5); value 5 has shade 0.6 and the colour (0.6, 0.4, 0.5).
            const float shade = 0.1f * static_cast<float>(static_cast<int>(type) + 1);
            data->baseColor = {shade, 1.0f - shade, 0.5f, 1.0f};
            auto* sprite = MakeRecord<engine::Sprite>();
            sprite->icon = "icon_" + name;
            data->sprite = sprite;
            // Relies on the enum's order: a type placed after Mushroom gets no mark here.
            if (type <= IngredientType::Mushroom) {  // the soup kinds: a mark for their plates
                auto* mark = MakeRecord<engine::Sprite>();
                mark->icon = "mark_" + name;
                data->soupMark = mark;
            }
        }
        return data;
    }

    // Without a parent the ingredient is made as a root object. Ingredients of one type are
    // separate objects that share the record from Kind.
    Ingredient* MakeIngredient(IngredientType type,
                               IngredientStatus startingStatus = IngredientStatus::Raw,
                               engine::Transform* parent = nullptr) {
        scene().BeginBuild();
        engine::GameObject* go = scene().CreateObject("Ingredient", parent);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        auto* ingredient = go->AddComponent<Ingredient>();
        ingredient->data = Kind(type);
        ingredient->startingStatus = startingStatus;
        // The data and starting status have to be in place by now, because the creation steps read
        // them when the build ends.
        scene().EndBuild();
        return ingredient;
    }
    Ingredient* MakeProcessed(IngredientType type) {
        return MakeIngredient(type, IngredientStatus::Processed);
    }

    // Processed ingredients of the kinds given, in that order.
    std::vector<Ingredient*> Processed(std::initializer_list<IngredientType> kinds) {
        std::vector<Ingredient*> list;
        for (IngredientType kind : kinds) list.push_back(MakeProcessed(kind));
        return list;
    }
    // Three processed ingredients of one kind: three different objects with the same data record.
    std::vector<Ingredient*> Soup(IngredientType kind) { return Processed({kind, kind, kind}); }

    // The tree is Plate with the children Slot, Soup and Icons; Mark hangs under Soup and four
    // icon images under Icons. The position is applied after parenting.
    Plate* MakePlate(engine::Vec3 position = {}, engine::Transform* parent = nullptr) {
        scene().BeginBuild();
        engine::GameObject* go = scene().CreateObject("Plate", parent);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>();
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        // The plate starts out showing the clean material; the component below gets the same
        // renderer together with both materials, so it has what it needs to swap them.
        renderer->material = cleanMaterial;
        engine::GameObject* slotObject = scene().CreateObject("Slot", go->transform());
        slotObject->transform()->SetLocalPosition({0.0f, 0.1f, 0.0f});
        engine::GameObject* soupObject = scene().CreateObject("Soup", go->transform());
        soupObject->AddComponent<engine::MeshRenderer>()->material = soupMaterial;
        auto* mark =
            scene().CreateObject("Mark", soupObject->transform())->AddComponent<engine::Image>();
        // Only the image is disabled; its object stays active.
        mark->SetEnabled(false);
        engine::GameObject* icons = scene().CreateObject("Icons", go->transform());
        auto* plate = go->AddComponent<Plate>();
        // The component must already exist here, because each icon is added to its list as it is
        // made. List order is therefore creation order.
        for (int i = 0; i < 4; ++i) {
            auto* icon =
                scene().CreateObject("Icon", icons->transform())->AddComponent<engine::Image>();
            icon->SetEnabled(false);  // authored hidden: a new plate shows no icon
            plate->ingredientUISlots.emplace_back(icon);
        }
        // The component finds its parts only through these fields, not by name, so a new part has
        // to be assigned here before the build ends.
        AuthorSlot(*plate, slotObject->transform());
        plate->meshRenderer = renderer;
        plate->cleanMaterial = cleanMaterial;
        plate->dirtyMaterial = dirtyMaterial;
        plate->soup = soupObject->transform();
        plate->soupMark = mark;
        scene().EndBuild();
        return plate;
    }

    // A pot with its slot, liquid, panel (progress bar, three icons, warning sign, check) and
    // smoke, each smoke effect authored inactive.
    CookingPot* MakePot(engine::Transform* parent = nullptr) {
        // Also called from MakeHob while that build is still open, with the hob's slot as the
        // parent.
        scene().BeginBuild();
        engine::GameObject* go = scene().CreateObject("CookingPot", parent);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::MeshRenderer>()->material = plainMaterial;
        go->AddComponent<engine::CanvasGroup>();
        engine::GameObject* slotObject = scene().CreateObject("Slot", go->transform());
        engine::GameObject* liquid = scene().CreateObject("Liquid", go->transform());
        // Each pot gets a liquid material of its own, unlike the shared ones, so recolouring one
        // pot's liquid leaves other pots alone. The renderer and the pot's liquidMaterial field
        // point to the same record, so a colour set through one is seen through the other.
        auto* liquidMaterial = MakeRecord<engine::Material>();
        liquidMaterial->SetMainColor(engine::Color::White());
        liquid->AddComponent<engine::MeshRenderer>()->material = liquidMaterial;
        engine::GameObject* panel = scene().CreateObject("Panel", go->transform());
        engine::GameObject* sliderObject = scene().CreateObject("Progress", panel->transform());
        auto* slider = sliderObject->AddComponent<engine::Slider>();
        // The bar is hidden by deactivating its whole object, not by disabling the slider.
        sliderObject->SetActive(false);
        auto* pot = go->AddComponent<CookingPot>();
        // Three icons, one fewer than on a plate, and they are left enabled.
        for (int i = 0; i < 3; ++i)
            pot->ingredientUISlots.emplace_back(
                scene().CreateObject("Icon", panel->transform())->AddComponent<engine::Image>());
        engine::GameObject* warning = scene().CreateObject("Warning", panel->transform());
        warning->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        auto* warningImage = warning->AddComponent<engine::Image>();
        // The warning is at full scale with its image disabled, whereas the check below has an
        // enabled image shrunk to zero scale. A test for visibility has to look at the right one
        // of the two.
        warningImage->SetEnabled(false);
        engine::GameObject* check = scene().CreateObject("Check", panel->transform());
        check->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        auto* checkImage = check->AddComponent<engine::Image>();
        engine::GameObject* white = scene().CreateObject("WhiteSmoke", go->transform());
        auto* whiteEffect = white->AddComponent<engine::ParticleEffect>();
        white->SetActive(false);
        engine::GameObject* black = scene().CreateObject("BlackSmoke", go->transform());
        auto* blackEffect = black->AddComponent<engine::ParticleEffect>();
        black->SetActive(false);

        AuthorSlot(*pot, slotObject->transform());
        pot->slider = slider;
        pot->warningPopup = warningImage;
        pot->greenCheckPopup = checkImage;
        pot->plusIcon = plusIcon;
        pot->burnIcon = burnIcon;
        pot->liquidSurface = liquid->transform();
        pot->liquidMaterial = liquidMaterial;
        // A near-black brown, far from the white the liquid starts with.
        pot->burnLiquid = {0.1f, 0.05f, 0.0f, 1.0f};
        pot->whiteSmoke = whiteEffect;
        pot->blackSmoke = blackEffect;
        pot->beep = beep;
        scene().EndBuild();
        return pot;
    }

    // A hob with a slot; with `withPot` a pot is authored standing in that slot.
    Hob* MakeHob(engine::Vec3 position = {}, bool withPot = false) {
        scene().BeginBuild();
        engine::GameObject* go = scene().CreateObject("Hob");
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::MeshRenderer>()->material = plainMaterial;
        engine::GameObject* slotObject = scene().CreateObject("Slot", go->transform());
        // Puts the slot one unit above the hob's origin, so a pot built under it stands there.
        slotObject->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto* hob = go->AddComponent<Hob>();
        AuthorSlot(*hob, slotObject->transform());
        // MakePot opens and closes its own build inside this one. Its result is dropped here;
        // PotOn fetches the pot again.
        if (withPot) MakePot(slotObject->transform());
        scene().EndBuild();
        return hob;
    }

    // The pot authored in a hob's slot, if any.
    static CookingPot* PotOn(const Hob& hob) {
        // Reads the scene tree, not what the hob reports as held. Only the slot's first child is
        // looked at, so the result is null for a missing slot, an empty one, or a first child that
        // is not a pot.
        engine::Transform* s = hob.Slot();
        return s && s->ChildCount() > 0 ? s->GetChild(0)->gameObject()->GetComponent<CookingPot>()
                                        : nullptr;
    }

    // Has no fields to author, so it needs no build around it.
    OddItem* MakeOddItem() { return scene().CreateObject("OddItem")->AddComponent<OddItem>(); }

    // Unlike the other builders that take a position, this one adds no collider.
    TestShelf* MakeShelf(engine::Vec3 position = {}) {
        scene().BeginBuild();
        engine::GameObject* go = scene().CreateObject("Shelf");
        go->transform()->SetPosition(position);
        go->AddComponent<engine::MeshRenderer>()->material = plainMaterial;
        engine::GameObject* slotObject = scene().CreateObject("Slot", go->transform());
        slotObject->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto* shelf = go->AddComponent<TestShelf>();
        AuthorSlot(*shelf, slotObject->transform());
        scene().EndBuild();
        return shelf;
    }

    // Zero or a negative count steps nothing.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest whole frame, so a quotient that falls just short, such as
    // 119.9999, still gives 120 frames instead of 119.
    void RunSeconds(double seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5)); }
    // Steps frames until `done` holds; false when `maxSeconds` passed first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        // Cut down, not rounded, so the steps do not go past maxSeconds.
        const int frames = static_cast<int>(maxSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            // Asked before each step, so a condition that already holds costs no frame.
            if (done()) return true;
            Tick();
        }
        // Asked once more, because the condition may have come true in the last frame stepped.
        return done();
    }

    long long SoundsPlayed() { return world.Audio().TotalPlayed(); }

    // Sets the authored slot the way a content file does, through the registered field.
    static void AuthorSlot(Interactable& interactable, engine::Transform* slotTransform) {
        // SlotField() returns a pointer to a member, which .* applies to this object. The field
        // sits in the common base, so one helper serves plates, pots, hobs and shelves.
        interactable.*Interactable::SlotField() = slotTransform;
    }

    // Plain pointers that own nothing; records_ keeps the objects alive.
    engine::Sprite* plusIcon = nullptr;
    engine::Sprite* burnIcon = nullptr;
    engine::AudioClip* beep = nullptr;
    engine::Material* ingredientMaterial = nullptr;
    engine::Material* plainMaterial = nullptr;
    engine::Material* cleanMaterial = nullptr;
    engine::Material* dirtyMaterial = nullptr;
    engine::Material* soupMaterial = nullptr;

  private:
    // Stored by their common base, so one list can own records of different types.
    std::vector<std::unique_ptr<engine::Object>> records_;
    // Indexed by ingredient type; an entry is null until Kind is first asked for that type.
    IngredientData* kinds_[6] = {};
};

}  // namespace testsupport
