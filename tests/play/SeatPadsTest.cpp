/*
 * Feeds made-up pad states through SeatPads into Seats and checks who gets each press and when the
 * stick walks. Seat presses and menu presses land in one list, heard, so a test sees both where a
 * press went and in which order. A press depends on the frames before it, so the tests let a
 * button go with an empty frame before they press it again.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/player/InputController.h"
#include "play/SeatPads.h"
#include "play/Seats.h"
#include "tests/support/ChefFixture.h"

namespace {

using play::Device;
using play::PadFrame;
using Stovenic::Player::SeatInput;
using testsupport::ChefFixture;
using testsupport::InputController;
using testsupport::kFrame;

// A small platform's pad: four face and menu buttons, then the d-pad.
constexpr const char* kPaths[] = {
    "<Gamepad>/buttonSouth", "<Gamepad>/buttonEast", "<Gamepad>/start",     "<Gamepad>/select",
    "<Gamepad>/dpad/up",     "<Gamepad>/dpad/down",  "<Gamepad>/dpad/left", "<Gamepad>/dpad/right"};
// The values are indices into kPaths and into PadFrame::held, and kLayout names the d-pad by them:
// keep both lists in the same order.
enum PadButton { South, East, StartButton, Select, Up, Down, Left, Right };
constexpr play::PadLayout kLayout{kPaths, 8, Up, Down, Left, Right};

PadFrame Holding(std::initializer_list<int> buttons, engine::Vec2 stick = {}) {
    PadFrame frame;
    for (int b : buttons) frame.held[b] = true;
    frame.stick = stick;
    return frame;
}

// The left keys on the first chef, pad 0 on the second, the level under way; pad 1 is nobody's.
class SeatPadsTest : public ChefFixture {
  protected:
    // The first frame, with nothing held, shows pad 0 as present before a test presses anything.
    SeatPadsTest() {
        InputController::SetCoopPlayers(2);
        Start();
        EnableGameplay();
        seats.Seat(1, {Device::Kind::KeyboardLeft, 0});
        seats.Seat(2, {Device::Kind::Gamepad, 0});
        seats.onPress = [this](int seat, SeatInput::Button button) {
            heard.push_back("P" + std::to_string(seat) + " " + play::ButtonName(button));
        };
        // True only for the call that closes a showing ad: the assignment yields false, which is
        // negated, and the next call stops at adShowing.
        pads.closeAd = [this] { return adShowing && !(adShowing = false); };
        pads.menuPress = [this](int button) {
            heard.push_back(std::string("menu ") + kPaths[button]);
        };
        Frame(0, Holding({}));
    }
    // The number of players is class-wide and would outlast this fixture.
    ~SeatPadsTest() override { InputController::SetCoopPlayers(0); }

    // Takes the pad's frame by reference, so a missing pad needs a direct call of pads.Frame with
    // nullptr.
    void Frame(int pad, const PadFrame& frame, bool menu = false) {
        pads.Frame(pad, &frame, menu);
        seats.Frame();
        Step(kFrame);
    }
    // Reads the seat's input straight after the pad's frame, before seats.Frame or a step of the
    // world.
    engine::Vec2 StickOfPad0(const PadFrame& frame) {
        pads.Frame(0, &frame, false);
        const SeatInput& input = seats.Pending(2);
        return {input.stickX, input.stickY};
    }

    play::Seats seats{world};
    play::SeatPads pads{seats, kLayout};
    bool adShowing = false;
    std::vector<std::string> heard;
};

TEST_F(SeatPadsTest, AButtonPressesOnceWhileHeldAndTheStickOrDpadWalks) {
    for (int i = 0; i < 3; ++i) Frame(0, Holding({South}));
    Frame(0, Holding({}));
    // South comes first on the pad, yet Dash is heard before PickUp: the order is that of the
    // seat's buttons.
    Frame(0, Holding({South, East}));
    EXPECT_EQ(heard, (std::vector<std::string>{"P2 PickUp", "P2 Dash",
                                               "P2 PickUp"}));  // a frame's presses in button order
    Frame(1, Holding({South}));                                 // a pad nobody plays with
    EXPECT_EQ(heard.size(), 3u);

    // The stick out of its dead zone walks; inside it the d-pad does.
    EXPECT_EQ(StickOfPad0(Holding({}, {0.0f, 0.8f})), (engine::Vec2{0.0f, 0.8f}));
    // The stick's 0.1 is dropped altogether, not added: the d-pad's walk is exactly (1, 0).
    EXPECT_EQ(StickOfPad0(Holding({Right}, {0.1f, 0.1f})), (engine::Vec2{1.0f, 0.0f}));
    // A stick of length 2.83 is cut to length 1.
    const engine::Vec2 slant = StickOfPad0(Holding({}, {2.0f, 2.0f}));
    EXPECT_NEAR(slant.Length(), 1.0f, 1e-5f);
}

TEST_F(SeatPadsTest, APadThatGoesAwayHoldsTheLevelAndAButtonHeldOnReturnIsANewPress) {
    Frame(0, Holding({South}));
    // No seats.Frame follows, so the pad's absence alone has to stop the level's time.
    pads.Frame(0, nullptr, false);
    EXPECT_TRUE(input->IsWaitingForSeat());
    EXPECT_EQ(world.TimeScale(), 0.0f);
    // No frame showed South released, yet it counts as a second PickUp.
    Frame(0, Holding({South}));
    EXPECT_FALSE(input->IsWaitingForSeat());
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"P2 PickUp", "P2 PickUp"}));
}

TEST_F(SeatPadsTest, InAMenuTheFrontEndHasThePressesButASeatedPlayersStart) {
    Frame(0, Holding({South}), true);
    Frame(0, Holding({StartButton}), true);
    Frame(1, Holding({StartButton}), true);
    EXPECT_EQ(heard, (std::vector<std::string>{"menu <Gamepad>/buttonSouth", "P2 Start",
                                               "menu <Gamepad>/start"}));
    const PadFrame pushed = Holding({}, {1.0f, 0.0f});
    pads.Frame(0, &pushed, true);
    EXPECT_EQ(seats.Pending(2).stickX, 0.0f) << "the stick does not walk under a menu";

    // The full-screen ad takes the press that closes it, in a menu or not.
    heard.clear();
    adShowing = true;
    // This East only closes the ad and is not heard; after the release the next one is a Dash.
    Frame(0, Holding({East}));
    Frame(0, Holding({}));
    Frame(0, Holding({East}));
    EXPECT_EQ(heard, (std::vector<std::string>{"P2 Dash"}));
}

}  // namespace
