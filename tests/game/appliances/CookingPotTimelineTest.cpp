#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Slider.h"
#include "tests/support/KitchenItemsFixture.h"

namespace {

using testsupport::CookingPot;
using testsupport::FakeAvatar;
using testsupport::Hob;
using testsupport::IngredientType;
using testsupport::kFrame;
using testsupport::Plate;
using testsupport::TestShelf;

constexpr IngredientType T = IngredientType::Tomato;
constexpr const char* Burned = "[CookingPot] The food is burned!";

// A hob with a pot on it, one frame into the game, and a chef who fills and moves the pot.
class CookingPotTimelineTest : public testsupport::KitchenItemsFixture {
  protected:
    CookingPotTimelineTest() {
        hob = MakeHob({0.0f, 0.0f, 0.0f}, true);
        spareHob = MakeHob({4.0f, 0.0f, 0.0f});
        pot = PotOn(*hob);
        Tick();
    }

    void AddTomatoes(int count) {
        for (int i = 0; i < count; ++i) {
            chef.Give(MakeProcessed(T));
            ASSERT_TRUE(chef.PutDownOn(hob));
        }
    }
    double Now() const { return world.Time().time; }
    // Runs until `done`, answering the game time it took; a negative answer when it never held.
    double SecondsUntil(const std::function<bool()>& done, double maxSeconds) {
        const double start = Now();
        return RunUntil(done, maxSeconds) ? Now() - start : -1.0;
    }
    // Runs until the next beep; answers the game time it took.
    double SecondsToNextBeep(double maxSeconds = 2.0) {
        const long long before = SoundsPlayed();
        return SecondsUntil([&] { return SoundsPlayed() > before; }, maxSeconds);
    }

    bool CheckEnabled() const { return pot->greenCheckPopup->Enabled(); }
    float CheckScale() const { return pot->greenCheckPopup->transform()->LocalScale().x; }
    bool WarningShown() const { return pot->warningPopup->Enabled(); }
    float WarningScale() const { return pot->warningPopup->transform()->LocalScale().x; }
    bool SliderShown() const { return pot->slider->gameObject()->ActiveSelf(); }
    bool WhiteSmoke() const { return pot->whiteSmoke->gameObject()->ActiveSelf(); }
    bool BlackSmoke() const { return pot->blackSmoke->gameObject()->ActiveSelf(); }
    bool InBurnProcess() const { return WhiteSmoke() && !pot->IsBurned(); }

    // Three tomatoes of 6 s each, cooked through: the burn process has just begun.
    void CookThreeTomatoes() {
        AddTomatoes(3);
        ASSERT_GT(SecondsUntil([&] { return pot->IsCookFinished(); }, 20.0), 0.0);
    }

