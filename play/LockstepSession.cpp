#include "play/LockstepSession.h"

#include <algorithm>
#include <cmath>

#include "engine/world/World.h"
#include "game/ui/MenuPanelUI.h"
#include "play/Bot.h"
#include "play/InputRecorder.h"
#include "play/Seats.h"

namespace play {

namespace {

using Stovenic::Player::SeatInput;

constexpr int kStickSteps = 127;  // a stick byte's steps from the centre to the edge

// The seat of the relay (0..3) a seat of the game (1..4) is.
std::uint8_t RelaySeat(int seat) { return static_cast<std::uint8_t>(seat - 1); }

// The script's name for a press of a seat.
const char* ActionName(SeatInput::Button button) {
    return button == SeatInput::Start ? "Start@Menu" : ButtonName(button);
}

constexpr SeatInput::Button kButtons[] = {SeatInput::Dash, SeatInput::PickUp, SeatInput::Interact,
                                          SeatInput::Start};

}  // namespace

LockstepSession::LockstepSession(RoomLink& link, int fps, std::size_t replayFrames)
    : link_(link), fps_(std::max(1, fps)) {
    history_.reserve(replayFrames * seatStates_.size());
}

LockstepSession::~LockstepSession() {
    Stovenic::UI::MenuPanelUI::OnGameOver.Remove<&LockstepSession::LevelOver>(this);
}

// --- The relay's messages -----------------------------------------------------------------------

void LockstepSession::Poll(double now) {
    if (phase_ == Phase::Ended) return;
    net::Message message;
    while (link_.Poll(message)) {
        Receive(message, now);
        if (phase_ == Phase::Ended) return;
    }
    if (link_.GetState() == RoomLink::State::Closed) {
        linkText_ = link_.CloseText();
        End(net::Reason::None);
        return;
    }
    if (phase_ != Phase::Connecting && now >= nextPing_) SendPing(now);
}

void LockstepSession::Receive(const net::Message& message, double now) {
    switch (message.type) {
        case net::MessageType::RoomCreated:
        case net::MessageType::Joined:
            Welcome(message);
            return;
        case net::MessageType::Start:
            Start();
            return;
        case net::MessageType::Input:
            ReceiveInput(message);
            return;
        case net::MessageType::SeatReplaced:
            ReceiveReplaced(message);
            return;
        case net::MessageType::Refused:
        case net::MessageType::End:
            End(message.reason);
            return;
        case net::MessageType::Pong:
            ReceivePong(message, now);
            return;
        case net::MessageType::Seats:
            takenSeats_ = message.taken;
            return;
        default:
            return;  // the relay's business (Hash, Ping), or news for a screen, not the game
    }
}

void LockstepSession::Welcome(const net::Message& message) {
    if (phase_ != Phase::Connecting) return End(net::Reason::Malformed);
    created_ = message.type == net::MessageType::RoomCreated;
    if (created_) code_ = message.code;
    localSeat_ = message.seat + 1;
    players_ = message.players;
    if (localSeat_ > players_) return End(net::Reason::Malformed);
    phase_ = Phase::Waiting;
}

// Every seat's first D frames have no input before the game: each sends them empty, so that
// frame 0 can be played at once.
void LockstepSession::Start() {
    if (phase_ != Phase::Waiting) return End(net::Reason::Malformed);
    phase_ = Phase::Playing;
    UpdateDelay();
    while (nextSend_ < static_cast<std::uint32_t>(delay_)) SendInput(nextSend_, {});
}

void LockstepSession::ReceiveInput(const net::Message& message) {
    const int seat = message.seat + 1;
    if (phase_ != Phase::Playing || seat == localSeat_ || seat > players_)
        return End(net::Reason::Malformed);
    SeatState& state = seatStates_[seat - 1];
    // The relay passes a seat's inputs on in order, never further ahead than the ring holds.
    if (state.replaced || message.frame != state.received || message.frame >= played_ + kRing)
        return End(net::Reason::OutOfWindow);
    state.inputs[message.frame % kRing] = message.input;
    ++state.received;
}

void LockstepSession::ReceiveReplaced(const net::Message& message) {
    const int seat = message.seat + 1;
    if (phase_ != Phase::Playing || seat == localSeat_ || seat > players_) return;
    SeatState& state = seatStates_[seat - 1];
    if (state.replaced) return;
    state.replaced = true;
    // Never before a frame already played: those are the same on every device.
    state.replacedFrom = std::max(message.frame, played_);
}

void LockstepSession::End(net::Reason reason) {
    if (phase_ == Phase::Ended) return;
    phase_ = Phase::Ended;
    endReason_ = reason;
}

std::string LockstepSession::EndText() const {
    if (endReason_ != net::Reason::None) return std::string(net::ReasonText(endReason_));
    if (!linkText_.empty()) return "The connection to the server closed: " + linkText_;
    return "The connection to the server closed.";
}

void LockstepSession::Leave() {
    link_.Close();
    End(net::Reason::None);
}

// --- Round trip and delay -----------------------------------------------------------------------

void LockstepSession::SendPing(double now) {
    net::Message ping;
    ping.type = net::MessageType::Ping;
    ping.time = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::llround(now * 1000.0)));
    link_.Send(ping);
    nextPing_ = now + kPingInterval;
}

