/*
 * Leads a player through cooking and serving a first soup with a prompt and a marker over the next
 * station. No script position is kept: Next works out the step anew from what the chef holds and
 * from the state of boards, pots, sink and tray, so the guide adapts when the player does things
 * out of order. OnFrame compares that result with what is displayed and calls Show on a change.
 * The first delivered order moves to Done, which stops the updates. Finishing or leaving stores
 * the done flag in the settings.
 */
#include "game/ui/KitchenGuide.h"

#include <cmath>

#include "engine/reflect/OperationRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/World.h"
#include "game/appliances/Plate.h"
#include "game/data/PlayerSettings.h"
#include "game/model/Ingredient.h"
#include "game/player/PlayerController.h"

namespace Stovenic::UI {

using Appliances::CookingPot;
using Appliances::Plate;
using Data::IngredientStatus;
using Data::IngredientType;

namespace {

engine::Transform* TransformOf(const engine::Component* c) { return c ? c->transform() : nullptr; }

template <typename T>
engine::Transform* TransformOf(const engine::Handle<T>& h) {
    // The raw pointer selects the overload above, so an empty handle yields a null transform and
    // hence a step without a marker.
    return TransformOf(h.Get());
}

bool IsTomato(const Model::Ingredient& ingredient, IngredientStatus status) {
    return ingredient.Type() == IngredientType::Tomato && ingredient.Status() == status;
}

}  // namespace

const char* KitchenGuide::PromptFor(Step step) {
    // There is no default case, so a compiler that checks enum switches can point out a new Step
    // without a prompt.
    switch (step) {
        case Step::Waiting:
            return "";
        case Step::TakeTomato:
            return "Take a tomato from its crate";
        case Step::PutOnBoard:
            return "Put it on a chopping board";
        case Step::Chop:
            return "Chop it: work at the board";
        case Step::TakeChopped:
            return "Take the chopped tomato";
        case Step::PutInPot:
            return "Put it in the pot";
        case Step::TakePlate:
            return "While it cooks, take a plate from the dish tray";
        case Step::Wash:
            return "Plates come back dirty: wash it at the sink";
        case Step::TakeCleanPlate:
            return "Take the clean plate";
        case Step::WaitForSoup:
            return "Wait by the pot until the soup is done";
        case Step::FillPlate:
            return "Fill the plate with the soup";
        case Step::Serve:
            return "Serve it at the hatch";
        case Step::PutPotBack:
            return "Put the pot back on a hob";
        case Step::ThrowAway:
            return "Not for this soup: put it in the trash";
        case Step::Done:
            return "First soup served! The kitchen is yours";
    }
    return "";
}

void KitchenGuide::OnCreate() {
    // This scene is the kitchen with a guide: the guide's level and one order at a time.
    if (Managers::GameManager* manager = gameManager.Get(); manager && level.Get())
        manager->level1 = level;
    if (Managers::OrderManager* orders = orderManager.Get())
        orders->maxConcurrentOrders = maxConcurrentOrders;
    // The longest prompt has under 50 characters and the count adds 9, so later prompts fit
    // without growing the string.
    _text.reserve(96);
    if (engine::GameObject* panel = promptPanel.Get()) panel->SetActive(false);
    if (engine::GameObject* panel = donePanel.Get()) panel->SetActive(false);
    if (engine::Transform* m = marker.Get()) m->gameObject()->SetActive(false);
}

void KitchenGuide::OnEnable() {
    Managers::GameManager::OnLevelStart.Add<&KitchenGuide::HandleLevelStart>(this);
    Managers::OrderManager::OnOrderDelivered.Add<&KitchenGuide::HandleOrderDelivered>(this);
}

void KitchenGuide::OnDisable() {
    Managers::GameManager::OnLevelStart.Remove<&KitchenGuide::HandleLevelStart>(this);
    Managers::OrderManager::OnOrderDelivered.Remove<&KitchenGuide::HandleOrderDelivered>(this);
}

void KitchenGuide::HandleLevelStart() {
    // Runs before Next, which looks at the plates on the tray.
    StartWithDirtyPlates();
    if (engine::GameObject* panel = promptPanel.Get()) panel->SetActive(true);
    Show(Next());
}

// The plates wait dirty on the tray, so that washing one is part of the first soup.
void KitchenGuide::StartWithDirtyPlates() {
    Appliances::DishTray* tray = dishTray.Get();
    if (!tray) return;
    for (const auto& counter : plateCounters) {
        Appliances::Countertop* c = counter.Get();
        // An empty handle, an empty counter and an item that is not a plate all end up as null
        // here.
        auto* plate = c ? dynamic_cast<Plate*>(c->TryToPickUpFromSlot(nullptr)) : nullptr;
        if (!plate) continue;
        plate->SetDirty();
        tray->AddDirtyPlate(plate);
    }
}

void KitchenGuide::HandleOrderDelivered(Model::Order*, int) {
    // Later deliveries are ignored once the first soup is served.
    if (_step == Step::Done) return;
    Data::PlayerSettings::Set(GetWorld().GetSettings(), Data::PlayerSettings::GuidedDoneKey, true);
    // Done has no station, so Show also hides the marker.
    Show({Step::Done, nullptr});
    if (engine::GameObject* panel = donePanel.Get()) panel->SetActive(true);
    if (Player::InputController* input = inputController.Get())
        input->DisableAllPlayerControllers();
}

void KitchenGuide::OnFrame() {
    // Waiting ends in HandleLevelStart and Done is final; neither follows the kitchen.
    if (_step == Step::Waiting || _step == Step::Done) return;
    const Target next = Next();
    const CookingPot* pot = CurrentPot();
    const int potCount = pot ? static_cast<int>(pot->Ingredients().size()) : 0;
    // The pot count is compared as well because the prompt contains it: it can change while step
    // and station stay the same.
    if (next.step != _step || next.station != _marked.Get() || potCount != _potCount) Show(next);
    // Called every frame, even without a new prompt, to keep the bobbing going and to follow a
    // station that moves, such as a carried pot.
    MoveMarker();
}

Player::PlayerController* KitchenGuide::ActiveChef() const {
    const Player::InputController* input = inputController.Get();
    if (!input) return nullptr;
    // The first active chef in this order is the one guided; the others are not looked at.
    for (const auto* chef : {&input->playerController1, &input->playerController2,
                             &input->playerController3, &input->playerController4})
        if (Player::PlayerController* c = chef->Get(); c && c->IsActive()) return c;
    return nullptr;
}

KitchenGuide::Target KitchenGuide::Next() const {
    const Player::PlayerController* chef = ActiveChef();
    // With no active chef the guide falls back to the advice for empty hands.
    Model::IPickable* held = chef ? chef->CurrentPickable() : nullptr;
    return held ? NextHolding(*held) : NextWithEmptyHands();
}

// The held item decides the step, tested by its dynamic type. A null station in the result means
// that the prompt appears without a marker, for instance when every board is occupied.
KitchenGuide::Target KitchenGuide::NextHolding(Model::IPickable& held) const {
    CookingPot* pot = CurrentPot();
    if (auto* ingredient = dynamic_cast<Model::Ingredient*>(&held)) {
        if (IsTomato(*ingredient, IngredientStatus::Raw)) return {Step::PutOnBoard, FreeBoard()};
        // A chopped tomato needs a pot with room. With a full pot, or with any other ingredient,
        // the advice is the trash.
        if (IsTomato(*ingredient, IngredientStatus::Processed) && pot && !pot->IsFull())
            return {Step::PutInPot, PotStation(pot)};
        return {Step::ThrowAway, TransformOf(trash)};
    }
    if (auto* plate = dynamic_cast<Plate*>(&held)) {
        // The order matters: a dirty plate goes to the sink first, a filled one is ready to serve,
        // and only a clean, empty plate is matched against the pot.
        if (!plate->IsClean()) return {Step::Wash, TransformOf(sink)};
        if (!plate->IsEmpty()) return {Step::Serve, TransformOf(delivery)};
        if (pot && pot->IsCookFinished() && !pot->IsBurned())
            return {Step::FillPlate, PotStation(pot)};
        return {Step::WaitForSoup, PotStation(pot)};
    }
    // This is the pot in the chef's hands, which need not be the one CurrentPot picked.
    if (auto* carriedPot = dynamic_cast<CookingPot*>(&held)) {
        if (carriedPot->IsBurned()) return {Step::ThrowAway, TransformOf(trash)};
        return {Step::PutPotBack, FreeHob()};
    }
    return {Step::ThrowAway, TransformOf(trash)};
}

KitchenGuide::Target KitchenGuide::NextWithEmptyHands() const {
    // Boards come before the pot, so an ingredient already on a board is dealt with before a new
    // tomato is fetched. The first occupied board in authored order wins.
    for (const auto& b : boards) {
        const Appliances::ChoppingBoard* board = b.Get();
        const auto* onBoard =
            board ? dynamic_cast<const Model::Ingredient*>(board->HeldPickable()) : nullptr;
        if (!onBoard) continue;
        if (onBoard->Status() == IngredientStatus::Raw) return {Step::Chop, board->transform()};
        return {Step::TakeChopped, board->transform()};
    }
    CookingPot* pot = CurrentPot();
    // Marks the pot itself, since it has to be picked up first. Once it is in hand, NextHolding
    // points to the trash.
    if (pot && pot->IsBurned()) return {Step::ThrowAway, PotStation(pot)};
    // Tomatoes are asked for until the pot is full; from then on the steps turn to the plate.
    if (!pot || !pot->IsFull()) return {Step::TakeTomato, TransformOf(tomatoCrate)};
    if (const Appliances::Sink* s = sink.Get()) {
        // Clean plates are checked before dirty ones, so a single washed plate is enough to move
        // on.
        if (!s->CleanPlates().empty()) return {Step::TakeCleanPlate, s->transform()};
        if (!s->DirtyPlates().empty()) return {Step::Wash, s->transform()};
    }
    const Appliances::DishTray* tray = dishTray.Get();
    if (tray && !tray->DirtyPlates().empty()) return {Step::TakePlate, tray->transform()};
    return {Step::TakePlate, nullptr};  // the plate is somewhere the player put it
}

// The pot that has something in it, else the first one.
CookingPot* KitchenGuide::CurrentPot() const {
    // Preferring a pot with contents keeps the guide on the soup already begun, even if an empty
    // pot is listed earlier.
    CookingPot* first = nullptr;
    for (const auto& p : pots) {
        CookingPot* pot = p.Get();
        if (!pot) continue;
        if (!pot->IsEmpty()) return pot;
        if (!first) first = pot;
    }
    return first;
}

// The hob the pot stands on, where the chef works with it; the pot itself when it is elsewhere.
engine::Transform* KitchenGuide::PotStation(CookingPot* pot) const {
    if (!pot) return nullptr;
    // Compares the item on each hob with the pot through the IPickable base, the type HeldPickable
    // is compared in.
    for (const auto& h : hobs)
        if (const Appliances::Hob* hob = h.Get();
            hob && hob->HeldPickable() == static_cast<Model::IPickable*>(pot))
            return hob->transform();
    return pot->transform();
}

// Free means that nothing is held there; the first such board in authored order is returned.
engine::Transform* KitchenGuide::FreeBoard() const {
    for (const auto& b : boards)
        if (const Appliances::ChoppingBoard* board = b.Get(); board && !board->HeldPickable())
            return board->transform();
    return nullptr;
}

engine::Transform* KitchenGuide::FreeHob() const {
    for (const auto& h : hobs)
        if (const Appliances::Hob* hob = h.Get(); hob && !hob->HeldPickable())
            return hob->transform();
    return nullptr;
}

void KitchenGuide::Show(Target target) {
    // Step, station and count are stored together because OnFrame compares against them; leaving
    // one out would redraw the prompt again and again.
    _step = target.step;
    _marked = target.station;
    const CookingPot* pot = CurrentPot();
    _potCount = pot ? static_cast<int>(pot->Ingredients().size()) : 0;
    _text.assign(PromptFor(_step));
    // The three tomatoes of the soup are counted while they go in.
    const bool counted = _step == Step::TakeTomato || _step == Step::PutOnBoard ||
                         _step == Step::Chop || _step == Step::TakeChopped ||
                         _step == Step::PutInPot;
    if (counted) {
        _text += " (";
        // The number names the tomato being worked on, not those already in: with one in the pot,
        // '1' + 1 gives '2', as in "(2 of 3)". Both numbers are single characters, so this form
        // works for single digits only.
        _text += static_cast<char>('1' + _potCount);
        _text += " of ";
        _text += static_cast<char>('0' + CookingPot::MaxNumberIngredients);
        _text += ')';
    }
    if (engine::TextLabel* label = promptText.Get()) label->SetText(_text);
    // Without a station the marker is hidden rather than left at the previous one.
    if (engine::Transform* m = marker.Get()) m->gameObject()->SetActive(_marked.Get() != nullptr);
    MoveMarker();
}

void KitchenGuide::MoveMarker() {
    engine::Transform* m = marker.Get();
    const engine::Transform* station = _marked.Get();
    if (!m || !station) return;
    // The sine runs from -1 to 1, so the marker swings by MarkerBobHeight to either side of
    // markerHeight above the station.
    const float bob =
        MarkerBobHeight * std::sin(static_cast<float>(Time().realTime) * MarkerBobPerSecond);
    const engine::Vec3 at = station->Position();
    m->SetPosition({at.x, at.y + markerHeight + bob, at.z});
}

void KitchenGuide::Skip() { LeaveForKitchen(); }

void KitchenGuide::PlayKitchen() { LeaveForKitchen(); }

void KitchenGuide::LeaveForKitchen() {
    // Skipping counts as done just like finishing, so GuidedKitchenOffer will not offer the guide
    // in the next scene.
    Data::PlayerSettings::Set(GetWorld().GetSettings(), Data::PlayerSettings::GuidedDoneKey, true);
    GetWorld().SetTimeScale(1.0f);  // a skip from a frozen menu must not carry the freeze over
    GetWorld().LoadScene(nextScene);
}

}  // namespace Stovenic::UI

