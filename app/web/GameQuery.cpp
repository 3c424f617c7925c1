/*
 * Builds one JSON snapshot of the running game. Text is the way in: it puts the flow and kitchen
 * fields at the top level, nests the other sections under their own keys and keeps the printed
 * result in a member. Most values are read from the world at the moment of the call. The level
 * state, time left, last notification and final result arrive earlier through event handlers,
 * which are subscribed for exactly the lifetime of the object. HandleSceneLoaded clears the
 * level's part of that state.
 */
#include "app/web/GameQuery.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "app/web/GameParts.h"
#include "app/web/TouchControls.h"
#include "app/web/WebCanvas.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Digest.h"
#include "engine/io/Settings.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OperationButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/appliances/IngredientCrate.h"
#include "game/data/IngredientStatus.h"
#include "game/data/IngredientType.h"
#include "game/managers/GameManager.h"
#include "game/model/Ingredient.h"
#include "game/model/Interactable.h"
#include "game/model/Order.h"
#include "game/player/InteractableController.h"
#include "game/player/PlayerController.h"
#include "game/ui/ControlHints.h"
#include "game/ui/JoinPanelUI.h"
#include "game/ui/MenuPanelUI.h"
#include "game/ui/NotificationUI.h"

namespace web {

namespace {

using Json = nlohmann::ordered_json;

Json Vec(engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); }

std::string TypeName(const engine::Object& object) {
    // An object whose type the registry does not know is reported as "?", so the snapshot still
    // gets built.
    const engine::TypeInfo* type = engine::TypeRegistry::Of(object);
    return type ? type->Name() : std::string("?");
}

// A cast across from the interface to the component that implements it. Null goes in and comes out
// as null, so callers can pass an empty hand straight on to Describe.
const engine::Component* AsComponent(Stovenic::Model::IPickable* pickable) {
    return dynamic_cast<const engine::Component*>(pickable);
}

// A station or item: its object's name, its type and, for food, its kind and stage; with
// `holding`, also what it holds (a board's ingredient, a hob's pot).
Json Describe(const engine::Component* thing, bool holding = true) {
    // A null pointer becomes a JSON null, so keys such as "carrying" and "facing" stay present
    // when there is nothing to describe.
    if (!thing) return nullptr;
    Json j;
    j["name"] = thing->gameObject()->Name();
    j["type"] = TypeName(*thing);
    if (const auto* food = dynamic_cast<const Stovenic::Model::Ingredient*>(thing)) {
        j["kind"] = Stovenic::Data::IngredientTypeName(food->Type());
        j["status"] = Stovenic::Data::IngredientStatusName(food->Status());
    }
    // The nested call passes false, so the description goes one level down and stops: a hob
    // reports its pot, but not what the pot holds. An empty station has "holds" as null, while a
    // thing that is not a station has no such key.
    if (const auto* station = dynamic_cast<const Stovenic::Model::Interactable*>(thing);
        station && holding)
        j["holds"] = Describe(AsComponent(station->HeldPickable()), false);
    return j;
}

Json Chef(const Stovenic::Player::PlayerController* chef, int index) {
    Json j;
    j["index"] = index;
    // A missing chef still gives an object with its index. That keeps the first two places of the
    // "chefs" array fixed.
    if (!chef) return j;
    j["name"] = chef->gameObject()->Name();
    j["active"] = chef->IsActive();
    j["chopToggle"] = chef->chooping;
    j["position"] = Vec(chef->transform()->Position());
    j["colour"] = Json::array({chef->playerColor.r, chef->playerColor.g, chef->playerColor.b});
    j["carrying"] = Describe(AsComponent(chef->CurrentPickable()));
    const auto* eyes = chef->GetInteractableController();
    j["facing"] = Describe(eyes ? eyes->CurrentInteractable() : nullptr);
    return j;
}

Json Rect(const WebCanvas& canvas, const engine::UiRect& r) {
    // Page coordinates (CSS pixels from the upper left), as a test taps them.
    const engine::Vec2 topLeft = canvas.ScreenToPage({r.x, r.YMax()});
    const engine::Vec2 bottomRight = canvas.ScreenToPage({r.XMax(), r.y});
    return Json{{"x", topLeft.x},
                {"y", topLeft.y},
                {"width", bottomRight.x - topLeft.x},
                {"height", bottomRight.y - topLeft.y}};
}

// Where a UI element is on the page; null off screen canvases.
Json PageRect(const engine::GameObject& object, const WebCanvas& canvas) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const engine::Canvas* on = engine::Canvas::Of(object);
    // Without a rect, without a canvas or on a canvas of another render mode there is no page
    // position to give, and the result is a JSON null.
    if (!rect || !on || on->renderMode != engine::Canvas::RenderMode::ScreenSpace) return nullptr;
    const engine::UiRect r = rect->CanvasRect();
    const engine::Vec2 min = on->CanvasToScreen(r.Min());
    const engine::Vec2 max = on->CanvasToScreen({r.XMax(), r.YMax()});
    return Rect(canvas, {min.x, min.y, max.x - min.x, max.y - min.y});
}

