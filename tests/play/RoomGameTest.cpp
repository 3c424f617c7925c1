#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/input/PlayerInput.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/SteppedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/data/LevelData.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/ui/ControlHints.h"
#include "game/ui/LevelSelectUI.h"
#include "game/ui/MenuPanelUI.h"
#include "play/LockstepSession.h"
#include "play/RoomAddress.h"
#include "play/RoomGame.h"
#include "play/RoomScreen.h"
#include "play/Seats.h"
#include "play/StickFeed.h"
#include "tests/support/FakeRoomLink.h"
#include "tests/support/ShippedKitchen.h"

namespace {

using play::RoomGame;
using play::RoomScreen;
using testsupport::FakeRoomLink;
using Phase = RoomGame::Phase;
using play::Device;
using Stovenic::Managers::GameManager;

constexpr const char* kCode = "23456789ABCDE";  // FakeRoomLink's room code
constexpr const char* kLink = "http://127.0.0.1:8080/room/23456789ABCDE";

// A device of a room with the kitchen as shipped at its title, the test playing the relay and
// the other devices.
class RoomGameTest : public ::testing::Test {
  protected:
    RoomGameTest() {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        EXPECT_TRUE(testsupport::LoadShippedKitchen(world));
        title = world.GetScene().Name();
        screen.onLeave = [this] { room.Leave(); };
        // As a front end's input step runs in a room's game.
        world.AddHook(engine::World::Hook::BeforeInput, [this] {
            room.DeliverInputs();
            seats.Frame();
        });
    }
    // The room's game and its end set class-wide state (the shared game's players, the level
    // select): the next test starts as this one did.
    ~RoomGameTest() override {
        room.Leave();
        Stovenic::Player::InputController::SetCoopPlayers(0);
        Stovenic::UI::LevelSelectUI::SetEnabled(levelSelect);
    }

