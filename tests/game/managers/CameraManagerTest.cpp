/*
 * Checks which camera is on, and when and from where the star glow flies, as the focus moves
 * between two chefs and the menu. The fixture builds cameras, star and manager; the tests then
 * drive the manager by direct calls or through the input controller's avatar switch. What a focus
 * does depends on what was focused before it, so the order of calls in each test matters. A flight
 * shows at once as one more star play with the star at its starting chef, and running frames then
 * carries it to the other.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/tween/TweenSystem.h"
#include "game/managers/CameraManager.h"
#include "tests/support/ChefFixture.h"

namespace {

using Stovenic::Managers::CameraManager;
using testsupport::ChefFixture;
using testsupport::kFrame;

// The chefs' kitchen with the three cameras, the dolly target and the star glow.
class CameraManagerTest : public ChefFixture {
  protected:
    // Each reference is set on the manager before Start, so nothing runs with a half-wired
    // manager. The chefs come from the base fixture and already exist when their transforms are
    // handed to the cameras.
    CameraManagerTest() {
        camera1 = Camera("VirtualCamera1", chef1.object->transform());
        camera2 = Camera("VirtualCamera2", chef2.object->transform());
        dolly = Camera("DollyCamera", nullptr);
        dollyTarget = scene().CreateObject("DollyTarget")->transform();
        star = scene().CreateObject("StarGlow")->AddComponent<engine::ParticleEffect>();
        // With play-on-enable off, a playing star in the tests can only be the manager's doing.
        star->playOnEnable = false;
        manager = scene().CreateObject("Cameras")->AddComponent<CameraManager>();
        manager->virtualCamera1 = camera1;
        manager->virtualCamera2 = camera2;
        manager->dollyCamera = dolly;
        manager->dollyCameraTarget = dollyTarget;
        manager->starGlowParticleSystem = star;
        Start();
    }

    engine::VirtualCamera* Camera(const char* name, engine::Transform* follow) {
        auto* camera = scene().CreateObject(name)->AddComponent<engine::VirtualCamera>();
        camera->follow = follow;
        return camera;
    }
    static bool On(const engine::Component* c) { return c->gameObject()->ActiveSelf(); }
    engine::Vec3 StarPosition() const { return star->transform()->Position(); }
    // Lets the star fly for `seconds` of real time.
    void Fly(float seconds) { RunSeconds(seconds); }
    // The level start of the game flow: the menu camera first, then the first avatar.
    void StartLevel() {
        manager->SwitchDollyCamera();
        manager->FocusFirstPlayer();
        EnableGameplay();
    }

    engine::VirtualCamera* camera1 = nullptr;
    engine::VirtualCamera* camera2 = nullptr;
    engine::VirtualCamera* dolly = nullptr;
    engine::Transform* dollyTarget = nullptr;
    engine::ParticleEffect* star = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, AtCreationTheStarGlowsOnTheFirstChef) {
    EXPECT_TRUE(star->IsPlaying());
    EXPECT_EQ(StarPosition().x, chef1.Position().x);
    EXPECT_EQ(StarPosition().z, chef1.Position().z);
}

TEST_F(CameraManagerTest, TheMenuCameraIsTheOnlyOneOnAndItsFocusFliesNoStar) {
    manager->SwitchDollyCamera();
    EXPECT_TRUE(On(dolly));
    EXPECT_TRUE(dollyTarget->gameObject()->ActiveSelf());
    EXPECT_FALSE(On(camera1));
    EXPECT_FALSE(On(camera2));

    // Counted after the switch to the menu camera, so the comparison covers the focus call alone.
    const int plays = star->PlayCount();
    manager->FocusFirstPlayer();
    EXPECT_EQ(star->PlayCount(), plays);
    EXPECT_FALSE(On(dolly));
    EXPECT_FALSE(dollyTarget->gameObject()->ActiveSelf());
    EXPECT_TRUE(On(camera1));
    EXPECT_FALSE(On(camera2));
}

TEST_F(CameraManagerTest, EverySwitchBetweenChefsFliesTheStarIn075Seconds) {
    StartLevel();  // the first avatar's activation arrives after the menu focus: one flight
    Fly(1.0f);
    const int plays = star->PlayCount();

    struct Leg {
        const testsupport::Chef* from;
        const testsupport::Chef* to;
        bool firstCameraOn;
    };
    // Each leg starts where the one before it ended; StartLevel leaves the first chef focused, so
    // the first leg goes from chef 1 to chef 2.
    const Leg legs[] = {{&chef1, &chef2, false}, {&chef2, &chef1, true}, {&chef1, &chef2, false}};
    for (std::size_t i = 0; i < std::size(legs); ++i) {
        SCOPED_TRACE(testing::Message() << "switch " << i + 1);
        input->HandleSwitchAvater();
        EXPECT_EQ(star->PlayCount(), plays + static_cast<int>(i) + 1);
        // No frame has run since the switch, so the star must already have been put back on the
        // chef being left.
        EXPECT_EQ(StarPosition().z, legs[i].from->Position().z);
        EXPECT_EQ(On(camera1), legs[i].firstCameraOn);
        EXPECT_EQ(On(camera2), !legs[i].firstCameraOn);

        // At 1/64 s a frame this is 24 frames, and the two halves together make the full 0.75 s of
        // the flight.
        Fly(0.375f);  // halfway along a smooth curve: halfway there
        const float middle = (legs[i].from->Position().z + legs[i].to->Position().z) * 0.5f;
        EXPECT_NEAR(StarPosition().z, middle, 0.05f);
        Fly(0.375f);
        EXPECT_NEAR(StarPosition().z, legs[i].to->Position().z, 1e-4f);
    }
}

TEST_F(CameraManagerTest, FocusingTheSameChefTwiceStillFliesFromTheOther) {
    manager->FocusFirstPlayer();
    const int plays = star->PlayCount();
    manager->FocusFirstPlayer();
    EXPECT_EQ(star->PlayCount(), plays + 1);
    // The start is the other chef, not the star's own position or the chef already in focus.
    EXPECT_EQ(StarPosition().z, chef2.Position().z);
}

TEST_F(CameraManagerTest, TheStarDoesNotChaseAChefThatMovesDuringTheFlight) {
    manager->FocusFirstPlayer();
    input->EnableGameplayControls();
    input->EnableFirstPlayerController();
    Fly(1.0f);
    // Taken before the switch, because the stick moves chef 2 away while the star is still in the
    // air.
    const engine::Vec3 target = chef2.Position();
    input->HandleSwitchAvater();
    SetStick(1.0f, 0.0f);  // chef 2 walks off along +X
    Fly(1.0f);
    // Guards the two checks below: had chef 2 stayed put, they would pass even for a star that
    // follows its target.
    EXPECT_GT(chef2.Position().x, target.x + 1.0f);
    EXPECT_NEAR(StarPosition().x, target.x, 1e-4f);
    EXPECT_NEAR(StarPosition().z, target.z, 1e-4f);
}

TEST_F(CameraManagerTest, AnUnexpectedIndexOnlyWarnsAndTheNextFocusFliesNoStar) {
    manager->FocusFirstPlayer();
    // Raised straight on the class-wide event, because the avatar switch moves between the first
    // two chefs and would not produce this index.
    Stovenic::Player::InputController::OnSwitchPlayerController.Raise(
        CameraManager::PlayerControllerIndex::Third);
    EXPECT_EQ(log.Count("[CameraManager] Unexpected player controller index"), 1);
    EXPECT_TRUE(On(camera1));
    EXPECT_FALSE(On(camera2));

    // Remembered like any other: not an avatar, so the next focus is not a flight.
    Stovenic::Player::InputController::OnSwitchPlayerController.Raise(
        CameraManager::PlayerControllerIndex::None);
    const int plays = star->PlayCount();
    manager->FocusFirstPlayer();
    EXPECT_EQ(star->PlayCount(), plays);
}

TEST_F(CameraManagerTest, OpeningTheMenuAfterALevelMakesTheNextFocusStarless) {
    StartLevel();
    input->HandleSwitchAvater();
    manager->SwitchDollyCamera();
    EXPECT_TRUE(On(dolly));
    EXPECT_FALSE(On(camera1));
    EXPECT_FALSE(On(camera2));
    // Counted after the switch between chefs and the return to the menu, so the flight made during
    // the level is left out.
    const int plays = star->PlayCount();
    manager->FocusFirstPlayer();
    EXPECT_EQ(star->PlayCount(), plays);
}

TEST_F(CameraManagerTest, ADisabledManagerNoLongerFollowsTheSwitches) {
    manager->FocusFirstPlayer();
    manager->SetEnabled(false);
    // The input still switches, but the cameras stay as the last focus left them because the
    // disabled manager does not react to the event.
    input->HandleSwitchAvater();  // to the second avatar
    EXPECT_TRUE(On(camera1));
    EXPECT_FALSE(On(camera2));
}

}  // namespace