void LockstepSession::ReceivePong(const net::Message& message, double now) {
    const auto nowMs =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::llround(now * 1000.0)));
    const std::uint32_t tripMs = nowMs - message.time;  // modulo 2^32, as the times are
    if (tripMs > 60'000) return;                        // not one of this session's pings
    recentTrips_[tripCount_++ % recentTrips_.size()] = tripMs / 1000.0;
    roundTrip_ = tripMs / 1000.0;
}

// D = ceil(round trip / frame time) + 1 for the longest of the latest round trips, so that one
// slow answer is enough to wait less for the others' inputs.
void LockstepSession::UpdateDelay() {
    const std::size_t count = std::min(tripCount_, recentTrips_.size());
    double longest = 0.0;
    for (std::size_t i = 0; i < count; ++i) longest = std::max(longest, recentTrips_[i]);
    const double frames = std::ceil(longest * fps_ - 1e-9);
    delay_ = static_cast<int>(std::clamp(frames + 1.0, double{kMinDelay}, double{kMaxDelay}));
}

// --- Frames -------------------------------------------------------------------------------------

void LockstepSession::Attach(engine::World& world, Seats& seats, StickFeed& stick) {
    world_ = &world;
    seats_ = &seats;
    stick_ = &stick;
    Stovenic::UI::MenuPanelUI::OnGameOver.Remove<&LockstepSession::LevelOver>(this);
    Stovenic::UI::MenuPanelUI::OnGameOver.Add<&LockstepSession::LevelOver>(this);
    for (int seat = 1; seat <= players_; ++seat)
        if (seat != localSeat_) seats.Seat(seat, {Device::Kind::Remote, seat});
}

void LockstepSession::BriefLocalBot(Bot& bot) const {
    bot.SetInputDelay(delay_);
    if (bot_) bot.KnowOf(*bot_);
}

bool LockstepSession::IsReplaced(int seat) const {
    return seat >= 1 && seat <= players_ && seatStates_[seat - 1].replaced;
}

std::uint32_t LockstepSession::ReplacedFrom(int seat) const {
    return IsReplaced(seat) ? seatStates_[seat - 1].replacedFrom : 0;
}

bool LockstepSession::Holds(int seat, std::uint32_t frame) const {
    const SeatState& state = seatStates_[seat - 1];
    return (state.replaced && frame >= state.replacedFrom) || frame < state.received;
}

bool LockstepSession::CanPlayFrame() const {
    if (phase_ != Phase::Playing || !seats_ || LevelFinished()) return false;
    for (int seat = 1; seat <= players_; ++seat)
        if (!Holds(seat, played_)) return false;
    return true;
}

void LockstepSession::DeliverInputs() {
    if (!CanPlayFrame()) return;
    SendLocalInput();
    PlayReplacedSeats();
    // The game never pauses, nor goes on from its game-over menu, on a seat's start: the menus
    // that would open are played by local taps and clicks, which only one device hears. Start
    // reaches the game at the title's menu alone, where it begins the level for everyone.
    const std::uint8_t buttons = Stovenic::UI::MenuPanelUI::InitialMenuOpen()
                                     ? 0xff
                                     : static_cast<std::uint8_t>(~SeatInput::Start);
    for (int seat = 1; seat <= players_; ++seat) {
        const SeatState& state = seatStates_[seat - 1];
        const bool bot = state.replaced && played_ >= state.replacedFrom;
        // The bot's input goes through the same bytes as a player's, so a replay holds it whole.
        Input input = bot ? Quantized(seats_->Pending(seat)) : state.inputs[played_ % kRing];
        input.buttons &= buttons;
        seats_->Deliver(seat, Dequantized(input));
        history_.push_back(input);
    }
}

void LockstepSession::FrameDone() {
    if (!world_ || history_.size() < static_cast<std::size_t>(played_ + 1) * players_) return;
    ++played_;
    if (played_ % kHashInterval != 0 || phase_ != Phase::Playing) return;
    lastHash_ = stateHash_.Of(*world_);
    lastHashFrame_ = played_;
    net::Message hash;
    hash.type = net::MessageType::Hash;
    hash.frame = played_;
    hash.hash = lastHash_;
    link_.Send(hash);
}

