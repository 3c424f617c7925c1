#include "play/Bot.h"

#include <algorithm>
#include <limits>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/world/World.h"
#include "game/model/IPickable.h"
#include "game/model/Ingredient.h"
#include "game/model/SoupRule.h"
#include "game/player/InteractableController.h"
#include "play/InputRecorder.h"
#include "play/Nearest.h"
#include "play/Seats.h"
#include "play/StickFeed.h"

namespace play {

namespace {

using Stovenic::Data::IngredientStatus;
using Stovenic::Data::IngredientTypeName;
using Stovenic::Model::Ingredient;
using Stovenic::Model::IPickable;
using Stovenic::Model::SoupRule;
using Stovenic::Player::InteractableController;

// A pot this close to done gets a plate brought before anything else is started.
constexpr float kServeLead = 7.0f;
// Seconds between two start presses on the main menu (the game looks once a second).
constexpr double kStartPressInterval = 0.5;
// Frames the chef in control must have stood without needing the stick before it is handed
// to the other chef, so a chef between a press and its next walk keeps it.
constexpr int kHandOverFrames = 4;
// An idle chef standing where another works steps aside after this long (game seconds).
constexpr double kParkAfter = 0.5;
// Playing one chef: the shortest turn the other player gets once it has taken control (game
// seconds). After that the bot takes control back as soon as its chef needs it.
constexpr double kOtherPlayersTurn = 2.5;
// How far the bot pushes the stick: short of the rim, so that a script that replays the game
// reads back the very same deflection (a script clamps longer ones).
constexpr float kStickReach = 0.999f;
// A shared game: a chef whose way another chef has blocked this long (game seconds, a little
// longer for each later chef, so two blocked chefs do not step aside at once) steps aside.
constexpr double kGiveWayAfter = 1.0;
constexpr double kGiveWayStagger = 0.4;
constexpr float kStepAsideSeconds = 3.0f;
// Beside a player: a station they faced this lately (game seconds) is theirs.
constexpr double kPartnerLookSeconds = 3.0;
// A plate that took a pot's whole contents holds this many ingredients.
constexpr std::size_t kPotHolds = KitchenView::Pot::MaxNumberIngredients;

template <typename T>
T* Held(const KitchenView::Chef* chef) {
    return chef ? dynamic_cast<T*>(chef->CurrentPickable()) : nullptr;
}

bool HandsEmpty(const engine::Handle<KitchenView::Chef>& chef) {
    return chef && !chef->CurrentPickable();
}

Bot::Chefs ChefsOf(Bot::Plays plays) {
    return plays == Bot::Plays::BothChefs   ? Bot::kFirstTwoChefs
           : plays == Bot::Plays::FirstChef ? Bot::ChefBit(1)
                                            : Bot::ChefBit(2);
}

// The solo game's chef played alone, or -1 for both.
int SoloChef(Bot::Chefs chefs) {
    return chefs == Bot::ChefBit(1) ? 0 : chefs == Bot::ChefBit(2) ? 1 : -1;
}

}  // namespace

Bot::Bot(engine::World& world, StickFeed& stick, Plays plays, play::Seats* seats)
    : Bot(world, stick, ChefsOf(plays), seats) {}

Bot::Bot(engine::World& world, StickFeed& stick, Chefs chefs, play::Seats* seats)
    : world_(world),
      stick_(stick),
      plays_(seats ? chefs & ((1u << kMostChefs) - 1) : chefs & kFirstTwoChefs),
      own_(SoloChef(plays_)),
      chefs_{{world, map_, 0}, {world, map_, 1}, {world, map_, 2}, {world, map_, 3}},
      seats_(seats) {
    // Alone on a chef, the bot presses its buttons only while they are on the screen.
    if (own_ >= 0 && !seats_) chefs_[own_].SetPressesOutOfControl(false);
    if (seats_)
        for (int i = 0; i < kMostChefs; ++i)
            if (PlaysChef(i)) chefs_[i].SetSeat(seats_, i + 1);
}

void Bot::AlsoPlay(int number) {
    const int chef = number - 1;
    if (!seats_ || chef < 0 || chef >= kMostChefs || PlaysChef(chef)) return;
    plays_ |= ChefBit(number);
    chefs_[chef].SetSeat(seats_, number);
    chefs_[chef].Clear();
    plans_[chef] = {};
    idleSince_[chef] = world_.Time().time;
}

void Bot::KnowOf(const Bot& other) {
    if (&other == this) return;
    for (const Bot* peer : peers_)
        if (peer == &other) return;
    peers_.push_back(&other);
    allPlans_.reserve(kMostChefs * (peers_.size() + 1));
}

// Its own plans first, then those of the bots it knows of.
std::span<const Bot::Plan> Bot::Plans() const {
    if (peers_.empty()) return plans_;
    allPlans_.assign(std::begin(plans_), std::end(plans_));
    for (const Bot* peer : peers_)
        for (int i = 0; i < kMostChefs; ++i)
            if (peer->PlaysChef(i) && !PlaysChef(i)) allPlans_.push_back(peer->plans_[i]);
    return allPlans_;
}

void Bot::SetInputDelay(int frames) {
    for (BotChef& chef : chefs_) chef.SetInputDelay(frames);
}

void Bot::SetRecorder(InputRecorder* recorder) {
    recorder_ = recorder;
    for (BotChef& chef : chefs_) chef.SetRecorder(recorder);
}

void Bot::HoldStick(engine::Vec2 value) {
    if (recorder_ && (!stickHeld_ || !(value == stickValue_)))
        recorder_->Stick(world_.Time().realTime, value);
    stickHeld_ = true;
    stickValue_ = value;
    stick_.Hold(value);
}

void Bot::ReleaseStick() {
    if (recorder_ && stickHeld_) recorder_->Release(world_.Time().realTime);
    stickHeld_ = false;
    stick_.Release();
}

void Bot::PerformAction(const char* name) {
    if (recorder_) recorder_->Action(world_.Time().realTime, name);
    world_.Input().PerformAction(name);
}

// --- Frame ------------------------------------------------------------------------------------

void Bot::Frame() {
    if (!view_.IsReady() && !Refresh()) return;
    const bool playing = view_.ChefAt(0)->IsActive() || view_.ChefAt(1)->IsActive();
    if (playing != playing_) {
        playing_ = playing;
        for (int i = 0; i < kMostChefs; ++i) {
            chefs_[i].Clear();
            plans_[i] = {};
        }
        lastActive_ = -1;
        switchFrames_ = 0;
    }
    if (!playing) {
        ReleaseStick();
        if (pressesStart_) PressStartAtMenu();
        return;
    }
    Play();
}

bool Bot::Refresh() {
    if (!view_.Refresh(world_.GetScene())) return false;
    std::vector<engine::Vec3> stations;
    for (const auto& s : view_.Stations())
        if (const Station* station = s.Get()) stations.push_back(station->transform()->Position());
    map_.Build(stations);
    for (int i = 0; i < kMostChefs; ++i) {
        chefs_[i].SetController(view_.ChefAt(i));
        chefs_[i].Clear();
        plans_[i] = {};
    }
    playing_ = false;
    return true;
}

void Bot::PressStartAtMenu() {
    const auto* menus = view_.Menus();
    const engine::GameObject* initial = menus ? menus->initialMenu.Get() : nullptr;
    if (!initial || !initial->ActiveInHierarchy()) return;
    const double now = world_.Time().realTime;
    if (now < nextStartPress_) return;
    nextStartPress_ = now + kStartPressInterval;
    if (!seats_) {
        PerformAction("Start@Menu");
        return;
    }
    // A shared game starts from a seat: the solo start would leave it.
    int seat = 1;
    while (seat < kMostChefs && !PlaysSeat(seat)) ++seat;
    if (recorder_) recorder_->Action(now, "Start@Menu", seat);
    seats_->Press({play::Device::Kind::Robot, seat}, Stovenic::Player::SeatInput::Start);
}

void Bot::Play() {
    ChooseForIdleChefs();
    if (seats_) {
        PlayTogether();
        return;
    }
    const int active = view_.ChefAt(0)->IsActive() ? 0 : 1;
    for (int i = 0; i < 2; ++i)
        if (PlaysChef(i)) chefs_[i].Tick(i == active && switchFrames_ == 0, OtherChefCells(i));
    if (own_ < 0)
        Drive(active);
    else
        DriveOwnChef(active);
}

void Bot::ChooseForIdleChefs() {
    if (HasPartners()) {
        WatchPartners();
        AvoidTakenBoards();
        LeaveJobsToPartners();
    }
    const double now = world_.Time().time;
    for (int i = 0; i < kMostChefs; ++i) {
        if (!PlaysChef(i) || !InKitchen(i) || !chefs_[i].IsIdle()) continue;
        if (chefs_[i].Failed())
            engine::Log::Info("[Bot] ", Name(i), " gave up: ", chefs_[i].Doing());
        const bool wasBusy = plans_[i].job != Plan::Job::None;
        plans_[i] = {};
        chefs_[i].Clear();
        if (wasBusy) idleSince_[i] = now;
        Choose(i);
    }
}

void Bot::PlayTogether() {
    GiveWay();
    for (int i = 0; i < kMostChefs; ++i) {
        if (!PlaysChef(i) || !InKitchen(i)) continue;
        // A chef whose player left stands still; nothing the bot does moves it.
        const KitchenView::Chef* chef = view_.ChefAt(i);
        chefs_[i].Tick(chef && chef->IsActive(), OtherChefCells(i));
        SteerSeat(i, chefs_[i].WantsToMove() ? chefs_[i].Steer() * kStickReach : engine::Vec2{});
    }
}

void Bot::SteerSeat(int chef, engine::Vec2 value) {
    const bool held = value.SqrLength() > 0.0f;
    if (recorder_ && held && (!seatStickHeld_[chef] || !(value == seatStick_[chef])))
        recorder_->Stick(world_.Time().realTime, value, chef + 1);
    if (recorder_ && !held && seatStickHeld_[chef])
        recorder_->Release(world_.Time().realTime, chef + 1);
    seatStickHeld_[chef] = held;
    seatStick_[chef] = value;
    seats_->Stick({play::Device::Kind::Robot, chef + 1}, value);
}

const std::vector<Cell>& Bot::OtherChefCells(int chef) {
    otherCells_.clear();
    for (int i = 0; i < kMostChefs; ++i)
        if (i != chef && InKitchen(i)) otherCells_.push_back(chefs_[i].CurrentCell());
    return otherCells_;
}

bool Bot::InKitchen(int chef) const {
    const KitchenView::Chef* c = view_.ChefAt(chef);
    return c && c->gameObject()->ActiveInHierarchy();
}

// --- Beside other chefs ------------------------------------------------------------------

bool Bot::HasPartners() const {
    for (int i = 0; i < kMostChefs; ++i)
        if (IsPartner(i)) return true;
    return false;
}

void Bot::WatchPartners() {
    for (int i = 0; i < kMostChefs; ++i)
        if (IsPartner(i)) WatchPartner(i);
}

void Bot::WatchPartner(int partner) {
    const KitchenView::Chef* chef = view_.ChefAt(partner);
    engine::Handle<Plate>& partnerPlate = partnerPlates_[partner];
    if (auto* plate = dynamic_cast<Plate*>(chef->CurrentPickable())) partnerPlate = plate;
    if (const Plate* plate = partnerPlate.Get(); plate && !plate->IsClean()) partnerPlate = {};
    const InteractableController* detector = chef->GetInteractableController();
    Station* faced = detector ? detector->CurrentInteractable() : nullptr;
    if (!faced) return;
    const double now = world_.Time().time;
    Look* looks = partnerLooks_[partner];
    Look* slot = &looks[0];
    for (Look* look = looks; look != looks + kLooks; ++look) {
        if (look->station == faced) {
            slot = look;
            break;
        }
        if (look->time < slot->time) slot = look;
    }
    slot->station = faced;
    slot->time = now;
}

// A station a partner faced in the last seconds, or one holding the plate they carried.
bool Bot::PartnerUses(const Station* station) const {
    if (!seats_ || !station || !HasPartners()) return false;
    const double now = world_.Time().time;
    for (int p = 0; p < kMostChefs; ++p) {
        if (!IsPartner(p)) continue;
        for (const Look& look : partnerLooks_[p])
            if (look.station == station && now - look.time < kPartnerLookSeconds) return true;
        const Plate* plate = partnerPlates_[p].Get();
        if (plate && KitchenView::HeldBy<Plate>(*station) == plate) return true;
    }
    return false;
}

bool Bot::PartnerNear(const Station* station) const {
    if (!seats_ || !station) return false;
    for (int p = 0; p < kMostChefs; ++p)
        if (IsPartner(p) && PartnerNear(station, p)) return true;
    return false;
}

// The hob the partner's clean plate is nearest to: the soup they are about to serve.
bool Bot::PartnerNear(const Station* station, int p) const {
    const KitchenView::Chef* partner = view_.ChefAt(p);
    const Plate* plate = Held<Plate>(partner);
    if (!plate || !plate->IsClean() || !plate->IsEmpty()) return false;
    const engine::Vec3 at = partner->transform()->Position();
    const float mine = KitchenMap::FlatDistance(station->transform()->Position(), at);
    for (const auto& h : view_.Hobs())
        if (const auto* hob = h.Get();
            hob && hob != station && view_.PotOn(*hob) &&
            KitchenMap::FlatDistance(hob->transform()->Position(), at) < mine)
            return false;
    return true;
}

// A partner carrying an unchopped ingredient takes it to the empty board nearest to them; that
// board is theirs when they are nearer to it than `chef` (of two as near, the lower chef's).
// Every bot reads the same kitchen, so two bots agree whose a board is.
bool Bot::PartnerHeadsFor(const Board* board, int chef) const {
    if (!seats_ || !board) return false;
    const engine::Vec3 at = board->transform()->Position();
    const float mine = KitchenMap::FlatDistance(at, chefs_[chef].Position());
    for (int p = 0; p < kMostChefs; ++p) {
        if (!IsPartner(p)) continue;
        const KitchenView::Chef* partner = view_.ChefAt(p);
        const Ingredient* held = Held<Ingredient>(partner);
        if (!held || held->Status() != IngredientStatus::Raw) continue;
        const engine::Vec3 there = partner->transform()->Position();
        const float theirs = KitchenMap::FlatDistance(at, there);
        if (theirs > mine || (theirs == mine && p > chef)) continue;
        Nearest<const Board*> nearest(there);
        for (const auto& handle : view_.Boards())
            if (const Board* b = handle.Get(); b && !KitchenView::HeldBy<Ingredient>(*b))
                nearest.Offer(b, b->transform()->Position());
        if (nearest.Best() == board) return true;
    }
    return false;
}

// A chef still carrying its ingredient to a board that another chef has filled or reaches
// first takes it to another free board, instead of waiting for that one until it gives up.
void Bot::AvoidTakenBoards() {
    for (int i = 0; i < kMostChefs; ++i) {
        Plan& plan = plans_[i];
        const Board* board = plan.board.Get();
        Pot* pot = plan.pot.Get();
        if (!PlaysChef(i) || plan.job != Plan::Job::Prepare || !board || !pot) continue;
        const Ingredient* held = Held<Ingredient>(view_.ChefAt(i));
        if (!held || held->Status() != IngredientStatus::Raw || held->Type() != plan.kind) continue;
        if (!KitchenView::HeldBy<Ingredient>(*board) && !PartnerHeadsFor(board, i)) continue;
        Board* other = FreeBoard(chefs_[i].Position(), i, board);
        if (!other) continue;
        Plan moved = plan;
        moved.board = other;
        Give(i, moved,
             std::string("takes the ") + IngredientTypeName(plan.kind) + " to " +
                 other->gameObject()->Name() + ": " + board->gameObject()->Name() + " is taken",
             ChopAndBring(i, *other, *pot));
    }
}

// Only the chef in control walks. It keeps the stick while it needs it; once it stands still
// at its work, the stick goes to the other chef if that one has somewhere to go.
void Bot::Drive(int active) {
    BotChef& mover = chefs_[active];
    BotChef& other = chefs_[1 - active];
    if (switchFrames_ > 0) {
        --switchFrames_;
        ReleaseStick();
        return;
    }
    if (mover.WantsToMove()) {
        moverStillFrames_ = 0;
        HoldStick(mover.Steer() * kStickReach);
        return;
    }
    ReleaseStick();
    ++moverStillFrames_;
    const bool handOver = mover.IsWaiting() || moverStillFrames_ >= kHandOverFrames;
    if (other.WantsToMove() && handOver && mover.IsStill()) {
        PerformAction("SwitchAvatar");
        switchFrames_ = 2;
        moverStillFrames_ = 0;
    }
}

// Playing one chef beside another player: the bot steers only while its chef is in control.
// When the other player has taken the stick, the bot lets go of it, and takes control back
// once its chef needs it and the other player has had its turn; control the other chef had
// from the level's start is taken at once.
void Bot::DriveOwnChef(int active) {
    const double now = world_.Time().time;
    if (active != own_ && lastActive_ != active) otherTurnSince_ = lastActive_ < 0 ? -1e9 : now;
    lastActive_ = active;
    BotChef& own = chefs_[own_];
    if (switchFrames_ > 0) {
        --switchFrames_;
        ReleaseStick();
        return;
    }
    if (active == own_) {
        if (own.WantsToMove())
            HoldStick(own.Steer() * kStickReach);
        else
            ReleaseStick();
        return;
    }
    if (stickHeld_) ReleaseStick();
    if (!own.WantsControl() || now - otherTurnSince_ < kOtherPlayersTurn) return;
    PerformAction("SwitchAvatar");
    switchFrames_ = 2;
}

bool Bot::Give(int chef, Plan plan, std::string what, std::vector<Step> steps) {
    engine::Log::Info("[Bot] ", Name(chef), " ", what);
    plans_[chef] = plan;
    chefs_[chef].Assign(std::move(what), std::move(steps));
    return true;
}

void Bot::Choose(int chef) {
    if (TryRecover(chef)) return;
    if (TryClearBurned(chef)) return;
    if (TryServe(chef, true)) return;
    if (TryWash(chef, true)) return;
    if (TryPrepare(chef)) return;
    if (TryServe(chef, false)) return;
    if (TryWash(chef, false)) return;
    TryPark(chef);
}

// --- Jobs ----------------------------------------------------------------------------------------

// Whatever the chef still carries from a job that went wrong finds its place first.
bool Bot::TryRecover(int chef) {
    const engine::Handle<KitchenView::Chef> self = view_.ChefAt(chef);
    IPickable* held = self ? self->CurrentPickable() : nullptr;
    if (!held) return false;
    const engine::Vec3 here = chefs_[chef].Position();
    auto emptyHands = [self] { return HandsEmpty(self); };
    Plan plan;
    plan.job = Plan::Job::Recover;

    if (auto* plate = dynamic_cast<Plate*>(held)) {
        const engine::Handle<Plate> p = plate;
        if (!plate->IsEmpty() && plate->IsClean() && SoupRule::IsSoup(plate->Ingredients()))
            return Give(chef, plan, "hands a soup in",
                        {Go(view_.Delivery()), PickUp(view_.Delivery(), emptyHands)});
        if (!plate->IsEmpty())
            return Give(chef, plan, "scrapes a plate",
                        {Go(view_.Bin()), PickUp(view_.Bin(), [p] { return !p || p->IsEmpty(); })});
        if (!plate->IsClean())
            return Give(chef, plan, "takes a dirty plate to the sink",
                        {Go(view_.Sink()), PickUp(view_.Sink(), emptyHands)});
        if (Station* counter = EmptyCounter(here))
            return Give(chef, plan, "puts a clean plate down",
                        {Go(counter), PickUp(counter, emptyHands)});
        return false;
    }
    if (auto* ingredient = dynamic_cast<Ingredient*>(held)) {
        const Kind kind = ingredient->Type();
        if (ingredient->Status() == IngredientStatus::Processed) {
            for (const auto& handle : view_.Pots()) {
                Pot* pot = handle.Get();
                Kind planned;
                if (!pot || pot->IsBurned() || !view_.HobUnder(*pot) ||
                    !PlannedKind(*pot, planned) || planned != kind ||
                    Committed(*pot) >= Pot::MaxNumberIngredients)
                    continue;
                plan.job = Plan::Job::Prepare;
                plan.kind = kind;
                plan.pot = pot;
                std::vector<Step> steps;
                AddDropIntoPot(steps, chef, *pot);
                return Give(
                    chef, plan,
                    std::string("brings a chopped ") + IngredientTypeName(kind) + " to the pot",
                    std::move(steps));
            }
        }
        return Give(chef, plan, "throws an ingredient away",
                    {Go(view_.Bin()), PickUp(view_.Bin(), emptyHands)});
    }
    if (dynamic_cast<Pot*>(held)) {
        for (const auto& h : view_.Hobs())
            if (auto* hob = h.Get(); hob && !view_.PotOn(*hob))
                return Give(chef, plan, "puts a pot back on a hob",
                            {Go(hob), PickUp(hob, emptyHands)});
        return false;
    }
    if (Station* counter = EmptyCounter(here))
        return Give(chef, plan, "puts something down", {Go(counter), PickUp(counter, emptyHands)});
    return false;
}

// A burned pot is emptied into the bin and put back on its hob.
bool Bot::TryClearBurned(int chef) {
    const engine::Handle<KitchenView::Chef> self = view_.ChefAt(chef);
    for (const auto& handle : view_.Pots()) {
        Pot* pot = handle.Get();
        if (!pot || !pot->IsBurned() || Busy(*pot, Plan::Job::ClearBurned)) continue;
        auto* hob = view_.HobUnder(*pot);
        if (!hob || PartnerUses(hob)) continue;
        const engine::Handle<Pot> p = pot;
        Plan plan;
        plan.job = Plan::Job::ClearBurned;
        plan.pot = pot;
        return Give(chef, plan, "empties a burned pot",
                    {Go(hob), PickUp(hob, [self, p] { return Held<Pot>(self.Get()) == p.Get(); }),
                     Go(view_.Bin()), PickUp(view_.Bin(), [p] { return !p || p->IsEmpty(); }),
                     Go(hob), PickUp(hob, [self] { return HandsEmpty(self); })});
    }
    return false;
}

// A full pot gets a clean plate brought to it; the chef waits for the soup, pours it and hands
// it in.
bool Bot::TryServe(int chef, bool urgentOnly) {
    const engine::Handle<KitchenView::Chef> self = view_.ChefAt(chef);
    Pot* best = nullptr;
    float bestLeft = std::numeric_limits<float>::max();
    for (const auto& handle : view_.Pots()) {
        Pot* pot = handle.Get();
        if (!pot || pot->IsBurned() || !pot->IsFull() || !view_.HobUnder(*pot) ||
            Busy(*pot, Plan::Job::Serve) || Busy(*pot, Plan::Job::ClearBurned) ||
            PartnerUses(view_.HobUnder(*pot)) || PartnerNear(view_.HobUnder(*pot)))
            continue;
        const float left = CookTimeLeft(*pot);
        if (urgentOnly && left > kServeLead) continue;
        if (left < bestLeft) {
            best = pot;
            bestLeft = left;
        }
    }
    if (!best) return false;
    Station* source = CleanPlateSource(chefs_[chef].Position());
    if (!source) return TryWash(chef, false);

    auto* hob = view_.HobUnder(*best);
    const engine::Handle<Pot> p = best;
    Plan plan;
    plan.job = Plan::Job::Serve;
    plan.pot = best;
    plan.plateSource = source;
    auto holdsCleanPlate = [self] {
        const Plate* plate = Held<Plate>(self.Get());
        return plate && plate->IsClean() && plate->IsEmpty();
    };
    auto soupReady = [p] { return !p || p->IsCookFinished() || p->IsBurned() || p->IsEmpty(); };
    auto poured = [self] {
        const Plate* plate = Held<Plate>(self.Get());
        return plate && plate->Ingredients().size() == kPotHolds;
    };
    Kind kind = Kind::Onion;
    KitchenView::KindIn(*best, kind);
    return Give(chef, plan,
                std::string("serves the ") + IngredientTypeName(kind) + " soup of " +
                    best->gameObject()->Name(),
                {Go(source), PickUp(source, holdsCleanPlate), Go(hob),
                 Wait(hob, soupReady, {}, 40.0f), PickUp(hob, poured), Go(view_.Delivery()),
                 PickUp(view_.Delivery(), [self] { return HandsEmpty(self); })});
}

// Dirty plates go from the dish tray into the sink and are washed there.
bool Bot::TryWash(int chef, bool onlyWhenOutOfPlates) {
    auto* sink = view_.Sink();
    auto* tray = view_.Tray();
    if (!sink || !tray || HasJob(Plan::Job::Wash) || PartnerUses(sink) || PartnerUses(tray))
        return false;
    const bool onTray = !tray->DirtyPlates().empty();
    const bool inSink = !sink->DirtyPlates().empty();
    if (!onTray && !inSink) return false;
    if (onlyWhenOutOfPlates && CleanPlateSource(chefs_[chef].Position())) return false;

    const engine::Handle<KitchenView::Chef> self = view_.ChefAt(chef);
    const engine::Handle<Stovenic::Appliances::Sink> s = sink;
    std::vector<Step> steps;
    if (onTray) {
        steps.push_back(Go(tray));
        steps.push_back(PickUp(tray, [self] { return Held<Plate>(self.Get()) != nullptr; }));
        steps.push_back(Go(sink));
        steps.push_back(PickUp(sink, [self] { return HandsEmpty(self); }));
    } else {
        steps.push_back(Go(sink));
    }
    auto allClean = [s] { return !s || s->DirtyPlates().empty(); };
    steps.push_back(
        Interact(sink, [s] { return !s || s->HasUnfinishedPlate() || s->DirtyPlates().empty(); }));
    steps.push_back(Wait(
        sink, allClean, [s] { return s ? s->CurrentCleaningTime() : 0.0f; }, 30.0f));
    Plan plan;
    plan.job = Plan::Job::Wash;
    return Give(chef, plan, "washes the dirty plates", std::move(steps));
}

// One ingredient for a pot: from its crate to a free board, chopped, and into the pot. A pot
// that has begun a soup is finished first; an empty pot starts the soup of the oldest order no
// pot is cooking for yet.
bool Bot::TryPrepare(int chef) {
    Pot* target = nullptr;
    Kind kind = Kind::Onion;
    int bestCommitted = -1;
    for (const auto& handle : view_.Pots()) {
        Pot* pot = handle.Get();
        Kind planned;
        if (!pot || pot->IsBurned() || pot->IsCookFinished() || !view_.HobUnder(*pot) ||
            Busy(*pot, Plan::Job::ClearBurned) || !PlannedKind(*pot, planned) ||
            PartnerUses(view_.HobUnder(*pot)))
            continue;
        const int committed = Committed(*pot);
        if (committed >= Pot::MaxNumberIngredients || committed <= bestCommitted) continue;
        target = pot;
        kind = planned;
        bestCommitted = committed;
    }
    if (!target) {
        Kind wanted;
        if (!UncoveredKind(wanted)) return false;
        for (const auto& handle : view_.Pots()) {
            Pot* pot = handle.Get();
            Kind planned;
            if (!pot || !pot->IsEmpty() || pot->IsBurned() || !view_.HobUnder(*pot) ||
                PlannedKind(*pot, planned) || Busy(*pot, Plan::Job::ClearBurned) ||
                PartnerUses(view_.HobUnder(*pot)))
                continue;
            target = pot;
            kind = wanted;
            break;
        }
    }
    if (!target) return false;
    auto* crate = view_.CrateOf(kind);
    if (!crate) return false;
    Board* board = FreeBoard(crate->transform()->Position(), chef);
    if (!board) return false;

    const engine::Handle<KitchenView::Chef> self = view_.ChefAt(chef);
    auto holdsRaw = [self, kind] {
        const Ingredient* i = Held<Ingredient>(self.Get());
        return i && i->Type() == kind;
    };
    std::vector<Step> steps = {Go(crate), PickUp(crate, holdsRaw)};
    for (Step& step : ChopAndBring(chef, *board, *target)) steps.push_back(std::move(step));
    Plan plan;
    plan.job = Plan::Job::Prepare;
    plan.kind = kind;
    plan.pot = target;
    plan.board = board;
    return Give(chef, plan,
                std::string("prepares a ") + IngredientTypeName(kind) + " for " +
                    target->gameObject()->Name() + " on " + board->gameObject()->Name(),
                std::move(steps));
}

std::vector<Bot::Step> Bot::ChopAndBring(int chef, Board& board, Pot& pot) {
    const engine::Handle<KitchenView::Chef> self = view_.ChefAt(chef);
    const engine::Handle<Board> b = &board;
    auto onBoard = [b] { return b ? KitchenView::HeldBy<Ingredient>(*b.Get()) : nullptr; };
    auto chopStarted = [b, onBoard] {
        const Ingredient* i = onBoard();
        return !b || b->HasUnfinishedChop() || (i && i->Status() == IngredientStatus::Processed);
    };
    auto chopped = [b, onBoard] {
        const Ingredient* i = onBoard();
        return !b || (!b->HasUnfinishedChop() && i && i->Status() == IngredientStatus::Processed);
    };
    auto holdsChopped = [self] {
        const Ingredient* i = Held<Ingredient>(self.Get());
        return i && i->Status() == IngredientStatus::Processed;
    };
    std::vector<Step> steps = {
        Go(&board),
        PickUp(&board, [self] { return HandsEmpty(self); }),
        Interact(&board, chopStarted),
        Wait(&board, chopped, [b] { return b ? b->CurrentProcessTime() : 0.0f; }),
        PickUp(&board, holdsChopped),
    };
    AddDropIntoPot(steps, chef, pot);
    return steps;
}

void Bot::AddDropIntoPot(std::vector<Step>& steps, int chef, Pot& pot) {
    const engine::Handle<KitchenView::Chef> self = view_.ChefAt(chef);
    auto* hob = view_.HobUnder(pot);
    steps.push_back(Go(hob));
    steps.push_back(PickUp(hob, [self] { return HandsEmpty(self); }));
}

void Bot::LeaveJobsToPartners() {
    for (int i = 0; i < kMostChefs; ++i) {
        if (!PlaysChef(i) || !PartnerTookOver(i)) continue;
        engine::Log::Info("[Bot] ", Name(i), " leaves it to another chef: ", chefs_[i].Doing());
        plans_[i] = {};
        chefs_[i].Clear();
    }
}

bool Bot::PartnerTookOver(int chef) const {
    const Plan& plan = plans_[chef];
    const KitchenView::Chef* self = view_.ChefAt(chef);
    const Pot* pot = plan.pot.Get();
    switch (plan.job) {
        case Plan::Job::Serve: {
            // Until its plate holds the soup: another chef poured it, or is nearer with a plate.
            const Plate* plate = Held<Plate>(self);
            if (plate && !plate->IsEmpty()) return false;
            const auto* hob = pot ? view_.HobUnder(*pot) : nullptr;
            return pot && (!pot->IsFull() || (hob && PartnerServesFirst(*hob, chef)));
        }
        case Plan::Job::Wash: {
            if (Held<Plate>(self)) return false;  // it brings plates to the sink: it goes on
            for (int p = 0; p < kMostChefs; ++p) {
                if (!IsPartner(p)) continue;
                const InteractableController* eyes = view_.ChefAt(p)->GetInteractableController();
                const Station* faced = eyes ? eyes->CurrentInteractable() : nullptr;
                if (faced && (faced == view_.Sink() || faced == view_.Tray()) &&
                    !chefs_[chef].Faces(faced))
                    return true;
            }
            return false;
        }
        case Plan::Job::Prepare: {
            // Filled, or begun with another kind, before its ingredient came; never while the
            // ingredient is on the board (it would stay there).
            const Board* board = plan.board.Get();
            if (!Held<Ingredient>(self) && board && KitchenView::HeldBy<Ingredient>(*board))
                return false;
            Kind in;
            const bool otherKind = pot && KitchenView::KindIn(*pot, in) && in != plan.kind;
            return pot && (pot->IsFull() || otherKind);
        }
        default:
            return false;
    }
}

// A partner with a clean empty plate who is nearer to the hob than `chef` (of two as near, the
// lower chef) and has no other soup nearer: they serve it.
bool Bot::PartnerServesFirst(const Station& hob, int chef) const {
    const engine::Vec3 at = hob.transform()->Position();
    const float mine = KitchenMap::FlatDistance(at, chefs_[chef].Position());
    for (int p = 0; p < kMostChefs; ++p) {
        if (!IsPartner(p) || !PartnerNear(&hob, p)) continue;
        const float theirs = KitchenMap::FlatDistance(at, view_.ChefAt(p)->transform()->Position());
        if (theirs < mine || (theirs == mine && p < chef)) return true;
    }
    return false;
}

void Bot::GiveWay() {
    for (int i = 0; i < kMostChefs; ++i) {
        if (!PlaysChef(i) || !InKitchen(i) ||
            chefs_[i].WaitedForWay() < kGiveWayAfter + kGiveWayStagger * i)
            continue;
        Cell aside;
        if (FreeCellAside(i, aside)) chefs_[i].StepAside(aside, kStepAsideSeconds);
    }
}

// The nearest floor cell, other than its own, where no station is worked from and no chef
// stands.
bool Bot::FreeCellAside(int chef, Cell& cell) {
    const Cell here = chefs_[chef].CurrentCell();
    const std::vector<Cell>& others = OtherChefCells(chef);
    Nearest<Cell> nearest(chefs_[chef].Position());
    for (int x = -8; x <= 8; ++x)
        for (int z = -8; z <= 8; ++z) {
            const Cell c{x, z};
            if (!(c == here) && map_.IsFloor(c) && !IsStand(c) &&
                std::find(others.begin(), others.end(), c) == others.end())
                nearest.Offer(c, KitchenMap::Centre(c));
        }
    if (!nearest.Found()) return false;
    cell = nearest.Best();
    return true;
}

// An idle chef standing where stations are worked from steps into the middle of the kitchen.
bool Bot::TryPark(int chef) {
    const Cell here = chefs_[chef].CurrentCell();
    if (!IsStand(here) || world_.Time().time - idleSince_[chef] < kParkAfter) return false;
    Step walk;
    walk.kind = Step::Kind::Walk;
    if (!FreeCellAside(chef, walk.cell)) return false;
    walk.limitSeconds = 5.0f;
    Plan plan;
    plan.job = Plan::Job::Park;
    return Give(chef, plan, "steps aside", {walk});
}

// --- Reading the kitchen -------------------------------------------------------------------

// Ingredients in the pot and on their way to it.
int Bot::Committed(const Pot& pot) const {
    int n = static_cast<int>(pot.Ingredients().size());
    for (const Plan& plan : Plans())
        if (plan.job == Plan::Job::Prepare && plan.pot == &pot) ++n;
    return n;
}

bool Bot::PlannedKind(const Pot& pot, Kind& kind) const {
    if (KitchenView::KindIn(pot, kind)) return true;
    for (const Plan& plan : Plans())
        if (plan.job == Plan::Job::Prepare && plan.pot == &pot) return kind = plan.kind, true;
    return false;
}

bool Bot::Busy(const Pot& pot, Plan::Job job) const {
    for (const Plan& plan : Plans())
        if (plan.job == job && plan.pot == &pot) return true;
    return false;
}

bool Bot::HasJob(Plan::Job job) const {
    for (const Plan& plan : Plans())
        if (plan.job == job) return true;
    return false;
}

// The empty board nearest to `near` that no chef has taken, other than `besides`.
Bot::Board* Bot::FreeBoard(engine::Vec3 near, int chef, const Board* besides) const {
    Nearest<Board*> nearest(near);
    for (const auto& handle : view_.Boards()) {
        Board* board = handle.Get();
        if (!board || board == besides || KitchenView::HeldBy<Ingredient>(*board) ||
            PartnerUses(board) || PartnerHeadsFor(board, chef))
            continue;
        bool reserved = false;
        for (const Plan& plan : Plans()) reserved = reserved || plan.board == board;
        if (!reserved) nearest.Offer(board, board->transform()->Position());
    }
    return nearest.Best();
}

// Where a clean plate can be had that no other chef is already fetching: a counter holding
// one, or the sink's stack of washed plates.
Bot::Station* Bot::CleanPlateSource(engine::Vec3 near) const {
    Nearest<Station*> nearest(near);
    auto fetching = [this](const Station* station) {
        int n = 0;
        for (const Plan& plan : Plans())
            if (plan.job == Plan::Job::Serve && plan.plateSource == station) ++n;
        return n;
    };
    for (const auto& handle : view_.Counters())
        if (auto* counter = handle.Get();
            counter && view_.CleanPlateOn(*counter) && !fetching(counter) && !PartnerUses(counter))
            nearest.Offer(counter, counter->transform()->Position());
    if (auto* sink = view_.Sink())
        if (static_cast<int>(sink->CleanPlates().size()) > fetching(sink) && !PartnerUses(sink))
            nearest.Offer(sink, sink->transform()->Position());
    return nearest.Best();
}

Bot::Station* Bot::EmptyCounter(engine::Vec3 near) const {
    Nearest<Station*> nearest(near);
    for (const auto& handle : view_.Counters()) {
        auto* counter = handle.Get();
        Cell stand;
        if (counter && !KitchenView::HeldBy<IPickable>(*counter) && !PartnerUses(counter) &&
            map_.StandFor(KitchenMap::CellOf(counter->transform()->Position()),
                          counter->transform()->Forward(), stand))
            nearest.Offer(counter, counter->transform()->Position());
    }
    return nearest.Best();
}

// The kind of the oldest waiting order that no pot and no plate of soup is meant for yet.
bool Bot::UncoveredKind(Kind& kind) {
    int supply[Stovenic::Data::IngredientTypeCount] = {};
    for (const auto& handle : view_.Pots()) {
        const Pot* pot = handle.Get();
        Kind k;
        if (pot && !pot->IsBurned() && PlannedKind(*pot, k)) ++supply[static_cast<int>(k)];
    }
    // A soup on its way to the counter (IsSoup holds only with all three ingredients there).
    for (const auto& handle : view_.Plates())
        if (const Plate* plate = handle.Get();
            plate && plate->IsClean() && SoupRule::IsSoup(plate->Ingredients()))
            ++supply[static_cast<int>(plate->Ingredients().front()->Type())];
    view_.WaitingOrders(world_.GetScene(), orders_);
    for (const auto* order : orders_) {
        Kind k;
        if (!KitchenView::KindOf(*order, k) || !SoupRule::IsSoupKind(k)) continue;
        int& s = supply[static_cast<int>(k)];
        if (s > 0) {
            --s;
            continue;
        }
        return kind = k, true;
    }
    return false;
}

// What is left of a full pot's cooking, from its progress bar and its ingredients' times.
float Bot::CookTimeLeft(const Pot& pot) const {
    if (pot.IsCookFinished()) return 0.0f;
    float total = 0.0f;
    for (const auto* ingredient : pot.Ingredients())
        if (ingredient) total += ingredient->CookTime();
    const engine::Slider* bar = pot.slider.Get();
    const float done = bar ? bar->NormalizedValue() : 0.0f;
    return std::max(0.0f, (1.0f - done) * total);
}

bool Bot::IsStand(Cell cell) const {
    for (const auto& s : view_.Stations()) {
        const Station* station = s.Get();
        Cell stand;
        if (station &&
            map_.StandFor(KitchenMap::CellOf(station->transform()->Position()),
                          station->transform()->Forward(), stand) &&
            stand == cell)
            return true;
    }
    return false;
}

std::string Bot::Name(int chef) const {
    const auto* c = view_.ChefAt(chef);
    return c ? c->gameObject()->Name() : "Chef";
}

// --- Steps -----------------------------------------------------------------------------------

Bot::Step Bot::Go(Station* station) {
    Step s;
    s.kind = Step::Kind::Go;
    s.station = station;
    return s;
}

Bot::Step Bot::PickUp(Station* station, std::function<bool()> done) {
    Step s;
    s.kind = Step::Kind::PickUp;
    s.station = station;
    s.done = std::move(done);
    return s;
}

Bot::Step Bot::Interact(Station* station, std::function<bool()> done) {
    Step s;
    s.kind = Step::Kind::Interact;
    s.station = station;
    s.done = std::move(done);
    return s;
}

Bot::Step Bot::Wait(Station* station, std::function<bool()> done, std::function<float()> progress,
                    float limitSeconds) {
    Step s;
    s.kind = Step::Kind::Wait;
    s.station = station;
    s.done = std::move(done);
    s.progress = std::move(progress);
    s.limitSeconds = limitSeconds;
    return s;
}

}  // namespace play