// Every button a finger could press now (menus, the on-screen controls), by object name.
Json Buttons(const engine::Scene& scene, const WebCanvas& canvas) {
    std::vector<engine::Button*> buttons;
    scene.FindAllActive(buttons);
    Json list = Json::array();
    for (const engine::Button* b : buttons) {
        Json j = PageRect(*b->gameObject(), canvas);
        // This check must come before the keys are written: assigning a key to a null JSON value
        // would silently turn it into an object without a position.
        if (j.is_null()) continue;
        j["name"] = b->gameObject()->Name();
        // A disabled button is listed too, so a reader has to look at this flag before expecting a
        // press to work.
        j["interactable"] = b->IsInteractable();
        list.push_back(j);
    }
    return list;
}

}  // namespace

GameQuery::GameQuery(engine::World& world, const GameParts& parts, const TouchControls& controls,
                     const WebCanvas& canvas)
    : world_(world), parts_(parts), controls_(controls), canvas_(canvas) {
    using Stovenic::Managers::GameManager;
    // These events belong to the classes, not to one instance, and hold a pointer to this object.
    // Each subscription here needs its matching removal in the destructor, or the event would call
    // into a destroyed object.
    GameManager::OnLevelStart.Add<&GameQuery::HandleLevelStart>(this);
    GameManager::OnTimeIsOver.Add<&GameQuery::HandleTimeIsOver>(this);
    GameManager::OnCountdownTick.Add<&GameQuery::HandleCountdownTick>(this);
    Stovenic::UI::NotificationUI::OnNotificationShown.Add<&GameQuery::HandleNotificationShown>(
        this);
    Stovenic::UI::MenuPanelUI::OnGameOver.Add<&GameQuery::HandleGameOver>(this);
}

GameQuery::~GameQuery() {
    using Stovenic::Managers::GameManager;
    GameManager::OnLevelStart.Remove<&GameQuery::HandleLevelStart>(this);
    GameManager::OnTimeIsOver.Remove<&GameQuery::HandleTimeIsOver>(this);
    GameManager::OnCountdownTick.Remove<&GameQuery::HandleCountdownTick>(this);
    Stovenic::UI::NotificationUI::OnNotificationShown.Remove<&GameQuery::HandleNotificationShown>(
        this);
    Stovenic::UI::MenuPanelUI::OnGameOver.Remove<&GameQuery::HandleGameOver>(this);
}

// The final score is left alone because a negative star count already hides it. The last
// notification also survives the load, with its old time.
void GameQuery::HandleSceneLoaded() {
    levelRunning_ = false;
    levelOver_ = false;
    timeRemaining_ = -1;
    stars_ = -1;
}

// The time left is not touched here: after a scene load it stays -1 until the first countdown
// tick.
void GameQuery::HandleLevelStart() {
    levelRunning_ = true;
    levelOver_ = false;
}

void GameQuery::HandleTimeIsOver() {
    levelRunning_ = false;
    levelOver_ = true;
}

void GameQuery::HandleCountdownTick(int timeRemaining) { timeRemaining_ = timeRemaining; }

// The star count doubles as the sign that a result exists. Zero stars is a valid result, since
// only a negative count means none.
void GameQuery::HandleGameOver(int score, int stars) {
    finalScore_ = score;
    stars_ = stars;
}

void GameQuery::HandleNotificationShown(std::string_view text) {
    // The text is copied because a view need not outlive the call that passes it.
    notification_.assign(text);
    // This is the same clock as "realTime" in Flow, so the two can be subtracted: a message at
    // 12.0 read at 14.5 is 2.5 seconds old. It also tells apart two showings of the same text.
    notificationAt_ = world_.Time().realTime;
}

