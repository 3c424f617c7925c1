/*
 * Puts a RoomGame's state into words and shows them on a panel over the loaded scene. Show is the
 * way in: it decides from the room's phase whether the panel is wanted, has Build make it when
 * there is none, then writes all its labels anew from the static text functions. Those functions
 * read the room and change nothing. A press of the button goes out through onLeave, so the room
 * itself is left, and the panel hidden, by whoever set that callback and calls Show again.
 */
#include "play/RoomScreen.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/World.h"
#include "play/RoomGame.h"

namespace play {

namespace {

using Phase = RoomGame::Phase;

// The HUD's colours: the yellow of titles, the cream of text with its dark outline, a dark wash
// over the kitchen. The game's font has the printable ASCII letters only ("..." for an ellipsis).
constexpr engine::Color kTitle{250 / 255.0f, 184 / 255.0f, 51 / 255.0f, 1.0f};
constexpr engine::Color kText{1.0f, 0.97f, 0.9f, 1.0f};
constexpr engine::Color kOutline{0.12f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kWash{0.07f, 0.06f, 0.06f, 0.88f};
constexpr engine::Color kButton{0.78f, 0.33f, 0.18f, 1.0f};
constexpr float kWidth = 1100.0f;  // UI units of the labels' width

engine::RectTransform* Placed(engine::GameObject& object, engine::Vec2 position,
                              engine::Vec2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchorPreset(engine::RectTransform::AnchorPreset::Center);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

}  // namespace

std::string RoomScreen::Title(const RoomGame& room) {
    switch (room.GetPhase()) {
        case Phase::Failed:
            return "The room has ended";
        case Phase::Finished:
            return "The level is over";
        default:
            return "Play with friends";
    }
}

std::string RoomScreen::Status(const RoomGame& room) {
    switch (room.GetPhase()) {
        case Phase::Connecting:
            // An empty code is what tells a room being made from one being joined.
            return room.Code().empty() ? "Making a room..." : "Joining the room...";
        case Phase::Failed:
            return room.Failure();
        case Phase::Finished:
            return room.Result();
        case Phase::Waiting:
            break;
        case Phase::Idle:
        case Phase::Playing:
            return "";
    }
    // Only Waiting gets this far. With 4 players and seats 1 and 3 taken the count is 2, giving
    // "Waiting for 2 more players."; it can be 0 while the phase has not yet moved on to Playing.
    int waiting = 0;
    for (int seat = 1; seat <= room.Players(); ++seat) waiting += room.Taken(seat) ? 0 : 1;
    if (waiting == 0) return "Everyone is in!";
    return "Waiting for " + std::to_string(waiting) +
           (waiting == 1 ? " more player." : " more players.") +
           " The kitchen opens for everyone when all are in.";
}

// Seats count from 1. A seat outside the room gives an empty string, so Show can fill its four
// labels without asking how many play: in a room of 2, places 3 and 4 are blank. The local seat is
// tested first, so it reads "you" and not "in".
std::string RoomScreen::Place(const RoomGame& room, int seat) {
    if (room.GetPhase() != Phase::Waiting || seat < 1 || seat > room.Players()) return "";
    const char* who = seat == room.LocalSeat() ? "you" : room.Taken(seat) ? "in" : "waiting...";
    return "Chef " + std::to_string(seat) + ": " + who;
}

std::string RoomScreen::ButtonText(const RoomGame& room) {
    return room.Ended() ? "Back to the menu" : "Leave";
}

bool RoomScreen::Shown() const {
    const engine::GameObject* root = root_.Get();
    return root && root->ActiveInHierarchy();
}

void RoomScreen::Show(const RoomGame& room, std::string_view link) {
    // Busy covers Connecting, Waiting and Playing, and Lockstep is true in Playing alone, so the
    // panel stands in the first two and gives way to the game. Otherwise Ended keeps it for Failed
    // and Finished, and Idle shows nothing.
    const bool wanted = room.Busy() ? !room.Lockstep() : room.Ended();
    if (!wanted) {
        if (engine::GameObject* root = root_.Get()) root->SetActive(false);
        return;
    }
    // The labels are children of the root and made with it, so a missing root means they must all
    // be built before any text is set.
    if (!root_) Build();
    root_->SetActive(true);
    title_->SetText(Title(room));
    status_->SetText(Status(room));
    // In the other phases the text is set to empty, which clears a link left from the waiting
    // room.
    const bool hasCode = room.GetPhase() == Phase::Waiting && !room.Code().empty();
    link_->SetText(hasCode ? "Room " + room.Code() + ": " + std::string(link) : std::string());
    for (int seat = 1; seat <= static_cast<int>(places_.size()); ++seat)
        places_[seat - 1]->SetText(Place(room, seat));
    buttonText_->SetText(ButtonText(room));
}

void RoomScreen::Build() {
    engine::Scene& scene = world_.GetScene();
    engine::GameObject* root = scene.CreateObject(std::string(kObjectName));
    auto* rootRect = root->AddComponent<engine::RectTransform>();
    rootRect->SetAnchorPreset(engine::RectTransform::AnchorPreset::Stretch);
    rootRect->sizeDelta = {};
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    root_ = root;

    // The wash takes every press that misses the button: nothing below reacts.
    engine::GameObject* wash = scene.CreateObject("Wash", root->transform());
    auto* washRect = wash->AddComponent<engine::RectTransform>();
    washRect->SetAnchorPreset(engine::RectTransform::AnchorPreset::Stretch);
    washRect->sizeDelta = {};
    wash->AddComponent<engine::Image>()->SetColor(kWash);
    wash->AddComponent<engine::Button>();

    title_ = Label(*root, "Title", 260.0f, 64.0f);
    title_->SetFillColor(kTitle);
    status_ = Label(*root, "Status", 170.0f, 30.0f);
    link_ = Label(*root, "Link", 115.0f, 30.0f);
    // The rows stand 48 units apart, at 50, 2, -46 and -94, which keeps the last one above the
    // leave button, whose top is at -140.
    for (std::size_t i = 0; i < places_.size(); ++i)
        places_[i] = Label(*root, "Place", 50.0f - 48.0f * static_cast<float>(i), 34.0f);

    engine::GameObject* leave = scene.CreateObject("Leave", root->transform());
    // Clear of the banner along the bottom of the screen.
    Placed(*leave, {0.0f, -180.0f}, {360.0f, 80.0f});
    leave->AddComponent<engine::Image>()->SetColor(kButton);
    // The listener keeps this object's address, so the RoomScreen must not move or go away while
    // the button can still be pressed.
    leave->AddComponent<engine::Button>()->OnClick.Add<&RoomScreen::Pressed>(this);
    buttonText_ = Label(*leave, "Text", 0.0f, 36.0f);
}

void RoomScreen::Pressed() {
    if (onLeave) onLeave();
}

// Placed from the parent's centre, with a box 1.4 times the font size high (89.6 units for the
// title's 64). The colour set here is a default that the caller may replace, as Build does for the
// title.
engine::TextLabel* RoomScreen::Label(engine::GameObject& parent, const char* name, float y,
                                     float size) {
    engine::GameObject* object = world_.GetScene().CreateObject(name, parent.transform());
    Placed(*object, {0.0f, y}, {kWidth, size * 1.4f});
    auto* label = object->AddComponent<engine::TextLabel>();
    label->fontSize = size;
    label->SetFillColor(kText);
    label->SetOutlineColor(kOutline);
    return label;
}

}  // namespace play