    void Connect(const std::string& code) {
        auto owned = std::make_unique<FakeRoomLink>();
        link = owned.get();
        room.Connect(std::move(owned), code);
    }
    void Relay(const net::Message& message) { link->toClient.push_back(message); }
    static net::Message Seats(int players, unsigned taken) {
        net::Message m;
        m.type = net::MessageType::Seats;
        m.players = static_cast<std::uint8_t>(players);
        m.taken = static_cast<std::uint8_t>(taken);
        return m;
    }
    // The texts of the room's screen, as it draws them in the scene.
    std::vector<std::string> ScreenTexts() {
        std::vector<std::string> texts;
        engine::GameObject* root =
            world.GetScene().FindObject(std::string(RoomScreen::kObjectName));
        if (!root || !root->ActiveInHierarchy()) return texts;
        std::vector<engine::TextLabel*> labels;
        root->GetComponentsInChildren(labels, false);
        for (const engine::TextLabel* label : labels)
            if (!label->Text().empty()) texts.push_back(label->Text());
        return texts;
    }
    engine::Button* ScreenButton(const char* name) {
        engine::GameObject* object = world.GetScene().FindObject(name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }

    engine::SteppedClock clock;
    engine::World world{clock};
    play::Seats seats{world};
    play::StickFeed stick{world};
    RoomGame room{world, clock, seats, stick};
    RoomScreen screen{world};
    FakeRoomLink* link = nullptr;  // owned by the room
    std::string title;
    const bool levelSelect = Stovenic::UI::LevelSelectUI::Enabled();
};

TEST_F(RoomGameTest, MakesARoomShowsWhoIsInAndStartsTheRoomsKitchenInStep) {
    Connect("");
    EXPECT_EQ(room.GetPhase(), Phase::Connecting);
    EXPECT_EQ(RoomScreen::Status(room), "Making a room...");

    Relay(FakeRoomLink::Welcome(true, 0, 3));
    EXPECT_TRUE(room.Poll());
    ASSERT_EQ(room.GetPhase(), Phase::Waiting);
    EXPECT_EQ(room.Code(), kCode);
    EXPECT_EQ(room.LocalSeat(), 1);
    screen.Show(room, kLink);
    EXPECT_EQ(ScreenTexts(), (std::vector<std::string>{
                                 "Play with friends",
                                 "Waiting for 2 more players. The kitchen opens for everyone when "
                                 "all are in.",
                                 std::string("Room ") + kCode + ": " + kLink, "Chef 1: you",
                                 "Chef 2: waiting...", "Chef 3: waiting...", "Leave"}));
    EXPECT_FALSE(room.Poll()) << "nothing new: the screen stays as it is";

    Relay(Seats(3, 0b101));
    EXPECT_TRUE(room.Poll());
    EXPECT_EQ(RoomScreen::Place(room, 2), "Chef 2: waiting...");
    EXPECT_EQ(RoomScreen::Place(room, 3), "Chef 3: in");
    Relay(Seats(3, 0b111));
    EXPECT_TRUE(room.Poll());
    EXPECT_EQ(RoomScreen::Status(room), "Everyone is in!");

    // Every device starts the kitchen for three afresh, its clock at 0 moving a frame at a time.
    Relay(FakeRoomLink::Start(3));
    EXPECT_TRUE(room.Poll());
    ASSERT_TRUE(room.Lockstep());
    EXPECT_EQ(world.GetScene().Name(), "two-soups");
    EXPECT_EQ(Stovenic::Player::InputController::CoopPlayers(), 3);
    EXPECT_TRUE(clock.Stepped());
    EXPECT_EQ(clock.Now(), 0.0);
    screen.Show(room, kLink);
    EXPECT_TRUE(ScreenTexts().empty()) << "the room's game is drawn without its screen";

    // Frame 0 waits for the others' inputs, then plays; never beyond the last frame asked for.
    room.PlayDueFrames(5);
    EXPECT_EQ(room.Session()->FramesPlayed(), 0u);
    Relay(FakeRoomLink::Input(1, 0));
    Relay(FakeRoomLink::Input(2, 0));
    Relay(FakeRoomLink::Input(1, 1));
    Relay(FakeRoomLink::Input(2, 1));
    room.Poll();
    room.PlayDueFrames(1);
    EXPECT_EQ(room.Session()->FramesPlayed(), 1u);
    EXPECT_DOUBLE_EQ(clock.Now(), 1.0 / RoomGame::kFps);

    // The games went apart: the room ends in words, the title is back on the wall clock.
    Relay(FakeRoomLink::Ending(net::MessageType::End, net::Reason::HashMismatch));
    EXPECT_TRUE(room.Poll());
    EXPECT_EQ(room.GetPhase(), Phase::Failed);
    EXPECT_EQ(room.Failure(), "The game went out of step with the others; the room is closed.");
    EXPECT_EQ(world.GetScene().Name(), title);
    EXPECT_FALSE(clock.Stepped());
    EXPECT_FALSE(Stovenic::Player::InputController::IsCoop());
    EXPECT_TRUE(link->leftRoom);
    EXPECT_FALSE(room.Poll()) << "an ended room is said once";
}

// Whatever ends a room before its game is said in the player's words, once, and the screen's
// one button goes back to the menu.
TEST_F(RoomGameTest, SaysWhyARoomEndedBeforeItsGame) {
    struct Case {
        const char* what;
        net::Message relay;
        bool closeLink;
        const char* said;
    };
    const Case cases[] = {
        {"an unknown code",
         FakeRoomLink::Ending(net::MessageType::Refused, net::Reason::UnknownRoom), false,
         "There is no room with that code."},
        {"a full room", FakeRoomLink::Ending(net::MessageType::Refused, net::Reason::RoomFull),
         false, "That room is full."},
        {"a closed room", FakeRoomLink::Ending(net::MessageType::End, net::Reason::None), false,
         "The connection to the server closed."},
        {"a lost connection", {}, true, "The connection to the server closed: connection refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(kCode);
        EXPECT_EQ(RoomScreen::Status(room), "Joining the room...");
        if (c.closeLink) {
            link->state = play::RoomLink::State::Closed;
            link->closeText = "connection refused";
        } else {
            Relay(c.relay);
        }
        EXPECT_TRUE(room.Poll());
        EXPECT_EQ(room.GetPhase(), Phase::Failed);
        screen.Show(room, kLink);
        EXPECT_EQ(ScreenTexts(),
                  (std::vector<std::string>{"The room has ended", c.said, "Back to the menu"}));
        EXPECT_FALSE(room.Poll());
        ASSERT_NE(ScreenButton("Leave"), nullptr);
        EXPECT_TRUE(ScreenButton("Leave")->Click());
        EXPECT_EQ(room.GetPhase(), Phase::Idle);
        screen.Show(room, kLink);
        EXPECT_TRUE(ScreenTexts().empty());
    }
}

// The screen lies over every canvas and takes every press: the title's menu below stays as it
// is while the room fills; leaving closes the link.
TEST_F(RoomGameTest, TheRoomsScreenTakesEveryPressAndItsButtonLeaves) {
    Connect("");
    Relay(FakeRoomLink::Welcome(true, 1, 2));
    room.Poll();
    screen.Show(room, kLink);
    ASSERT_TRUE(screen.Shown());
    std::vector<engine::Canvas*> canvases;
    world.GetScene().FindAllActive(canvases);
    for (const engine::Canvas* canvas : canvases) {
        if (canvas->gameObject()->Name() == RoomScreen::kObjectName) continue;
        EXPECT_LT(canvas->sortingOrder, RoomScreen::kSortingOrder) << canvas->gameObject()->Name();
    }
    world.SetScreenSize(1280, 720);
    const engine::Button* corner = world.Ui().ButtonAt({5, 5});
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->gameObject()->Name(), "Wash");

    ASSERT_NE(ScreenButton("Leave"), nullptr);
    ScreenButton("Leave")->Click();
    EXPECT_EQ(room.GetPhase(), Phase::Idle);
    EXPECT_TRUE(link->leftRoom);
    screen.Show(room, kLink);
    EXPECT_FALSE(screen.Shown());
}

// --- A room played to the level's end ------------------------------------------------------

using Stovenic::Player::SeatInput;
using Stovenic::UI::MenuPanelUI;

// What the test's player on `seat` does while frame `frame` is played: walks one way or another
// (never aslant, so the stick's bytes are exact), dashes now and then, and presses start every
// 50 frames: at the title's menu, in the middle of the level and at the game-over menu.
net::SeatInput Played(int seat, std::uint32_t frame) {
    constexpr std::int8_t kWalks[][2] = {{0, 0}, {127, 0}, {-127, 0}, {0, 127}, {0, -127}};
    const auto& walk = kWalks[(frame / 40 + static_cast<std::uint32_t>(seat)) % 5];
    std::uint8_t buttons = 0;
    if ((frame + 25u * static_cast<std::uint32_t>(seat)) % 50 == 0) buttons |= SeatInput::Start;
    if (frame % 70 == static_cast<std::uint32_t>(seat)) buttons |= SeatInput::Dash;
    return {walk[0], walk[1], buttons};
}

// The input of a seat in frame `frame` as every device plays it: what its player did the input
// delay before (the delay stays at its least, no round trip being measured).
net::SeatInput Delivered(int seat, std::uint32_t frame) {
    const auto delay = static_cast<std::uint32_t>(play::LockstepSession::kMinDelay);
    return frame < delay ? net::SeatInput{} : Played(seat, frame - delay);
}

// What one device of a room of two saw from the start to the room's end.
struct Ending {
    std::vector<std::pair<std::uint32_t, std::uint64_t>> hashes;  // as sent to the relay
    std::uint32_t gameOverFrame = 0;  // the frame the game-over menu opened in
    std::uint32_t frames = 0;
    std::uint64_t finalHash = 0;
    std::string result;
};

// One device of the room on `seat`, with the kitchen as shipped and a level of a few seconds,
// the test playing the relay and the other device, the room's game played frame by frame.
Ending PlayToTheEnd(int seat) {
    constexpr int kLevelSeconds = 4;
    constexpr std::uint32_t kMostFrames = 60 * 40;
    const Device local{Device::Kind::KeyboardLeft, 0};
    const int other = 3 - seat;
    engine::SteppedClock clock;
    engine::World world{clock};
    EXPECT_TRUE(testsupport::LoadShippedKitchen(world));
    const std::string title = world.GetScene().Name();
    play::Seats seats{world};
    play::StickFeed stick{world};
    RoomGame room{world, clock, seats, stick};
    world.AddHook(engine::World::Hook::BeforeInput, [&] {
        room.DeliverInputs();
        seats.Frame();
    });
    auto owned = std::make_unique<FakeRoomLink>();
    FakeRoomLink& link = *owned;
    link.answerPings = false;
    room.Connect(std::move(owned), seat == 1 ? "" : kCode);
    link.toClient.push_back(FakeRoomLink::Welcome(seat == 1, seat - 1, 2));
    link.toClient.push_back(FakeRoomLink::Start(2));
    room.Poll();
    room.Poll();
    Ending ending;
    EXPECT_TRUE(room.Lockstep());
    if (!room.Lockstep()) return ending;
    GameManager::LevelData()->durationTime = kLevelSeconds;
    const auto* input = world.GetScene().FindFirstActive<engine::PlayerInput>();
    EXPECT_EQ(Stovenic::UI::ControlHints::Text(*const_cast<engine::PlayerInput*>(input),
                                               Stovenic::UI::ControlHints::Device::Keyboard)
                  .find("pause"),
              std::string::npos)
        << "a room's game offers no pause";

    bool levelStarted = false;
    for (std::uint32_t frame = 0; room.Lockstep() && frame < kMostFrames; ++frame) {
        link.toClient.push_back(FakeRoomLink::Input(other - 1, frame, Delivered(other, frame)));
        room.Poll();
        const net::SeatInput mine = Played(seat, frame);
        seats.Stick(local, {mine.stickX / 127.0f, mine.stickY / 127.0f});
        if (mine.buttons & SeatInput::Start) seats.Press(local, SeatInput::Start);
        if (mine.buttons & SeatInput::Dash) seats.Press(local, SeatInput::Dash);
        if (!room.PlayFrame()) {
            ADD_FAILURE() << "frame " << frame << " could not be played";
            break;
        }
        if (!room.Lockstep()) break;
        const MenuPanelUI* menus = MenuPanelUI::Instance();
        if (menus->pauseMenu.Get()->ActiveInHierarchy()) {
            ADD_FAILURE() << "a seat's start paused the room's game in frame " << frame;
            break;
        }
        levelStarted = levelStarted || GameManager::Instance()->TimeRemaining() > 0;
        const bool over = menus->gameOverMenu.Get()->ActiveInHierarchy();
        if (over && ending.gameOverFrame == 0) ending.gameOverFrame = frame;
        if (ending.gameOverFrame && (!over || MenuPanelUI::InitialMenuOpen())) {
            ADD_FAILURE() << "the game-over menu left before the room's end, frame " << frame;
            break;
        }
    }
    EXPECT_TRUE(levelStarted) << "a seat's start at the title's menu begins the level";
    for (const net::Message& sent : link.Sent(net::MessageType::Input))
        EXPECT_EQ(sent.input, Delivered(seat, sent.frame)) << "frame " << sent.frame;
    for (const net::Message& hash : link.Sent(net::MessageType::Hash))
        ending.hashes.emplace_back(hash.frame, hash.hash);

    // The room is over for this device: the result over the title, back to the menu.
    EXPECT_EQ(room.GetPhase(), Phase::Finished);
    EXPECT_TRUE(link.leftRoom);
    EXPECT_EQ(world.GetScene().Name(), title);
    EXPECT_FALSE(clock.Stepped());
    EXPECT_FALSE(Stovenic::Player::InputController::IsCoop());
    EXPECT_TRUE(Stovenic::UI::ControlHints::PauseOffered());
    EXPECT_FALSE(room.Poll());
    ending.frames = room.FinalFrames();
    ending.finalHash = room.FinalHash();
    ending.result = room.Result();
    RoomScreen screen{world};
    screen.onLeave = [&] { room.Leave(); };
    screen.Show(room, kLink);
    std::vector<engine::TextLabel*> labels;
    world.GetScene()
        .FindObject(std::string(RoomScreen::kObjectName))
        ->GetComponentsInChildren(labels, false);
    std::vector<std::string> texts;
    for (const engine::TextLabel* label : labels)
        if (!label->Text().empty()) texts.push_back(label->Text());
    EXPECT_EQ(texts,
              (std::vector<std::string>{"The level is over", ending.result, "Back to the menu"}));
    world.GetScene().FindObject("Leave")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(room.GetPhase(), Phase::Idle);
    screen.Show(room, kLink);
    EXPECT_FALSE(screen.Shown());
    return ending;
}

// Both devices of a room play the level to its end with starts pressed all along: no pause, no
// restart, the same states every second, and the room ends for both after the same frame with
// the level's result.
TEST(RoomGameEndTest, EveryDeviceEndsTheRoomAfterTheSameFrameWithTheLevelsResult) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    const bool levelSelect = Stovenic::UI::LevelSelectUI::Enabled();
    const Ending first = PlayToTheEnd(1);
    const Ending second = PlayToTheEnd(2);
    Stovenic::UI::LevelSelectUI::SetEnabled(levelSelect);

