#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/SteppedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/player/InputController.h"
#include "game/ui/LevelSelectUI.h"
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