nlohmann::ordered_json GameQuery::Flow() const {
    Json j;
    j["scene"] = world_.GetScene().Name();
    j["realTime"] = world_.Time().realTime;
    j["timeScale"] = world_.TimeScale();
    j["menu"] = {{"initial", parts_.InitialMenuOpen()},
                 {"pause", parts_.PauseMenuOpen()},
                 {"gameOver", parts_.GameOverMenuOpen()}};
    j["interstitial"] = parts_.InterstitialShowing();
    j["gameplayControls"] = parts_.GameplayControls();
    j["levelRunning"] = levelRunning_;
    j["levelOver"] = levelOver_;
    j["timeRemaining"] = timeRemaining_;
    j["notification"] = {{"text", notification_}, {"at", notificationAt_}};
    // This score is the manager's value at the time of the call; the one under "gameOver" is what
    // the game-over event reported.
    j["score"] = Stovenic::Managers::GameManager::Score();
    j["gameOver"] = stars_ < 0 ? Json(nullptr) : Json{{"score", finalScore_}, {"stars", stars_}};
    return j;
}

nlohmann::ordered_json GameQuery::Kitchen() const {
    const engine::Scene& scene = world_.GetScene();
    Json j;
    j["activeChef"] = parts_.ActiveChefIndex();
    j["chefs"] = Json::array({Chef(parts_.Chef(1), 1), Chef(parts_.Chef(2), 2)});
    // Chefs from seat 3 on are added only if the level has them, unlike the first two, which are
    // always listed.
    for (int index = 3; index <= Stovenic::Player::PlayerController::MaxSeats; ++index)
        if (const auto* chef = parts_.Chef(index)) j["chefs"].push_back(Chef(chef, index));
    std::vector<Stovenic::Model::Order*> orders;
    scene.FindAllActive(orders);
    j["orders"] = Json::array();
    for (const Stovenic::Model::Order* order : orders) {
        // Delivered orders and orders without ingredients are left out, so the list can be shorter
        // than the number of active order objects.
        if (order->IsDelivered() || order->Ingredients().empty()) continue;
        Json kinds = Json::array();
        // An empty ingredient slot is written as "None" rather than skipped, so the number of
        // kinds still matches the order.
        for (const auto& ingredient : order->Ingredients())
            kinds.push_back(ingredient ? Stovenic::Data::IngredientTypeName(ingredient->type)
                                       : "None");
        j["orders"].push_back({{"kinds", kinds}, {"remaining", order->RemainingTime()}});
    }
    std::vector<Stovenic::Appliances::IngredientCrate*> crates;
    scene.FindAllActive(crates);
    j["crates"] = Json::array();
    for (const auto* crate : crates)
        j["crates"].push_back({{"name", crate->gameObject()->Name()},
                               {"position", Vec(crate->transform()->Position())},
                               {"forward", Vec(crate->transform()->Forward())}});
    const engine::Settings& settings = world_.GetSettings();
    j["settings"] = {{"h", settings.GetFloat("h")}, {"v", settings.GetFloat("v")}};
    return j;
}

nlohmann::ordered_json GameQuery::Controls() const {
    Json j;
    j["visible"] = controls_.Visible();
    // The "stick" key is missing altogether when there is no stick.
    if (const engine::Joystick* stick = controls_.Stick())
        j["stick"] = {{"zone", PageRect(*stick->gameObject(), canvas_)},
                      {"pressed", stick->IsPressed()},
                      {"alpha", stick->VisibleAlpha()},
                      {"value", {stick->Value().x, stick->Value().y}}};
    j["buttons"] = Json::array();
    for (const auto& handle : controls_.Bindings()) {
        const engine::OperationButton* b = handle.Get();
        // A binding whose button is gone or inactive is skipped. Unlike in Buttons, one without a
        // page position stays in the list with a null "rect".
        if (!b || !b->gameObject()->ActiveInHierarchy()) continue;
        const engine::GameObject* target = b->target.Get();
        j["buttons"].push_back({{"name", b->gameObject()->Name()},
                                {"operation", b->operation},
                                {"target", target ? Json(target->Name()) : Json(nullptr)},
                                {"rect", PageRect(*b->gameObject(), canvas_)}});
    }
    // The key or pad hints shown in place of the buttons.
    const engine::TextLabel* hints = Stovenic::UI::ControlHints::Line(world_.GetScene());
    const bool hintsShown = hints && hints->gameObject()->ActiveInHierarchy();
    // The text is given only while the hints are visible; otherwise it is empty, even if the label
    // still holds a line.
    j["hints"] = {{"shown", hintsShown}, {"text", hintsShown ? hints->text : std::string()}};
    return j;
}

