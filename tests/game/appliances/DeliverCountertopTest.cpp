/*
 * Plates put on a delivery counter leave play at once, and two static events tell the game what
 * happened: one hands over the plate, the other reports food offered without one. The fixture
 * hangs its own recording callables on both events. The tests then put items down through a fake
 * avatar and compare the records with where the plate ended up and what the avatar still holds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/StationFixture.h"

namespace {

using namespace testsupport;

class DeliverCountertopTest : public StationFixture {
  protected:
    // All members below are initialised before this body runs, so the events receive addresses of
    // recorders that are ready for use.
    DeliverCountertopTest() {
        counter = MakeDelivery({3.0f, 0.0f, 0.0f});
        DeliverCountertop::OnPlateDropped.AddCallable(&onDropped);
        DeliverCountertop::OnPlateMissing.AddCallable(&onMissing);
        Tick();
    }
    ~DeliverCountertopTest() override {
        // The events belong to the class and outlive this fixture, while the callables are its
        // members. Left registered, they would be dangling pointers in the next test that delivers
        // a plate.
        DeliverCountertop::OnPlateDropped.RemoveCallable(&onDropped);
        DeliverCountertop::OnPlateMissing.RemoveCallable(&onMissing);
    }

    // A snapshot taken inside the event call. The plate is far away by the time PutDownOn returns,
    // so its place at the announcement can't be read afterwards.
    struct Handed {
        Plate* plate;
        engine::Vec3 position;  // where the plate was when the game heard of it
        engine::Transform* parent;
    };
    struct OnDropped {
        std::vector<Handed>* handed;
        void operator()(Plate* plate) {
            handed->push_back(
                {plate, plate->transform()->Position(), plate->transform()->Parent()});
        }
    };
    struct OnMissing {
        int* count;
        void operator()() { ++*count; }
    };

    DeliverCountertop* counter = nullptr;
    FakeAvatar chef{scene(), "Chef"};
    std::vector<Handed> handed;
    int missing = 0;
    OnDropped onDropped{&handed};
    OnMissing onMissing{&missing};
};

TEST_F(DeliverCountertopTest, TakesEveryPlateAnnouncesItAtTheCounterAndSendsItAway) {
    Plate* plates[] = {MakePlate(), MakeSoupPlate(), MakeDirtyPlate()};
    for (Plate* plate : plates) {
        SCOPED_TRACE(handed.size());
        // Sounds and star bursts add up over the loop, so each round compares with its own start.
        const long long soundsBefore = SoundsPlayed();
        const int starsBefore = counter->starParticle->PlayCount();
        chef.Give(plate);
        EXPECT_TRUE(chef.PutDownOn(counter));
        EXPECT_TRUE(chef.HandsEmpty());
        ASSERT_EQ(handed.back().plate, plate);
        EXPECT_EQ(handed.back().position, counter->Slot()->Position());
        EXPECT_EQ(handed.back().parent, nullptr);
        EXPECT_EQ(PositionOf(plate), (engine::Vec3{10000.0f, 10000.0f, 10000.0f}));
        EXPECT_EQ(counter->starParticle->PlayCount(), starsBefore + 1);
        EXPECT_EQ(SoundsPlayed(), soundsBefore + 1);
    }
    EXPECT_EQ(handed.size(), 3u);
    EXPECT_FALSE(plates[1]->IsEmpty());  // the counter does not judge what it takes
    EXPECT_EQ(missing, 0);
}

TEST_F(DeliverCountertopTest, EveryBareIngredientOfferedAsksForAPlate) {
    Ingredient* tomato = MakeProcessed(IngredientType::Tomato);
    chef.Give(tomato);
    EXPECT_FALSE(chef.PutDownOn(counter));
    EXPECT_FALSE(chef.PutDownOn(counter));
    EXPECT_EQ(missing, 2);
    EXPECT_EQ(chef.Held(), tomato);
    EXPECT_TRUE(handed.empty());
}

TEST_F(DeliverCountertopTest, RefusesAPotWithSoupAndAnythingElseWithoutAnyEvent) {
    Plate* soupPlate = MakeSoupPlate();
    CookingPot* pot = MakePot();
    FakeAvatar helper{scene(), "Helper"};
    helper.Give(soupPlate);
    // False means that the helper keeps the plate, not that nothing moved: the pot is finished
    // afterwards, which the refusal below needs.
    ASSERT_FALSE(pot->TryToDropIntoSlot(soupPlate));  // the soup goes back into the pot
    ASSERT_TRUE(pot->IsCookFinished());

    chef.Give(pot);
    EXPECT_FALSE(chef.PutDownOn(counter));
    EXPECT_EQ(chef.Held(), pot);
    EXPECT_FALSE(counter->TryToDropIntoSlot(MakeExtinguisher()));
    EXPECT_FALSE(counter->TryToDropIntoSlot(nullptr));
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(counter->TryToPickUpFromSlot(nullptr), nullptr);
}

TEST_F(DeliverCountertopTest, APlateIsTakenAlsoWithNobodyListening) {
    DeliverCountertop::OnPlateDropped.RemoveCallable(&onDropped);
    Plate* plate = MakePlate();
    chef.Give(plate);
    EXPECT_TRUE(chef.PutDownOn(counter));
    EXPECT_EQ(PositionOf(plate), (engine::Vec3{10000.0f, 10000.0f, 10000.0f}));
    // Registered again so that the destructor's removal has its matching entry.
    DeliverCountertop::OnPlateDropped.AddCallable(&onDropped);
}

}  // namespace
