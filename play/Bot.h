#pragma once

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
// In a shared game (given the seats) every chef it plays has a seat of its own: they all walk at
// once, each by its seat's stick, and press their seat's buttons; there is no switch. Beside a
// player on the other chef it keeps off what that player uses: the stations they stood at in the
// last seconds, the pot they bring a plate to and the plate they carried; it helps with what
// waits (chopping, watching pots, washing).
//
// It reads the scene to know where everything is, and acts only through the player's channels:
// the on-screen stick (through the same feed as a script's `stick`), the input actions of the
// current map, and the on-screen operations. It draws no random numbers, so a seed gives the
// same game every time.
class Bot {
  public:
    enum class Plays { BothChefs, FirstChef, SecondChef };

    Bot(engine::World& world, StickFeed& stick, Plays plays = Plays::BothChefs,
        play::Seats* seats = nullptr);
    // The seats of the chefs it plays (a shared game), to give them to the seat table.
    bool PlaysSeat(int seat) const { return PlaysChef(seat - 1); }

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

    bool Refresh();
    void PressStartAtMenu();
    void Play();
    void ChooseForIdleChefs();
    // A shared game: every chef it plays walks at once on its seat's stick.
    void PlayTogether();
    void SteerSeat(int chef, engine::Vec2 value);
    // What the player on the other chef uses now (a shared game beside a player).
    void WatchPartner();
    bool PartnerUses(const Station* station) const;
    bool PartnerNear(const Station* station) const;
    void Drive(int active);
    void DriveOwnChef(int active);
    bool PlaysChef(int chef) const { return own_ < 0 || chef == own_; }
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

    // Reading the kitchen.
    int Committed(const Pot& pot) const;
    bool PlannedKind(const Pot& pot, Kind& kind) const;
    bool Busy(const Pot& pot, Plan::Job job) const;
    bool HasJob(Plan::Job job) const;
    Board* FreeBoard(engine::Vec3 near) const;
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
    int own_;  // the one chef played, or -1 for both
    KitchenView view_;
    KitchenMap map_;
    BotChef chefs_[2];
    Plan plans_[2];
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
    double idleSince_[2] = {0.0, 0.0};
    std::vector<KitchenView::Order*> orders_;

    play::Seats* seats_;
    bool pressesStart_ = true;
    bool seatStickHeld_[2] = {false, false};
    engine::Vec2 seatStick_[2] = {};
    // The stations the partner faced lately (game time of the last look), and their plate.
    struct Look {
        engine::Handle<Station> station;
        double time = -1e9;
    };
    Look partnerLooks_[4];
    engine::Handle<Plate> partnerPlate_;
};

}  // namespace play