    Hob* hob = nullptr;
    Hob* spareHob = nullptr;
    CookingPot* pot = nullptr;
    FakeAvatar chef{scene(), "Chef"};
};

TEST_F(CookingPotTimelineTest,
       ThreeTomatoesCookEighteenSecondsThenTheCheckPopsAndTheWarningsBegin) {
    AddTomatoes(3);
    EXPECT_TRUE(SliderShown());
    RunSeconds(9.0);
    EXPECT_NEAR(pot->slider->Value(), 0.5f, 0.01f);
    EXPECT_FALSE(pot->IsCookFinished());

    const double cooked = SecondsUntil([&] { return pot->IsCookFinished(); }, 12.0);
    EXPECT_NEAR(9.0 + cooked, 18.0, 2 * kFrame);
    const double burnStart = Now();
    EXPECT_FALSE(SliderShown());
    EXPECT_TRUE(WhiteSmoke());
    EXPECT_TRUE(CheckEnabled());

    // The check grows to full size, stays two seconds and shrinks away.
    RunSeconds(0.3);
    EXPECT_EQ(CheckScale(), 1.0f);
    RunSeconds(1.9);
    EXPECT_EQ(CheckScale(), 1.0f);
    RunSeconds(0.35);
    EXPECT_EQ(CheckScale(), 0.0f);
    EXPECT_FALSE(WarningShown());

    // The warning sign comes at 4 s of burn time and beeps for the first time just after 4.5 s.
    ASSERT_GT(SecondsToNextBeep(3.0), 0.0);
    const double firstBeep = Now() - burnStart;
    // Burn time runs one frame ahead of this clock: the burn's first step counts its own frame.
    EXPECT_NEAR(firstBeep, 4.5, 2 * kFrame);
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(SoundsPlayed(), 1);
    EXPECT_EQ(world.Audio().Requests().back().clip, beep);
    EXPECT_EQ(world.Audio().Requests().back().volume, 1.0f);
}

TEST_F(CookingPotTimelineTest,
       TheWarningPulsesFasterPhaseByPhaseAndTheSoupBurnsAtTwelvePointThree) {
    CookThreeTomatoes();
    const engine::Color cookedColor = pot->liquidMaterial->MainColor();
    const double burnStart = Now();

    // Every frame until the soup burns: when each beep came, and the liquid colour at 10.8 s.
    std::vector<double> beeps;
    engine::Color at10_8;
    float firstPulse = 0.0f;  // the sign's size two frames after the first beep
    long long played = SoundsPlayed();
    while (!pot->IsBurned() && Now() - burnStart < 13.0) {
        Tick();
        const double t = Now() - burnStart;
        if (SoundsPlayed() > played) beeps.push_back(t);
        played = SoundsPlayed();
        if (std::abs(t - 10.8) < kFrame / 2) at10_8 = pot->liquidMaterial->MainColor();
        if (beeps.size() == 1 && std::abs(t - beeps[0] - 2 * kFrame) < 1e-9)
            firstPulse = WarningScale();
    }
    ASSERT_TRUE(pot->IsBurned());
    EXPECT_NEAR(Now() - burnStart, 12.3, 2 * kFrame);

    // Gaps between beeps of one phase: just over 0.5 s, 0.2 s and 0.1 s. The counter carries
    // over between phases, so the first gap of a phase is left out.
    struct Phase {
        double from;
        double until;
        double every;
    };
    int checked = 0;
    for (Phase phase : {Phase{4.0, 6.3, 0.5}, Phase{6.8, 9.3, 0.2}, Phase{9.5, 12.3, 0.1}}) {
        for (std::size_t i = 1; i < beeps.size(); ++i) {
            if (beeps[i - 1] < phase.from || beeps[i] >= phase.until) continue;
            const double gap = beeps[i] - beeps[i - 1];
            EXPECT_GT(gap, phase.every) << "at " << beeps[i];
            EXPECT_LT(gap, phase.every + 2 * kFrame) << "at " << beeps[i];
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
    EXPECT_NEAR(beeps.front(), 4.5, 2 * kFrame);
    EXPECT_NEAR(firstPulse, 1.15f, 0.01f);

    // In the last phase the liquid darkens toward the burn colour.
    const engine::Color expected = engine::Color::Lerp(cookedColor, pot->burnLiquid, 0.5f);
    EXPECT_NEAR(at10_8.r, expected.r, 0.01f);
    EXPECT_NEAR(at10_8.g, expected.g, 0.01f);
    EXPECT_NEAR(at10_8.b, expected.b, 0.01f);

    EXPECT_EQ(log.Count(Burned), 1);
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(WhiteSmoke());
    EXPECT_TRUE(BlackSmoke());
    EXPECT_EQ(pot->ingredientUISlots[0]->GetSprite(), burnIcon);
    EXPECT_TRUE(pot->ingredientUISlots[0]->Enabled());
    EXPECT_FALSE(pot->ingredientUISlots[1]->Enabled());
    EXPECT_FALSE(pot->ingredientUISlots[2]->Enabled());
    const engine::Color last = pot->liquidMaterial->MainColor();
    EXPECT_NEAR(last.r, pot->burnLiquid.r, 0.01f);
    EXPECT_NEAR(last.g, pot->burnLiquid.g, 0.01f);

    // Nothing more happens on the hob: no further beep, no second burn.
    const long long total = SoundsPlayed();
    RunSeconds(3.0);
    EXPECT_EQ(SoundsPlayed(), total);
    EXPECT_EQ(log.Count(Burned), 1);
}

TEST_F(CookingPotTimelineTest, ABurnedSoupCanOnlyBeEmptied) {
    CookThreeTomatoes();
    ASSERT_GT(SecondsUntil([&] { return pot->IsBurned(); }, 13.0), 0.0);

    // Poured through the hob onto a clean plate: refused, the pot stays burned.
    Plate* plate = MakePlate();
    chef.Give(plate);
    EXPECT_FALSE(chef.PutDownOn(hob));
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_EQ(pot->TryToPickUpFromSlot(plate), nullptr);
    EXPECT_TRUE(plate->IsEmpty());
    chef.PutDownOn(nullptr);

    // Taken off and put back, it stays as it is.
    ASSERT_TRUE(chef.TakeFrom(hob));
    ASSERT_TRUE(chef.PutDownOn(spareHob));
    RunSeconds(1.0);
    EXPECT_TRUE(pot->IsBurned());
    EXPECT_FALSE(SliderShown());
    EXPECT_FALSE(WhiteSmoke());

    // What the trash does with a pot.
    pot->EmptyPan();
    EXPECT_TRUE(pot->IsEmpty());
    EXPECT_FALSE(pot->IsBurned());
    EXPECT_FALSE(pot->IsCookFinished());
    EXPECT_FALSE(BlackSmoke());
    EXPECT_TRUE(pot->ingredientUISlots[1]->Enabled());
    EXPECT_EQ(pot->ingredientUISlots[0]->GetSprite(), plusIcon);
}

// A burn process that was paused goes on where it stood: the warning is back at once, and the
// check, which belongs to the moment cooking finished, does not pop again.
TEST_F(CookingPotTimelineTest, ABurnProcessResumedAtFiveSecondsShowsTheWarningAndNoFreshCheck) {
    CookThreeTomatoes();
    RunSeconds(5.0);
    ASSERT_TRUE(WarningShown());

    ASSERT_TRUE(chef.TakeFrom(hob));
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(CheckEnabled());
    const long long beeps = SoundsPlayed();
    RunSeconds(2.0);  // off the hob nothing moves on
    EXPECT_EQ(SoundsPlayed(), beeps);
    EXPECT_FALSE(pot->IsBurned());

    ASSERT_TRUE(chef.PutDownOn(spareHob));
    EXPECT_TRUE(WarningShown());  // within the first step
    for (int i = 0; i < 32; ++i) {
        Tick();
        EXPECT_FALSE(CheckEnabled());
        EXPECT_EQ(CheckScale(), 0.0f);
    }
    // And it burns after the 7.3 s that were left.
    const double left = SecondsUntil([&] { return pot->IsBurned(); }, 10.0);
    EXPECT_NEAR(0.5 + left, 7.3, 3 * kFrame);
}

// The burn process that follows a stopped one is a fresh one again and shows the check.
TEST_F(CookingPotTimelineTest, AnIngredientAddedDuringTheBurnProcessCancelsItAndCookingResumes) {
    AddTomatoes(2);
    ASSERT_GT(SecondsUntil([&] { return !SliderShown(); }, 13.0), 0.0);
    // Twelve seconds for two tomatoes: not a soup, but the burn process starts with the check.
    EXPECT_FALSE(pot->IsCookFinished());
    EXPECT_TRUE(WhiteSmoke());
    EXPECT_TRUE(CheckEnabled());
    RunSeconds(4.2);
    ASSERT_TRUE(WarningShown());

    AddTomatoes(1);
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(CheckEnabled());
    EXPECT_TRUE(SliderShown());
    // Cooking goes on from the 12 s reached, now toward 18 s.
    EXPECT_NEAR(pot->slider->Value(), 12.0f / 18.0f, 0.01f);
    const long long beeps = SoundsPlayed();
    const double cooked = SecondsUntil([&] { return pot->IsCookFinished(); }, 8.0);
    EXPECT_NEAR(cooked, 6.0, 2 * kFrame);
    EXPECT_EQ(SoundsPlayed(), beeps);
    const double freshStart = Now();

    EXPECT_TRUE(CheckEnabled());
    RunSeconds(0.3);
    EXPECT_EQ(CheckScale(), 1.0f);
    // The burn time started again from zero: a safe phase first, then the first beep after 4.5 s.
    ASSERT_GT(SecondsToNextBeep(5.0), 0.0);
    EXPECT_NEAR(Now() - freshStart, 4.5, 2 * kFrame);
}

TEST_F(CookingPotTimelineTest, APotOfTwoBurnsWithoutEverBeingFinished) {
    AddTomatoes(2);
    ASSERT_GT(SecondsUntil([&] { return !SliderShown(); }, 13.0), 0.0);
    const double burned = SecondsUntil([&] { return pot->IsBurned(); }, 13.0);
    EXPECT_NEAR(burned, 12.3, 2 * kFrame);
    EXPECT_FALSE(pot->IsCookFinished());
    EXPECT_EQ(log.Count(Burned), 1);
}

TEST_F(CookingPotTimelineTest, TakingACookingPotOffPausesItAndAnotherHobContinuesTheCook) {
    AddTomatoes(3);
    RunSeconds(5.0);
    ASSERT_TRUE(chef.TakeFrom(hob));
    const float progress = pot->slider->Value();
    RunSeconds(3.0);
    EXPECT_TRUE(SliderShown());  // shown and frozen while carried
    EXPECT_EQ(pot->slider->Value(), progress);

    ASSERT_TRUE(chef.PutDownOn(spareHob));
    EXPECT_EQ(pot->Slot()->Parent()->Parent(), spareHob->Slot());
    EXPECT_NEAR(pot->slider->Value(), progress, 0.002f);

    // Paused game: nothing cooks.
    world.SetTimeScale(0.0f);
    RunSeconds(2.0);
    EXPECT_NEAR(pot->slider->Value(), progress, 0.002f);
    world.SetTimeScale(1.0f);

    const double rest = SecondsUntil([&] { return pot->IsCookFinished(); }, 15.0);
    EXPECT_NEAR(5.0 + rest, 18.0, 3 * kFrame);
}

TEST_F(CookingPotTimelineTest, ASoupPouredBackIntoAPotOnTheHobWaitsUntilThePotIsPutOnAgain) {
    Plate* plate = MakePlate();
    plate->AddIngredients(Soup(T));
    chef.Give(plate);
    EXPECT_FALSE(chef.PutDownOn(hob));
    chef.PutDownOn(nullptr);
    ASSERT_TRUE(pot->IsCookFinished());
    RunSeconds(15.0);
    EXPECT_FALSE(WhiteSmoke());
    EXPECT_FALSE(pot->IsBurned());
    EXPECT_EQ(SoundsPlayed(), 0);

    ASSERT_TRUE(chef.TakeFrom(hob));
    ASSERT_TRUE(chef.PutDownOn(hob));
    EXPECT_TRUE(WhiteSmoke());
    EXPECT_TRUE(CheckEnabled());
    const double burned = SecondsUntil([&] { return pot->IsBurned(); }, 13.0);
    EXPECT_NEAR(burned, 12.3, 2 * kFrame);
}

TEST_F(CookingPotTimelineTest, AMixedPotCooksButCannotBePoured) {
    for (IngredientType kind : {IngredientType::Onion, T, IngredientType::Mushroom}) {
        chef.Give(MakeProcessed(kind));
        ASSERT_TRUE(chef.PutDownOn(hob));
    }
    ASSERT_GT(SecondsUntil([&] { return pot->IsCookFinished(); }, 20.0), 0.0);
    Plate* plate = MakePlate();
    chef.Give(plate);
    log.Clear();
    EXPECT_FALSE(chef.PutDownOn(hob));
    EXPECT_FALSE(chef.PutDownOn(hob));
    EXPECT_TRUE(plate->IsEmpty());
    EXPECT_EQ(pot->Ingredients().size(), 3u);
    EXPECT_EQ(
        log.Count("[Plate] Soup with mixed ingredients! You must thrash it away! What a waste!"),
        2);
}

}  // namespace
