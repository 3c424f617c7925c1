/*
 * Checks the container behind the detector: it holds each interactable once, visits members in
 * order of entry and copes with members destroyed while inside. One test replays many random
 * operations against std::set, and the others pin single rules. Destroyed members stay in the set
 * and are visited as null until RemoveDestroyed is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/random/Random.h"
#include "game/player/InteractableSet.h"
#include "tests/support/ChefFixture.h"
#include "tests/support/WorldFixture.h"

namespace {

using Stovenic::Player::InteractableSet;
using testsupport::Interactable;
using testsupport::ProbeStation;

class InteractableSetTest : public testsupport::WorldFixture {
  protected:
    void Make(int count) {
        for (int i = 0; i < count; ++i)
            stations.push_back(scene().CreateObject("S")->AddComponent<ProbeStation>());
    }
    std::vector<Interactable*> Visited() const {
        std::vector<Interactable*> out;
        set.ForEach([&](Interactable* m) { out.push_back(m); });
        return out;
    }

    std::vector<Interactable*> stations;
    InteractableSet set;
};

// The nearest-station choice breaks ties by this order, so it must not depend on addresses.
TEST_F(InteractableSetTest, VisitsMembersInTheOrderTheyEntered) {
    Make(4);
    for (int i : {2, 0, 3, 1}) set.Add(stations[static_cast<std::size_t>(i)]);
    // The order goes from 2, 0, 3, 1 to 2, 0, 1, and the second entry puts station 3 at the end
    // rather than back in its old place.
    set.Remove(stations[3]);
    set.Add(stations[3]);
    EXPECT_EQ(Visited(), (std::vector<Interactable*>{stations[2], stations[0], stations[1], stations[3]}));
}

TEST_F(InteractableSetTest, AgreesWithAnOrderedSetOverManyAddsAndRemoves) {
    Make(200);
    std::set<Interactable*> model;
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    engine::Random random(7);
    for (int op = 0; op < 20000; ++op) {
        Interactable* s = stations[static_cast<std::size_t>(random.Range(0, 200))];
        // The upper bound is exclusive, so about one operation in three removes. Many of those hit
        // a station that is not a member, which both containers must ignore.
        if (random.Range(0, 3) == 0) {
            set.Remove(s);
            model.erase(s);
        } else {
            // Both return true only for a new member, so duplicate adds are compared as well.
            EXPECT_EQ(set.Add(s), model.insert(s).second);
        }
        ASSERT_EQ(set.Size(), model.size());
    }
    for (Interactable* s : stations) EXPECT_EQ(set.Contains(s), model.count(s) == 1);
    std::vector<Interactable*> visited = Visited();
    // The model is ordered by address and the set by entry, so the visited members are sorted
    // before comparing.
    std::sort(visited.begin(), visited.end());
    EXPECT_TRUE(std::equal(visited.begin(), visited.end(), model.begin(), model.end()));
}

TEST_F(InteractableSetTest, DestroyedMembersReadAsGoneAndAreDroppedOnRequest) {
    Make(10);
    for (Interactable* s : stations) set.Add(s);
    scene().Destroy(stations[3]->gameObject());
    scene().Destroy(stations[7]->gameObject());
    // Destruction takes effect at the end of the frame, so the members only read as gone after
    // this step.
    Step();

    EXPECT_FALSE(set.Contains(stations[3]));
    const std::vector<Interactable*> visited = Visited();
    // Visitors get null for a destroyed member and have to check for it.
    EXPECT_EQ(std::count(visited.begin(), visited.end(), nullptr), 2);
    set.RemoveDestroyed();
    EXPECT_EQ(set.Size(), 8u);
    const std::vector<Interactable*> remaining = Visited();
    EXPECT_EQ(std::count(remaining.begin(), remaining.end(), nullptr), 0);
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u, 6u, 8u, 9u}) EXPECT_TRUE(set.Contains(stations[i]));
}

TEST_F(InteractableSetTest, NothingAndNonMembersAreNoOps) {
    Make(2);
    EXPECT_FALSE(set.Add(nullptr));
    set.Remove(nullptr);
    set.Remove(stations[1]);
    EXPECT_TRUE(set.Empty());
    EXPECT_TRUE(set.Add(stations[0]));
    // A duplicate is refused and reported as false, without a second entry.
    EXPECT_FALSE(set.Add(stations[0]));
    set.Clear();
    EXPECT_FALSE(set.Contains(stations[0]));
}

}  // namespace
