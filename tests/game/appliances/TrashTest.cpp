/*
 * Checks what the bin destroys, what it merely empties, and how a dropped ingredient disappears.
 * The first test offers a table of items directly; the others let an avatar put ingredients down
 * and follow them through a Handle, which turns false once the object is gone. Shrinking and
 * removal follow scaled time while turning goes by frames, so the pause test expects them to part
 * ways.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/StationFixture.h"

namespace {

using namespace testsupport;

class TrashTest : public StationFixture {
  protected:
    TrashTest() {
        trash = MakeTrash({4.0f, 0.0f, 0.0f});
        Tick();
    }

    Trash* trash = nullptr;
    FakeAvatar chef{scene(), "Chef"};
};

TEST_F(TrashTest, WhatTheBinTakesAndWhatItOnlyEmpties) {
    struct Case {
        const char* what;
        IPickable* item;
        bool taken;
    };
    Plate* soupPlate = MakeSoupPlate();
    Plate* emptyPlate = MakePlate();
    CookingPot* soupPot = MakePot();
    {
        Plate* pouring = MakeSoupPlate();
        soupPot->TryToDropIntoSlot(pouring);  // the plate's soup goes into the pot
    }
    // The pot must hold soup beforehand, or finding it empty at the end would prove nothing.
    ASSERT_FALSE(soupPot->IsEmpty());
    CookingPot* emptyPot = MakePot();
    Ingredient* tomato = MakeProcessed(IngredientType::Tomato);
    const Case cases[] = {
        {"nothing", nullptr, false},
        {"a pot with soup", soupPot, false},
        {"an empty pot", emptyPot, false},
        {"an ingredient", tomato, true},
        {"a plate with food", soupPlate, false},
        {"an empty plate", emptyPlate, false},
        {"an extinguisher", MakeExtinguisher(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh avatar for each case starts with empty hands, so an item the bin refused earlier
        // cannot get in the way.
        FakeAvatar avatar{scene(), c.what};
        avatar.Give(c.item);
        // False means the item itself is not taken; a pot or plate with food is refused and yet
        // emptied, as the checks after the loop show.
        EXPECT_EQ(trash->TryToDropIntoSlot(c.item), c.taken);
    }
    EXPECT_TRUE(soupPot->IsEmpty());
    EXPECT_FALSE(soupPot->IsCookFinished());
    EXPECT_TRUE(emptyPot->IsEmpty());
    EXPECT_TRUE(soupPlate->IsEmpty());
    EXPECT_TRUE(emptyPlate->IsEmpty());
    EXPECT_EQ(trash->TryToPickUpFromSlot(nullptr), nullptr);
}

TEST_F(TrashTest, AnIngredientLeavesTheHandsAtOnceTurnsShrinksAndIsGoneAfterOneSecond) {
    Ingredient* tomato = MakeProcessed(IngredientType::Tomato);
    engine::Handle<Ingredient> watched = tomato;
    chef.Give(tomato);
    const double droppedAt = world.Time().time;
    ASSERT_TRUE(chef.PutDownOn(trash));
    EXPECT_TRUE(chef.HandsEmpty());
    engine::Transform* t = tomato->transform();
    EXPECT_EQ(t->Parent(), nullptr);  // detached at once, keeping its place at the slot
    EXPECT_EQ(t->Position(), trash->Slot()->Position());
    EXPECT_EQ(t->LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(tomato->GetComponent<engine::Rigidbody>()->isKinematic);

    RunSeconds(0.5);
    ASSERT_TRUE(watched);
    // The scale falls evenly from 1 to 0 over one second, so half is left after 0.5 s.
    EXPECT_NEAR(t->LocalScale().x, 0.5f, 2 * kFrame);
    EXPECT_EQ(t->Position(), trash->Slot()->Position());  // it does not fall
    // One degree a frame about its own up axis.
    const engine::Quat turned = t->Rotation();
    Tick();
    const float step = engine::Quat::Dot(turned, t->Rotation());
    // The dot product of two unit quaternions is the cosine of half the angle between them. One
    // degree gives cos(0.5°), about 0.99996, and the tolerance is tight enough to tell that from
    // no turn at all.
    EXPECT_NEAR(step, std::cos(0.5f * engine::Quat::kDegToRad), 1e-5f);

    ASSERT_TRUE(RunUntil([&] { return !watched; }, 0.6));
    EXPECT_NEAR(world.Time().time - droppedAt, 1.0, 2 * kFrame);
}

TEST_F(TrashTest, WhilePausedTheItemKeepsTurningButNeitherShrinksNorGoes) {
    Ingredient* tomato = MakeProcessed(IngredientType::Tomato);
    engine::Handle<Ingredient> watched = tomato;
    chef.Give(tomato);
    ASSERT_TRUE(chef.PutDownOn(trash));
    RunSeconds(0.25);
    world.SetTimeScale(0.0f);
    Tick();  // the frame that still carried the last scaled time
    const engine::Vec3 scale = tomato->transform()->LocalScale();
    const engine::Quat rotation = tomato->transform()->Rotation();
    RunSeconds(5.0);
    ASSERT_TRUE(watched);
    EXPECT_EQ(tomato->transform()->LocalScale(), scale);
    EXPECT_NE(tomato->transform()->Rotation(), rotation);
    world.SetTimeScale(1.0f);
    // A quarter of a second was used before the pause, so about 0.75 s remain.
    ASSERT_TRUE(RunUntil([&] { return !watched; }, 1.0));
}

TEST_F(TrashTest, SeveralIngredientsGoAtOnceEachOnItsOwnClock) {
    Ingredient* first = MakeProcessed(IngredientType::Tomato);
    Ingredient* second = MakeIngredient(IngredientType::Onion);
    engine::Handle<Ingredient> a = first, b = second;
    chef.Give(first);
    ASSERT_TRUE(chef.PutDownOn(trash));
    RunSeconds(0.5);
    chef.Give(second);
    ASSERT_TRUE(chef.PutDownOn(trash));
    // The first has half a second left and the second was only just dropped, so a shared timer
    // would remove both here.
    ASSERT_TRUE(RunUntil([&] { return !a; }, 0.6));
    EXPECT_TRUE(b);
    ASSERT_TRUE(RunUntil([&] { return !b; }, 0.6));
}

}  // namespace