    ASSERT_GT(first.gameOverFrame, 0u) << "the level ended in the room";
    EXPECT_EQ(first.frames,
              first.gameOverFrame + 1 + play::LockstepSession::kResultSeconds * RoomGame::kFps);
    EXPECT_GE(first.hashes.size(), first.frames / play::LockstepSession::kHashInterval);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.gameOverFrame, second.gameOverFrame);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.finalHash, second.finalHash);
    EXPECT_EQ(first.result, second.result);
    EXPECT_TRUE(std::regex_match(
        first.result,
        std::regex(
            "Time over! The kitchen scored -?[0-9]+ points? and earned [0-3] of 3 stars\\.")))
        << first.result;
}

TEST(RoomAddressTest, ReadsThePagesLinkTheRelaysAddressOrAServer) {
    struct Case {
        const char* text;
        bool ok;
        const char* relay;  // for a room of 3 when it makes one
        const char* page;   // the link of the room 23456789ABCDE
    };
    const Case cases[] = {
        {"http://192.168.1.5:8080/room/23456789ABCDE", true, "ws://192.168.1.5:8080/23456789ABCDE",
         "http://192.168.1.5:8080/room/23456789ABCDE"},
        {"ws://127.0.0.1:9000/23456789ABCDE", true, "ws://127.0.0.1:9000/23456789ABCDE",
         "http://127.0.0.1:9000/room/23456789ABCDE"},
        {"http://[::1]:8080", true, "ws://[::1]:8080/new?players=3",
         "http://[::1]:8080/room/23456789ABCDE"},
        {"http://kitchen.lan:8080/", true, "ws://kitchen.lan:8080/new?players=3", nullptr},
        {"ws://kitchen.lan:8080/new", true, "ws://kitchen.lan:8080/new?players=3", nullptr},
        {"http://kitchen.lan:8080/room/not-a-code", false, nullptr, nullptr},
        {"http://kitchen.lan:8080/23456789ABCD", false, nullptr, nullptr},
        {"https://kitchen.lan/room/23456789ABCDE", false, nullptr, nullptr},
        {"kitchen.lan:8080", false, nullptr, nullptr},
        {"http:///room/23456789ABCDE", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        play::RoomAddress address;
        std::string why;
        ASSERT_EQ(play::RoomAddress::Parse(c.text, address, why), c.ok) << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(address.RelayUrl(3), c.relay);
        if (c.page) {
            EXPECT_EQ(address.PageLink(kCode), c.page);
        }
    }
}

}  // namespace