nlohmann::ordered_json GameQuery::Together() const {
    using Stovenic::Player::InputController;
    Json j;
    // The player count and the robot seat are class-wide and need no controller in the scene; the
    // waiting flag and the notice do.
    j["players"] = InputController::CoopPlayers();
    j["robotSeat"] = InputController::RobotSeat();
    const InputController* input = parts_.Input();
    j["waiting"] = input && input->IsWaitingForSeat();
    const engine::TextLabel* notice = input ? input->seatNotice.Get() : nullptr;
    j["notice"] =
        notice && notice->gameObject()->ActiveInHierarchy() ? Json(notice->Text()) : Json("");
    using Stovenic::UI::JoinPanelUI;
    const auto* screen = world_.GetScene().FindFirstActive<JoinPanelUI>();
    // With no active join screen the counts are 0 and "seats" stays an empty array, so the shape
    // of the answer does not change.
    Json join = {{"open", JoinPanelUI::IsOpen()},
                 {"joined", screen ? screen->Joined() : 0},
                 {"places", screen ? screen->Places() : 0}};
    // Each place as the screen shows it: its line and its colour.
    join["seats"] = Json::array();
    if (screen) {
        // The arrays let the loop reach the separately named fields by index. They hold four
        // entries each, so MaxSeats must not exceed four unless they grow with it.
        const engine::Handle<engine::TextLabel>* labels[] = {
            &screen->seatLabel1, &screen->seatLabel2, &screen->seatLabel3, &screen->seatLabel4};
        const engine::Handle<engine::Image>* colours[] = {
            &screen->seatColour1, &screen->seatColour2, &screen->seatColour3, &screen->seatColour4};
        for (int i = 0; i < JoinPanelUI::MaxSeats; ++i) {
            const engine::TextLabel* label = labels[i]->Get();
            // Hidden places are skipped, so a position in "seats" is not a place number: with only
            // places 1 and 3 visible, the second entry is place 3.
            if (!label || !label->gameObject()->ActiveInHierarchy()) continue;
            Json seat = {{"text", label->Text()}};
            if (const engine::Image* colour = colours[i]->Get()) {
                const engine::Color c = colour->GetColor();
                seat["colour"] = Json::array({c.r, c.g, c.b, c.a});
            }
            join["seats"].push_back(seat);
        }
    }
    j["join"] = join;
    return j;
}

// The returned reference is to a member that the next call overwrites, so a caller that wants to
// compare two states must copy the first.
const std::string& GameQuery::Text(const std::string& audioState, bool drawing,
                                   const nlohmann::ordered_json& online) {
    Json j = Flow();
    // This merges into the top level and replaces keys of the same name. A new key in Flow,
    // Kitchen or here must therefore differ from all the others.
    j.update(Kitchen());
    j["together"] = Together();
    j["controls"] = Controls();
    // These are the active buttons of the whole scene, whereas "buttons" under "controls" covers
    // only the bound operation buttons.
    j["buttons"] = Buttons(world_.GetScene(), canvas_);
    const engine::GameObject* selected = world_.Ui().Selected();
    j["selected"] = selected ? Json(selected->Name()) : Json(nullptr);
    j["canvas"] = {{"width", canvas_.Width()},
                   {"height", canvas_.Height()},
                   {"cssWidth", canvas_.CssWidth()},
                   {"cssHeight", canvas_.CssHeight()},
                   {"pixelRatio", canvas_.PixelRatio()}};
    j["audio"] = audioState;
    j["drawing"] = drawing;
    j["layout"] = Layout();
    j["online"] = online;
    j["stateHash"] = engine::Digest::Hex(stateHash_.Of(world_));
    // dump() throws on text that is not valid UTF-8, so the object names and labels gathered above
    // have to be UTF-8.
    text_ = j.dump();
    return text_;
}

nlohmann::ordered_json GameQuery::Layout() {
    // Collect has to run first, as the entries and faults below are read from what it gathered. It
    // changes the member, which is why this section is not const like the others.
    layout_.Collect(world_);
    Json j;
    // While the cameras blend, the page positions of things in the kitchen can still be moving, so
    // a reader may want to wait for false.
    j["blending"] = world_.Cameras().IsBlending();
    j["entries"] = Json::array();
    for (const Stovenic::UI::ScreenLayout::Entry& e : layout_.Entries()) {
        Json entry = Rect(canvas_, e.rect);
        entry["kind"] = Stovenic::UI::ScreenLayout::KindName(e.kind);
        entry["name"] = e.name;
        // Entries that are not shown stay in the list and are marked here.
        entry["shown"] = e.shown;
        j["entries"].push_back(entry);
    }
    j["faults"] = layout_.Faults();
    return j;
}

}  // namespace web
