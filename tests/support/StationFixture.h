/*
 * Builds kitchen stations and ready-made plates in C++, so tests can use them without loading
 * content. Most stations go through MakeStation, which creates the common parts, adds the station
 * component, runs a callback for the station's own parts and closes the build. The extinguisher is
 * assembled separately because it is a loose body without a slot. AvatarEventLog listens to
 * station events for as long as it lives, and the static helpers read back what a test wants to
 * check, such as highlight, parent or position.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/gfx/Animator.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/appliances/ChoppingBoard.h"
#include "game/appliances/Countertop.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/appliances/DishTray.h"
#include "game/appliances/Extinguisher.h"
#include "game/appliances/IngredientCrate.h"
#include "game/appliances/Sink.h"
#include "game/appliances/Trash.h"
#include "tests/support/KitchenItemsFixture.h"

namespace testsupport {

using Stovenic::Appliances::ChoppingBoard;
using Stovenic::Appliances::Countertop;
using Stovenic::Appliances::DeliverCountertop;
using Stovenic::Appliances::DishTray;
using Stovenic::Appliances::Extinguisher;
using Stovenic::Appliances::IngredientCrate;
using Stovenic::Appliances::Sink;
using Stovenic::Appliances::Trash;
using Stovenic::Model::Ingredient;
using Stovenic::Player::PlayerController;

// Records the avatar named by every raise of a station's start or stop event.
class AvatarEventLog {
  public:
    // Registers the address of the member `call_`, so the event must outlive the log, and the log
    // may not be copied or moved while it listens.
    explicit AvatarEventLog(engine::Event<PlayerController*>& event) : event_(event) {
        event_.AddCallable(&call_);
    }
    ~AvatarEventLog() { event_.RemoveCallable(&call_); }
    AvatarEventLog(const AvatarEventLog&) = delete;
    AvatarEventLog& operator=(const AvatarEventLog&) = delete;

    std::size_t Count() const { return avatars.size(); }
    // Gives null when nothing was raised, but also when the last raise itself carried a null
    // avatar; Count() tells the two apart.
    PlayerController* Last() const { return avatars.empty() ? nullptr : avatars.back(); }

    std::vector<PlayerController*> avatars;

  private:
    struct Call {
        AvatarEventLog* log;
        void operator()(PlayerController* avatar) { log->avatars.push_back(avatar); }
    };
    engine::Event<PlayerController*>& event_;
    Call call_{this};
};

// The kitchen items of the items fixture plus the stations, each built the way content authors
// them: a collider, a renderer, a "Slot" child one unit up, and the station's own parts.
class StationFixture : public KitchenItemsFixture {
  protected:
    Countertop* MakeCounter(engine::Vec3 position = {}) {
        return MakeStation<Countertop>("Countertop", position);
    }

    // A crate of one kind. Its template ingredient waits under an inactive holder, the way a
    // template asset never plays itself. Without a stock size the crate keeps its default.
    IngredientCrate* MakeCrate(IngredientType type,
                               IngredientStatus templateStatus = IngredientStatus::Raw,
                               engine::Vec3 position = {},
                               std::optional<int> stockSize = std::nullopt) {
        // Each crate gets its own holder, switched off before the ingredient is created beneath
        // it, so the template is inactive in the hierarchy from the start.
        engine::GameObject* holder = scene().CreateObject("Templates");
        holder->SetActive(false);
        Ingredient* prefab = MakeIngredient(type, templateStatus, holder->transform());
        // Capturing by reference is fine here because MakeStation runs the callback before it
        // returns and does not keep it.
        return MakeStation<IngredientCrate>("Crate", position, [&](IngredientCrate& crate) {
            crate.ingredientPrefab = prefab;
            // Tests whether a size was passed, not whether it is nonzero: passing 0 sets the stock
            // to 0, while leaving the argument out changes nothing.
            if (stockSize) crate.stockSize = *stockSize;
            auto* lid = scene().CreateObject("Lid", crate.transform());
            // Overwritten by every MakeCrate call. A test with several crates must save this
            // pointer after each one if it needs the earlier lids.
            crateLid = lid->AddComponent<engine::Animator>();
        });
    }

    ChoppingBoard* MakeBoard(engine::Vec3 position = {}) {
        // The knife has its own renderer and the progress bar is a separate child, so a test can
        // check each part's visibility with Shown, apart from the board itself.
        return MakeStation<ChoppingBoard>("ChoppingBoard", position, [&](ChoppingBoard& board) {
            auto* knife = scene().CreateObject("Knife", board.transform());
            knife->AddComponent<engine::MeshRenderer>()->material = plainMaterial;
            board.knife = knife->transform();
            board.slider =
                scene().CreateObject("Progress", board.transform())->AddComponent<engine::Slider>();
        });
    }

    // A sink with three dirty places side by side, a progress bar and its slot for clean plates.
    Sink* MakeSink(engine::Vec3 position = {}) {
        return MakeStation<Sink>("Sink", position, [&](Sink& sink) {
            // The places lie at x = 0, 1 and 2 in the sink's space, half a unit up. Each is turned
            // 30 degrees about the vertical axis, so a plate that takes over a place's position
            // but not its rotation can be told from one that takes both.
            for (int i = 0; i < 3; ++i) {
                auto* place = scene().CreateObject("DirtySlot", sink.transform());
                place->transform()->SetLocalPosition({static_cast<float>(i), 0.5f, 0.0f});
                place->transform()->SetLocalRotation(engine::Quat::Euler(0.0f, 30.0f, 0.0f));
                // The order of insertion matches the x offset: `dirtySlots[2]` is the place at x =
                // 2.
                sink.dirtySlots.emplace_back(place->transform());
            }
            sink.slider =
                scene().CreateObject("Progress", sink.transform())->AddComponent<engine::Slider>();
        });
    }

    DishTray* MakeTray(engine::Vec3 position = {}) {
        return MakeStation<DishTray>("DishTray", position);
    }

    DeliverCountertop* MakeDelivery(engine::Vec3 position = {}) {
        return MakeStation<DeliverCountertop>(
            "DeliverCountertop", position, [&](DeliverCountertop& counter) {
                auto* stars = scene().CreateObject("Stars", counter.transform());
                counter.starParticle = stars->AddComponent<engine::ParticleEffect>();
                // With looping and play-on-enable both off, the stars stay still until something
                // starts them and then run out by themselves, so a playing effect points to a
                // delivery and not to the scene's start.
                counter.starParticle->looping = false;
                counter.starParticle->playOnEnable = false;
                counter.positiveFeedbackAudio = beep;
            });
    }

    Trash* MakeTrash(engine::Vec3 position = {}) { return MakeStation<Trash>("Trash", position); }

    Extinguisher* MakeExtinguisher(engine::Vec3 position = {},
                                   engine::Transform* parent = nullptr) {
        // Made without MakeStation: it has a Rigidbody and no "Slot" child, and it can start under
        // a parent, for example already in someone's hands.
        scene().BeginBuild();
        engine::GameObject* go = scene().CreateObject("Extinguisher", parent);
        // Set after parenting and through SetPosition, so the position is in world space even when
        // a parent is given.
        go->transform()->SetPosition(position);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::MeshRenderer>()->material = plainMaterial;
        // Added after the body, collider and renderer, so those parts are already on the object
        // when the Extinguisher component arrives.
        auto* extinguisher = go->AddComponent<Extinguisher>();
        scene().EndBuild();
        return extinguisher;
    }

    // A plate holding a tomato soup: three processed tomatoes handed over as one content list.
    Plate* MakeSoupPlate(engine::Vec3 position = {}) {
        Plate* plate = MakePlate(position);
        std::vector<Ingredient*> soup;
        // All three are made first and handed over in a single AddIngredients call, so the plate
        // receives a whole soup at once and not one tomato after another.
        for (int i = 0; i < 3; ++i) soup.push_back(MakeProcessed(IngredientType::Tomato));
        plate->AddIngredients(soup);
        return plate;
    }

    // A plate that came back from a delivery: empty and dirty.
    Plate* MakeDirtyPlate(engine::Vec3 position = {}) {
        Plate* plate = MakePlate(position);
        // Only the dirty mark is added to a fresh plate; no ingredients are ever put on it.
        plate->SetDirty();
        return plate;
    }

    // Asks for the value the renderer resolves for the highlight property, and only exactly 1
    // counts as lit.
    static bool IsLit(const engine::MeshRenderer& renderer) {
        return renderer.ResolveInt(Interactable::Highlight) == 1;
    }
    // Looks at the object's own flag only: a part that is switched on beneath an inactive parent
    // still counts as shown.
    static bool Shown(const engine::Component* part) { return part->gameObject()->ActiveSelf(); }
    static engine::Transform* ParentOf(const IPickable* item) {
        return item->gameObject()->transform()->Parent();
    }
    static engine::Vec3 PositionOf(const IPickable* item) {
        return item->gameObject()->transform()->Position();
    }

    engine::Animator* crateLid = nullptr;  // the last crate's animation controller

  private:
    // The order matters: collider, renderer and slot come before the station component, and
    // `extra` runs after the slot is assigned but before EndBuild. A callback can therefore use
    // the finished common parts, and the fields it sets are in place when the build closes.
    template <typename T, typename Extra>
    T* MakeStation(const char* name, engine::Vec3 position, Extra&& extra) {
        scene().BeginBuild();
        engine::GameObject* go = scene().CreateObject(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::MeshRenderer>()->material = plainMaterial;
        engine::GameObject* slotObject = scene().CreateObject("Slot", go->transform());
        // Local to the station, so the slot moves with it: a station at (-3, 0, 0) has its slot at
        // (-3, 1, 0) in the world.
        slotObject->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        T* station = go->AddComponent<T>();
        AuthorSlot(*station, slotObject->transform());
        extra(*station);
        scene().EndBuild();
        return station;
    }
    template <typename T>
    T* MakeStation(const char* name, engine::Vec3 position) {
        // For stations with no parts of their own; the empty callback keeps a single build path
        // for both forms.
        return MakeStation<T>(name, position, [](T&) {});
    }
};

}  // namespace testsupport