// The local seat's input of this frame goes out for frame F + D. When D has grown since, the
// frames in between go out at once with the same stick (the presses once, in the first); when D
// has shrunk, the frame is already sent and its presses wait for the next one that is not.
void LockstepSession::SendLocalInput() {
    UpdateDelay();
    Input input = Quantized(seats_->Pending(localSeat_));
    const std::uint32_t target = played_ + static_cast<std::uint32_t>(delay_);
    if (nextSend_ > target) {
        carriedPresses_ = static_cast<std::uint8_t>(carriedPresses_ | input.buttons);
        return;
    }
    input.buttons = static_cast<std::uint8_t>(input.buttons | carriedPresses_);
    carriedPresses_ = 0;
    while (nextSend_ <= target) {
        SendInput(nextSend_, input);
        input.buttons = 0;
    }
}

void LockstepSession::SendInput(std::uint32_t frame, Input input) {
    SeatState& local = seatStates_[localSeat_ - 1];
    local.inputs[frame % kRing] = input;
    local.received = frame + 1;
    nextSend_ = frame + 1;
    net::Message message;
    message.type = net::MessageType::Input;
    message.seat = RelaySeat(localSeat_);
    message.frame = frame;
    message.input = input;
    link_.Send(message);
}

// From its frame on, a replaced seat is played by the bot on every device: the bot reads the
// same kitchen everywhere and so gives the same input, whichever chef of the level it is.
void LockstepSession::PlayReplacedSeats() {
    for (int seat = 1; seat <= players_; ++seat) {
        SeatState& state = seatStates_[seat - 1];
        if (!state.replaced || played_ < state.replacedFrom || state.botPlays) continue;
        state.botPlays = true;
        seats_->Seat(seat, {Device::Kind::Robot, seat});
        if (bot_)
            bot_->AlsoPlay(seat);
        else
            bot_ = std::make_unique<Bot>(*world_, *stick_, Bot::ChefBit(seat), seats_);
    }
    if (bot_) bot_->Frame();
}

// Raised inside a frame, the same one on every device, as the game-over menu opens.
void LockstepSession::LevelOver(int score, int stars) {
    if (levelOver_ || phase_ != Phase::Playing) return;
    levelOver_ = true;
    endFrame_ = played_ + 1 + static_cast<std::uint32_t>(kResultSeconds * fps_);
    score_ = score;
    stars_ = stars;
}

// --- Inputs as bytes ----------------------------------------------------------------------------

// Towards the centre, so that a stick of length 1 stays within length 1 (a script reads it back
// unchanged).
LockstepSession::Input LockstepSession::Quantized(const SeatInput& input) {
    const auto step = [](float v) {
        if (!std::isfinite(v)) return 0;
        const float clamped = std::clamp(v, -1.0f, 1.0f);
        return static_cast<int>(clamped * kStickSteps);  // truncates towards 0
    };
    int x = step(input.stickX);
    int y = step(input.stickY);
    while (x * x + y * y > kStickSteps * kStickSteps) {
        if (std::abs(x) >= std::abs(y))
            x -= x > 0 ? 1 : -1;
        else
            y -= y > 0 ? 1 : -1;
    }
    Input out;
    out.stickX = static_cast<std::int8_t>(x);
    out.stickY = static_cast<std::int8_t>(y);
    out.buttons = input.pressed;
    return out;
}

SeatInput LockstepSession::Dequantized(Input input) {
    SeatInput out;
    out.stickX = static_cast<float>(input.stickX) / kStickSteps;
    out.stickY = static_cast<float>(input.stickY) / kStickSteps;
    out.pressed = input.buttons;
    return out;
}

// --- The replay ---------------------------------------------------------------------------------

void LockstepSession::WriteReplay(std::ostream& out) const {
    out << "# Every seat's input of a game across devices, " << played_ << " frames at " << fps_
        << " frames a second; play it with --players " << players_ << " --script.\n";
    InputRecorder recorder(out);
    std::array<Input, 4> last{};
    const std::size_t seats = static_cast<std::size_t>(std::max(players_, 1));
    for (std::size_t i = 0; i < history_.size(); ++i) {
        const int seat = static_cast<int>(i % seats) + 1;
        const auto frame = static_cast<double>(i / seats + 1);
        const double time = frame / fps_;
        const Input input = history_[i];
        Input& before = last[seat - 1];
        if (input.stickX != before.stickX || input.stickY != before.stickY) {
            const SeatInput stick = Dequantized(input);
            if (input.stickX == 0 && input.stickY == 0)
                recorder.Release(time, seat);
            else
                recorder.Stick(time, {stick.stickX, stick.stickY}, seat);
        }
        for (SeatInput::Button button : kButtons)
            if (input.buttons & button) recorder.Action(time, ActionName(button), seat);
        before = input;
    }
}

}  // namespace play
