#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "play/BotChef.h"
#include "play/KitchenMap.h"
#include "play/KitchenView.h"

namespace engine {
class World;
}

namespace play {

class InputRecorder;
class StickFeed;
class Seats;

// Plays the kitchen from the main menu on, the way a player with one thumb on the stick and one
// on the buttons would: it presses start, then cooks the soups the waiting orders ask for (crate,
// chopping board, pot on a hob, plate, delivery counter), brings the dirty plates from the dish
// tray to the sink and washes them, and works both chefs, switching the stick between them while
// one of them chops, washes or waits for a pot.
//
// It can also play one chef only, beside another player on the other one: it then never plans
// for that chef nor steers it. While the other chef is in control the bot leaves the stick and
// that chef's buttons alone; it takes control back once its own chef needs the stick or a press
// and the other player has had a turn of at least a couple of seconds.
//
// In a shared game (given the seats) it plays any of the level's chefs, one to four, each on a
// seat of its own: they all walk at once, each by its seat's stick, and press their seat's
// buttons; there is no switch. The chefs it plays share one plan, so no two of them go for the
// same pot, board or plate. Beside the chefs it does not play (a player, or a bot of another
// device or another seat) it keeps off what they use: the stations they stood at in the last
// seconds, the pot they bring a plate to, the plate they carried and the board a chef carrying
// an unchopped ingredient is nearest to; a board such a chef reaches first is left to them and
// the ingredient taken to another one, and a soup such a chef poured or is nearer to with a
// plate, the sink they wash at or a pot they filled is left to them. A chef whose way other
// chefs block for a second steps aside. It helps with what waits (chopping, watching pots,
// washing).
//
// Across devices its own seat's input reaches the game some frames late (the input delay):
// told the delay, it waits that much longer before it judges a press to have done nothing, and
// steers by where its chef will be when the stick's value arrives.
//
// It reads the scene to know where everything is, and acts only through the player's channels:
// the on-screen stick (through the same feed as a script's `stick`), the input actions of the
// current map, and the on-screen operations. It draws no random numbers, so a seed gives the
// same game every time.
class Bot {
  public:
    enum class Plays { BothChefs, FirstChef, SecondChef };
    // The chefs a bot plays, a bit for each: chef 1 (seat 1) is the lowest.
    using Chefs = unsigned;
    static constexpr int kMostChefs = KitchenView::kMostChefs;
    static constexpr Chefs ChefBit(int number) { return 1u << (number - 1); }
    static constexpr Chefs kFirstTwoChefs = 0b11;

    Bot(engine::World& world, StickFeed& stick, Plays plays = Plays::BothChefs,
        play::Seats* seats = nullptr);
    // Chefs 3 and 4 only in a shared game (given the seats).
    Bot(engine::World& world, StickFeed& stick, Chefs chefs, play::Seats* seats);
    // The seats of the chefs it plays (a shared game), to give them to the seat table.
    bool PlaysSeat(int seat) const { return seat >= 1 && PlaysChef(seat - 1); }
    // A shared game: the bot plays this chef too from the next frame on (a seat taken over).
    void AlsoPlay(int number);
    // The chefs `other` plays are planned for as this bot's own are: neither goes for a pot,
    // board or plate the other has taken. Only this bot reads the other's plans (a bot that plays
    // on every device of a room must decide from the kitchen alone).
    void KnowOf(const Bot& other);
    // Frames the bot's input takes to reach the game (across devices); 0 by default.
    void SetInputDelay(int frames);

    // Once a frame, before the frame's input is delivered.
    void Frame();
    // False: it leaves the main menu's start to the player (a robot teammate).
    void SetPressesStart(bool presses) { pressesStart_ = presses; }
    // Every input the bot gives is also written here, as a script, when set.
    void SetRecorder(InputRecorder* recorder);

  private:
    using Kind = KitchenView::Kind;
    using Pot = KitchenView::Pot;
    using Plate = KitchenView::Plate;
    using Board = KitchenView::Board;
    using Station = KitchenView::Station;
    using Step = BotChef::Step;

    // What a chef is busy with, so that the other one does not do the same.
    struct Plan {
        enum class Job { None, Prepare, Serve, Wash, ClearBurned, Recover, Park };
        Job job = Job::None;
        Kind kind = Kind::Onion;
        engine::Handle<Pot> pot;
        engine::Handle<Board> board;
        engine::Handle<Station> plateSource;
    };

