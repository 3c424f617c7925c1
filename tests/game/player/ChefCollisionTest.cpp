#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/ChefFixture.h"

namespace {

using testsupport::ChefFixture;
using testsupport::kFrame;

// How far physics may leave a chef inside something for one step before it is pushed out.
constexpr float kPenetration = 0.01f;

struct Box {
    float minX, maxX, minZ, maxZ;
};

// A row of unit counters along +X, their near faces at z = 1.
class ChefCollisionTest : public ChefFixture {
  protected:
    void Row(int count) {
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(i);
            StaticBox("Counter" + std::to_string(i), {x, 0.5f, 1.5f}, {1.0f, 1.0f, 1.0f});
            counters.push_back({x - 0.5f, x + 0.5f, 1.0f, 2.0f});
        }
    }
    // Horizontal distance from the chef's axis to the nearest counter; the capsule spans the
    // counters' height, so less than its radius means it is inside one.
    float ClearanceToCounters(const testsupport::Chef& chef) const {
        const engine::Vec3 p = chef.Position();
        float nearest = 1e9f;
        for (const Box& b : counters) {
            const float dx = std::max({b.minX - p.x, 0.0f, p.x - b.maxX});
            const float dz = std::max({b.minZ - p.z, 0.0f, p.z - b.maxZ});
            nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
        }
        return nearest;
    }
    // Steps `seconds` and keeps the smallest clearance seen after any step.
    float WorstClearanceOver(float seconds, const testsupport::Chef& chef) {
        float worst = 1e9f;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Step(kFrame);
            worst = std::min(worst, ClearanceToCounters(chef));
        }
        return worst;
    }

    std::vector<Box> counters;
};

TEST_F(ChefCollisionTest, AChefWalkingIntoARowOfCountersSlidesAlongItAndNeverEntersOne) {
    Row(6);
    chef1.object->transform()->SetPosition({0.0f, 1.0f, -0.5f});
    Start();
    EnableGameplay();
    SetStick(0.8f, 0.6f);  // into the row and along it, over the seams between the counters

    EXPECT_GE(WorstClearanceOver(2.0f, chef1), kChefRadius - kPenetration);
    // It slid the whole length of the row at the stick's speed along it, and out past its end.
    EXPECT_GT(chef1.Position().x, 7.5f);
    EXPECT_GT(chef1.Position().z, 0.5f);
}

TEST_F(ChefCollisionTest, ADashStraightAtTheCountersStopsAtTheirFace) {
    Row(6);
    chef1.object->transform()->SetPosition({2.0f, 1.0f, -1.0f});
    Start();
    EnableGameplay();
    SetStick(0.0f, 1.0f);
    StepFrames(2);
    Perform("Dash");
    EXPECT_GE(WorstClearanceOver(0.5f, chef1), kChefRadius - kPenetration);
    EXPECT_NEAR(chef1.Position().z, 0.5f, kPenetration);
}

TEST_F(ChefCollisionTest, ChefsBlockEachOtherInsteadOfPassingThrough) {
    // Chef 2 stands still in chef 1's way.
    chef2.object->transform()->SetPosition({3.0f, 1.0f, 0.0f});
    Start();
    EnableGameplay();
    SetStick(1.0f, 0.0f);
    float closest = 1e9f;
    for (int i = 0; i < 64; ++i) {
        Step(kFrame);
        const engine::Vec3 d = chef2.Position() - chef1.Position();
        closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
    }
    EXPECT_GE(closest, 2.0f * kChefRadius - kPenetration);
    EXPECT_LT(chef1.Position().x, chef2.Position().x);
}

}  // namespace