using Stovenic::UI::KitchenGuide;

STOVENIC_REGISTER_COMPONENT(KitchenGuide, "KitchenGuide") {
    t.Field("gameManager", &KitchenGuide::gameManager);
    t.Field("orderManager", &KitchenGuide::orderManager);
    t.Field("inputController", &KitchenGuide::inputController);
    t.Field("level", &KitchenGuide::level);
    t.Field("maxConcurrentOrders", &KitchenGuide::maxConcurrentOrders);
    t.Field("tomatoCrate", &KitchenGuide::tomatoCrate);
    t.Field("boards", &KitchenGuide::boards);
    t.Field("hobs", &KitchenGuide::hobs);
    t.Field("pots", &KitchenGuide::pots);
    t.Field("plateCounters", &KitchenGuide::plateCounters);
    t.Field("dishTray", &KitchenGuide::dishTray);
    t.Field("sink", &KitchenGuide::sink);
    t.Field("delivery", &KitchenGuide::delivery);
    t.Field("trash", &KitchenGuide::trash);
    t.Field("promptPanel", &KitchenGuide::promptPanel);
    t.Field("promptText", &KitchenGuide::promptText);
    t.Field("marker", &KitchenGuide::marker);
    t.Field("donePanel", &KitchenGuide::donePanel);
    t.Field("markerHeight", &KitchenGuide::markerHeight);
    t.Field("nextScene", &KitchenGuide::nextScene);
}

// Skip and PlayKitchen are separate operations with the same effect: both store the flag and load
// nextScene.
STOVENIC_REGISTER_OPERATION(Stovenic::UI::KitchenGuide, Skip);
STOVENIC_REGISTER_OPERATION(Stovenic::UI::KitchenGuide, PlayKitchen);