    std::span<const Plan> Plans() const;
    bool Refresh();
    void PressStartAtMenu();
    void Play();
    void ChooseForIdleChefs();
    // A shared game: every chef it plays walks at once on its seat's stick.
    void PlayTogether();
    void SteerSeat(int chef, engine::Vec2 value);
    // The other chefs that stand in the kitchen, as cells to walk around.
    const std::vector<Cell>& OtherChefCells(int chef);
    // A chef of the level that stands in the kitchen, played by this bot or not.
    bool InKitchen(int chef) const;
    // What the chefs it does not play use now (a shared game beside players or other bots).
    bool HasPartners() const;
    bool IsPartner(int chef) const { return seats_ && !PlaysChef(chef) && InKitchen(chef); }
    void WatchPartners();
    void WatchPartner(int partner);
    bool PartnerUses(const Station* station) const;
    bool PartnerNear(const Station* station) const;
    bool PartnerNear(const Station* station, int partner) const;
    bool PartnerHeadsFor(const Board* board, int chef) const;
    // A chef bringing an ingredient to a board that a partner has taken takes it to another.
    void AvoidTakenBoards();
    // A chef drops a job that a partner has taken over meanwhile: the soup they are nearer to
    // with their plate, the sink they wash at, the pot they filled; it chooses again.
    void LeaveJobsToPartners();
    bool PartnerTookOver(int chef) const;
    bool PartnerServesFirst(const Station& hob, int chef) const;
    // A chef whose way has stayed blocked by other chefs for a while steps out of theirs.
    void GiveWay();
    bool FreeCellAside(int chef, Cell& cell);
    void Drive(int active);
    void DriveOwnChef(int active);
    bool PlaysChef(int chef) const { return (plays_ & (1u << chef)) != 0; }
    // The player's channels, written down when recording.
    void HoldStick(engine::Vec2 value);
    void ReleaseStick();
    void PerformAction(const char* name);
    void Choose(int chef);
    // Hands the chef its job; true, for the Try steps to return.
    bool Give(int chef, Plan plan, std::string what, std::vector<Step> steps);

    bool TryRecover(int chef);
    bool TryClearBurned(int chef);
    bool TryServe(int chef, bool urgentOnly);
    bool TryWash(int chef, bool onlyWhenOutOfPlates);
    bool TryPrepare(int chef);
    bool TryPark(int chef);
    // From the board on: the ingredient chopped there and brought to the pot.
    std::vector<Step> ChopAndBring(int chef, Board& board, Pot& pot);

    // Reading the kitchen.
    int Committed(const Pot& pot) const;
    bool PlannedKind(const Pot& pot, Kind& kind) const;
    bool Busy(const Pot& pot, Plan::Job job) const;
    bool HasJob(Plan::Job job) const;
    Board* FreeBoard(engine::Vec3 near, int chef, const Board* besides = nullptr) const;
    Station* CleanPlateSource(engine::Vec3 near) const;
    Station* EmptyCounter(engine::Vec3 near) const;
    bool UncoveredKind(Kind& kind);
    float CookTimeLeft(const Pot& pot) const;
    bool IsStand(Cell cell) const;
    std::string Name(int chef) const;

    // Steps.
    static Step Go(Station* station);
    static Step PickUp(Station* station, std::function<bool()> done);
    static Step Interact(Station* station, std::function<bool()> done);
    static Step Wait(Station* station, std::function<bool()> done,
                     std::function<float()> progress = {}, float limitSeconds = 20.0f);
    void AddDropIntoPot(std::vector<Step>& steps, int chef, Pot& pot);

    engine::World& world_;
    StickFeed& stick_;
    Chefs plays_;
    int own_;  // the solo game: the one chef played, or -1 for both
    KitchenView view_;
    KitchenMap map_;
    BotChef chefs_[kMostChefs];
    Plan plans_[kMostChefs];
    std::vector<Cell> otherCells_;
    std::vector<const Bot*> peers_;
    mutable std::vector<Plan> allPlans_;
    InputRecorder* recorder_ = nullptr;
    bool stickHeld_ = false;
    engine::Vec2 stickValue_{};
    bool playing_ = false;
    double nextStartPress_ = 0.0;
    int switchFrames_ = 0;      // frames left for a requested switch to arrive
    int moverStillFrames_ = 0;  // frames the chef in control has not needed the stick
    // Playing one chef: the chef in control last frame (-1 before the first), and when the
    // other player's turn began (game time).
    int lastActive_ = -1;
    double otherTurnSince_ = 0.0;
    double idleSince_[kMostChefs] = {};
    std::vector<KitchenView::Order*> orders_;

    play::Seats* seats_;
    bool pressesStart_ = true;
    bool seatStickHeld_[kMostChefs] = {};
    engine::Vec2 seatStick_[kMostChefs] = {};
    // The stations each partner faced lately (game time of the last look), and their plate.
    struct Look {
        engine::Handle<Station> station;
        double time = -1e9;
    };
    static constexpr int kLooks = 4;
    Look partnerLooks_[kMostChefs][kLooks];
    engine::Handle<Plate> partnerPlates_[kMostChefs];
};

}  // namespace play
