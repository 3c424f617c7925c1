/*
 * Builds small hierarchies in the fixture's scene, changes local or world values at one level and
 * reads the result at another, so both directions of the conversion are checked. Steps within a
 * test build on the state left by the ones before, so their order matters. The quaternion test at
 * the end needs no scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "tests/support/WorldFixture.h"

namespace {

using engine::Quat;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testsupport::WorldFixture {};

TEST_F(TransformTest, WorldPlacementFollowsParentPositionRotationAndScale) {
    auto* parent = scene().CreateObject("p")->transform();
    auto* child = scene().CreateObject("c", parent)->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quat::AngleAxis(90, Vec3::Up()));
    parent->SetLocalScale({2, 2, 2});
    // The child's offset is scaled, then turned, then moved: (0, 0, 1) becomes (0, 0, 2), then (2,
    // 0, 0), then (12, 0, 0).
    child->SetLocalPosition({0, 0, 1});
    // +Z turned 90 degrees about Y points along +X, doubled by the scale.
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});
    ExpectNear(child->Forward(), {1, 0, 0});
    // A world position is converted back through the parent: (0, 5, 0) away from it, halved by the
    // scale, gives a local (0, 2.5, 0).
    child->SetPosition({10, 5, 0});
    ExpectNear(child->Position(), {10, 5, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementOrLocalValues) {
    auto* a = scene().CreateObject("a")->transform();
    auto* b = scene().CreateObject("b")->transform();
    auto* item = scene().CreateObject("item")->transform();
    a->SetLocalPosition({1, 0, 0});
    b->SetLocalPosition({0, 3, 0});
    item->SetLocalPosition({5, 0, 0});

    // With true the world place is held and the local one is worked out anew: 5 - 1 = 4.
    item->SetParent(a, true);
    ExpectNear(item->Position(), {5, 0, 0});
    ExpectNear(item->LocalPosition(), {4, 0, 0});

    // With false the local (4, 0, 0) is carried over, so the item jumps to b's position plus that.
    item->SetParent(b, false);
    ExpectNear(item->LocalPosition(), {4, 0, 0});
    ExpectNear(item->Position(), {4, 3, 0});

    item->SetParent(nullptr, true);
    ExpectNear(item->Position(), {4, 3, 0});
    // The old parent's child list must be updated as well as the item's own link.
    EXPECT_EQ(b->ChildCount(), 0u);
}

TEST_F(TransformTest, ChildOrderAndSiblingIndex) {
    auto* p = scene().CreateObject("p")->transform();
    auto* a = scene().CreateObject("a", p)->transform();
    auto* b = scene().CreateObject("b", p)->transform();
    auto* c = scene().CreateObject("c", p)->transform();
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->GetChild(1), a);
    EXPECT_EQ(p->GetChild(2), b);
    EXPECT_EQ(a->SiblingIndex(), 1u);
    EXPECT_EQ(p->Find("b"), b);
}

TEST_F(TransformTest, ReparentingUnderItsOwnChildIsRefused) {
    auto* p = scene().CreateObject("p")->transform();
    auto* c = scene().CreateObject("c", p)->transform();
    // Accepting this would close a loop of parents, so both links must stay as they were.
    p->SetParent(c);
    EXPECT_EQ(p->Parent(), nullptr);
    EXPECT_EQ(c->Parent(), p);
}

// What is kept from a world placement (a collider's shape) is kept while the version stays, so
// every change above must move it, however many transforms in between were read or not.
TEST_F(TransformTest, PlacementVersionMovesWithEveryChangeAboveAndOnlyThen) {
    auto* top = scene().CreateObject("top")->transform();
    auto* middle = scene().CreateObject("middle", top)->transform();
    auto* leaf = scene().CreateObject("leaf", middle)->transform();
    auto* other = scene().CreateObject("other")->transform();
    // Whether the leaf's version moved across the change.
    auto moves = [&](const std::function<void()>& change) {
        const std::uint32_t before = leaf->PlacementVersion();
        change();
        return leaf->PlacementVersion() != before;
    };
    const Vec3 one = Vec3::One();
    EXPECT_TRUE(moves([&] { top->SetLocalPosition(one); })) << "top moves";
    EXPECT_TRUE(moves([&] { top->SetLocalPosition(one * 2.0f); })) << "again, middle unread";
    EXPECT_TRUE(moves([&] {
        // Read after the leaf's version was taken, so that middle is read by itself just before
        // top changes.
        middle->PlacementVersion();
        top->SetLocalPosition(one * 3.0f);
    })) << "middle read, then top moves";
    EXPECT_TRUE(moves([&] { middle->SetLocalRotation(Quat::AngleAxis(30, Vec3::Up())); }))
        << "middle turns";
    EXPECT_TRUE(moves([&] { top->SetLocalScale(one * 2.0f); })) << "top scales";
    EXPECT_TRUE(moves([&] { leaf->SetPosition(Vec3::Up()); })) << "leaf placed in the world";
    EXPECT_FALSE(moves([&] {
        top->SetLocalPosition(top->LocalPosition());
        top->SetLocalRotation(top->LocalRotation());
    })) << "top set to the same values";
    EXPECT_FALSE(moves([&] { other->SetLocalPosition(one * 5.0f); })) << "another transform";
    EXPECT_FALSE(moves([&] { middle->SetSiblingIndex(0); })) << "only a sibling order";
    // The world placement is kept here, yet the version must move, since the leaf now hangs from a
    // different line of parents.
    EXPECT_TRUE(moves([&] { middle->SetParent(other, true); })) << "middle under another parent";
    EXPECT_TRUE(moves([&] { other->SetLocalPosition(one * 6.0f); })) << "the new parent moves";
    // Relies on the reparenting two steps up: top is no longer above the leaf.
    EXPECT_FALSE(moves([&] { top->SetLocalPosition(one * 7.0f); })) << "the old parent moves";
}

TEST(QuatTest, LookRotationAndSlerp) {
    Quat q = Quat::LookRotation({1, 0, 0});
    ExpectNear(q.Rotate(Vec3::Forward()), {1, 0, 0});
    Quat half = Quat::Slerp(Quat::Identity(), q, 0.5f);
    ExpectNear(half.Rotate(Vec3::Forward()), Vec3(0.70710678f, 0, 0.70710678f));
    // Progress above 1 is held at 1; carried on, 2.0 would turn 180 degrees and give (0, 0, -1).
    ExpectNear(Quat::Slerp(Quat::Identity(), q, 2.0f).Rotate(Vec3::Forward()), {1, 0, 0});
}

}  // namespace
